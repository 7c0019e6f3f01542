/*
 * Keeps one key-value store behind static functions and guards protected values with an enciphered
 * copy. SaveData writes the plain text and its twin, and LoadData deciphers the twin and hands out
 * the plain text only when the two agree. Both work with the current khoaBiMat, so a protected
 * value has to be read under the key it was saved with. Access goes through store(), which falls
 * back to a store in memory before Open or after Close.
 */
#include "core/SaveLoadData.hpp"

#include <cstdint>
#include <optional>

#include "platform/Log.hpp"

namespace {

constexpr int tableSize = static_cast<int>(SaveLoadData::banKyTu.size());

int TablePosition(char c) {
  const auto at = SaveLoadData::banKyTu.find(c);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// Positions run out early when key characters were skipped; a shift of 0 leaves the remaining text
// characters as they are.
int PositionAt(const std::vector<int>& positions, std::size_t i) {
  return i < positions.size() ? positions[i] : 0;
}

}  // namespace

bool SaveLoadData::Open(const std::filesystem::path& dataDir, platform::Store::Access access) {
  // The old store is released before the new one opens, so the two never hold the same file at
  // once.
  store_.reset();
  store_ =
      platform::Store::Open(dataDir.empty() ? std::filesystem::path() : dataDir / "settings.sqlite", access);
  return store_->Writable();
}

platform::Store& SaveLoadData::store() {
  if (!store_) {
    platform::Log("save: no store opened; keeping progress in memory");
    store_ = platform::Store::Open({});
  }
  return *store_;
}

void SaveLoadData::Close() { store_.reset(); }

void SaveLoadData::SaveData(const std::string& key, const std::string& value, bool protect) {
  platform::Store& s = store();
  s.SetString(key, value);
  // A protected value may use only characters of banKyTu: others are left out of the twin, which
  // then no longer deciphers to the value.
  if (protect) s.SetString(key + "mh", MaHoaVigenere(value, khoaBiMat));
  s.Flush();
}

std::string SaveLoadData::LoadData(const std::string& key, bool protect) {
  const platform::Store& s = store();
  std::string plain = s.GetString(key, "");
  if (!protect) return plain;
  const std::string twin = s.GetString(key + "mh", "");
  if (!plain.empty() && !twin.empty() && GiaiMaVigenere(twin, khoaBiMat) == plain) return plain;
  return "";
}

void SaveLoadData::DeleteVar(const std::string& key) {
  platform::Store& s = store();
  s.DeleteKey(key);
  s.DeleteKey(key + "mh");
  s.Flush();
}

void SaveLoadData::DeleteAllVar() {
  platform::Store& s = store();
  s.DeleteAll();
  s.Flush();
}

int SaveLoadData::LoadInteger(const std::string& key, int fallback, int min, int max) {
  const platform::Store& s = store();
  if (!s.HasKey(key)) return fallback;
  const std::optional<std::int64_t> value = s.FindInt(key);
  // The range is checked on the 64-bit value, before the cast to int could change it.
  if (value && *value >= min && *value <= max) return static_cast<int>(*value);
  platform::Log(
      "save: \"" + key + "\" holds " + (value ? std::to_string(*value) : platform::Quoted(s.GetString(key))) +
      ", not an integer from " + std::to_string(min) + " to " + std::to_string(max) + "; it reads as absent");
  return fallback;
}

void SaveLoadData::SaveInteger(const std::string& key, int value) {
  platform::Store& s = store();
  s.SetInt(key, value);
  s.Flush();
}

std::vector<int> SaveLoadData::ViTriPhanTuKhoa(std::string_view text, std::string_view key) {
  const std::size_t n = text.size();
  const std::size_t k = key.size();
  if (k == 0) return std::vector<int>(n, 0);
  std::string stretched;
  if (n < k) {
    stretched = key.substr(0, n);
  } else {
    // Whole copies of the key come first, then a part of one: for 5 characters and the key "abc",
    // one copy plus "ab" gives "abcab".
    for (std::size_t i = 0; i < n / k; ++i) stretched += key;
    stretched += key.substr(0, n % k);
  }
  std::vector<int> positions;
  positions.reserve(n);
  for (char c : stretched)
    if (const int at = TablePosition(c); at >= 0) positions.push_back(at);
  return positions;
}

std::string SaveLoadData::MaHoaVigenere(std::string_view plain, std::string_view key) {
  const std::vector<int> positions = ViTriPhanTuKhoa(plain, key);
  std::string out;
  out.reserve(plain.size());
  for (std::size_t i = 0; i < plain.size(); ++i) {
    const int j = TablePosition(plain[i]);
    if (j < 0) continue;
    // Key position 60 and text position 10 give 70 % 67 = 3; deciphering takes 3 - 60 = -57 and
    // adds 67 to return to 10.
    out += banKyTu[static_cast<std::size_t>((PositionAt(positions, i) + j) % tableSize)];
  }
  return out;
}

std::string SaveLoadData::GiaiMaVigenere(std::string_view cipher, std::string_view key) {
  const std::vector<int> positions = ViTriPhanTuKhoa(cipher, key);
  std::string out;
  out.reserve(cipher.size());
  for (std::size_t i = 0; i < cipher.size(); ++i) {
    const int j = TablePosition(cipher[i]);
    if (j < 0) continue;
    int at = j - PositionAt(positions, i);
    if (at < 0) at += tableSize;
    out += banKyTu[static_cast<std::size_t>(at)];
  }
  return out;
}
