/*
 * Exercises the cipher behind saved values, the store that keeps a value beside its enciphered
 * twin, and the loading of the JSON settings that supply a cipher key. The cipher tests call
 * SaveLoadData's static functions directly, while the store tests write with Saved and read with
 * Read from the ModulesTest fixture. Both helpers depend on the static key khoaBiMat, so a test
 * that changes it also changes which twins are accepted afterwards. The settings tests write small
 * files into a temporary folder and compare the beginning of the reported error.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>

#include "core/GameConfig.hpp"
#include "core/SaveLoadData.hpp"
#include "platform/Paths.hpp"
#include "unit/core/ModulesFixture.hpp"

namespace fs = std::filesystem;
using SLD = SaveLoadData;

namespace {

// Index of a character in the cipher table. For a character outside it, find returns npos and the
// cast gives no usable index, so pass table characters only.
int Pos(char c) { return static_cast<int>(SLD::banKyTu.find(c)); }

// A fresh folder under the system's temporary folder, removed afterwards.
struct TempDir {
  fs::path path;
  TempDir() {
    // The test's name keeps the folders of differently named tests apart. current_test_info() is
    // null when no test is running, so a TempDir has to be created inside a test.
    path = fs::temp_directory_path() /
           ("velora-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that was killed never reached the destructor, so its leftovers are cleared before the
    // folder is made.
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~TempDir() {
    std::error_code ec;
    // The error_code overload reports a failure instead of throwing; an exception leaving a
    // destructor would end the whole test program.
    fs::remove_all(path, ec);
  }
  fs::path Write(const std::string& name, const std::string& text) const {
    // The unnamed stream is closed at the end of this statement, so the text is on disk before the
    // path is returned. An existing file of that name is overwritten.
    std::ofstream(path / name) << text;
    return path / name;
  }
};

}  // namespace

TEST(CipherTable, HoldsDigitsLettersAndTheFivePunctuationMarksSavedValuesUse) {
  // The set drops duplicates. Its 67 entries equal the 10 + 52 + 5 characters counted below, so no
  // character occurs twice and each has one position.
  const std::set<char> distinct(SLD::banKyTu.begin(), SLD::banKyTu.end());
  EXPECT_EQ(distinct.size(), 67u);
  int digits = 0, letters = 0, other = 0;
  for (char c : SLD::banKyTu) {
    // isdigit and isalpha are undefined for negative values, which a plain char can hold.
    const auto u = static_cast<unsigned char>(c);
    std::isdigit(u) ? ++digits : std::isalpha(u) ? ++letters : ++other;
  }
  EXPECT_EQ(digits, 10);
  EXPECT_EQ(letters, 52);
  EXPECT_EQ(other, 5);
  EXPECT_TRUE(distinct.count(';') && distinct.count('-') && distinct.count(','));
}

TEST(CipherKeyPositions, StretchesTheKeyToTheTextLength) {
  const std::string key = "k7Rq2x";
  auto positionsOf = [](const std::string& stretched) {
    std::vector<int> out;
    for (char c : stretched) out.push_back(Pos(c));
    return out;
  };
  EXPECT_EQ(SLD::ViTriPhanTuKhoa("ab", key), positionsOf("k7"));
  EXPECT_EQ(SLD::ViTriPhanTuKhoa("abcdef", key), positionsOf("k7Rq2x"));
  // Fourteen characters take the six-character key twice and then its first two characters: 6 + 6
  // + 2.
  EXPECT_EQ(SLD::ViTriPhanTuKhoa("abcdefghijklmn", key), positionsOf("k7Rq2xk7Rq2xk7"));
  // A key character outside the table adds nothing; later positions move up.
  EXPECT_EQ(SLD::ViTriPhanTuKhoa("abc", "k x"), positionsOf("kx"));
  // An empty key never divides by its length: every position is 0.
  EXPECT_EQ(SLD::ViTriPhanTuKhoa("abcd", ""), std::vector<int>(4, 0));
  EXPECT_TRUE(SLD::ViTriPhanTuKhoa("", key).empty());
}

TEST(Cipher, RoundTripsEveryTableTextUnderAnyKey) {
  struct Case {
    std::string plain, key;
  };
  // The awkward rows have keys that run short. "a b" stretched over "HELLO" is "a ba ", which
  // loses its two spaces and leaves three positions for five characters; the last two must still
  // be enciphered and come back.
  const Case cases[] = {
      {"100", "test-"},
      {"001;003;007", "k7Rq2x"},
      {"abcdef", "k7Rq2x"},
      {"-1250", "test-"},
      {"Play42", ""},
      {"HELLO", "a b"},
      {"", "k7Rq2x"},
      {"zZ9;-,._", "15c06"},
      {"YES", "\xC3\xA9t\xC3\xA9"},  // a key made mostly of bytes outside the table
  };
  for (const Case& c : cases) {
    const std::string twin = SLD::MaHoaVigenere(c.plain, c.key);
    EXPECT_EQ(twin.size(), c.plain.size()) << c.plain;
    EXPECT_EQ(SLD::GiaiMaVigenere(twin, c.key), c.plain) << c.plain << " / " << c.key;
  }
}

// Pins exact twins, because a round trip would still succeed if enciphering and deciphering
// changed together.
TEST(Cipher, TwinsOfSavedValuesNeverChange) {
  // Saved files hold these twins: a change of table order or algorithm breaks them.
  EXPECT_EQ(SLD::MaHoaVigenere("100", "test-"), "K;L");
  EXPECT_EQ(SLD::MaHoaVigenere("001;003;007", "k7Rq2x"), "AsnT8KzjrF-");
  EXPECT_EQ(SLD::MaHoaVigenere("-1250", "test-"), "lQtkt");
  EXPECT_EQ(SLD::MaHoaVigenere("2;RUN;3;1,3", "test-"), ".U4Ng-47KpX");
}

// Such characters are lost in enciphering, so the twin is shorter than the text and cannot lead
// back to it. Reading a protected value relies on this to refuse the text.
TEST(Cipher, TextWithACharacterOutsideTheTableNeverDecipheresBack) {
  for (const std::string plain : {"Jos\xC3\xA9", "Play 1", "a:b", "x@y"}) {
    const std::string twin = SLD::MaHoaVigenere(plain, "k7Rq2x");
    EXPECT_LT(twin.size(), plain.size()) << plain;
    EXPECT_NE(SLD::GiaiMaVigenere(twin, "k7Rq2x"), plain) << plain;
  }
}

using SaveLoad = ModulesTest;

// A value is stored as plain text under its key, and its twin under the key plus "mh". Read gives
// an empty text unless the two agree under the current key; LoadData with false skips that
// comparison.
TEST_F(SaveLoad, ProtectedValueReadsBackOnlyWithAMatchingTwin) {
  Saved("SaveCoin", "500");
  EXPECT_EQ(store().GetString("SaveCoin"), "500");
  EXPECT_EQ(store().GetString("SaveCoinmh"), SLD::MaHoaVigenere("500", deviceKey));
  EXPECT_EQ(Read("SaveCoin"), "500");
  EXPECT_EQ(SLD::LoadData("SaveCoin", false), "500");

  // Another device's key.
  SLD::khoaBiMat = "other";
  EXPECT_EQ(Read("SaveCoin"), "");
  // Without the right key back in place, the empty reads below would be caused by the key and not
  // by the damage they are meant to show.
  SLD::khoaBiMat = deviceKey;

  // Edited by hand, twin unchanged.
  store().SetString("SaveCoin", "99999");
  EXPECT_EQ(Read("SaveCoin"), "");
  EXPECT_EQ(SLD::LoadData("SaveCoin", false), "99999");

  // Twin missing.
  Saved("SaveKey", "3");
  store().DeleteKey("SaveKeymh");
  EXPECT_EQ(Read("SaveKey"), "");

  // Never saved, and a value outside the table.
  EXPECT_EQ(Read("SaveSkis"), "");
  Saved("NetworkNamePlay", "Jos\xC3\xA9");
  EXPECT_EQ(Read("NetworkNamePlay"), "");
}

TEST_F(SaveLoad, EmptyCipherKeyStillProtects) {
  SLD::khoaBiMat = "";
  Saved("SaveCoin", "42");
  EXPECT_EQ(Read("SaveCoin"), "42");
  // The twin still belongs to "42", so the edit shows even without a key.
  store().SetString("SaveCoin", "43");
  EXPECT_EQ(Read("SaveCoin"), "");
}

TEST_F(SaveLoad, DeleteVarRemovesValueAndTwinAndDeleteAllEverything) {
  Saved("SaveCoin", "5");
  Saved("SaveKey", "6");
  SLD::DeleteVar("SaveCoin");
  EXPECT_FALSE(store().HasKey("SaveCoin"));
  EXPECT_FALSE(store().HasKey("SaveCoinmh"));
  EXPECT_EQ(Read("SaveKey"), "6");
  SLD::DeleteAllVar();
  EXPECT_FALSE(store().HasKey("SaveKey"));
  EXPECT_FALSE(store().HasKey("SaveKeymh"));
}

TEST_F(SaveLoad, SaveDataCommitsValueAndTwinToTheFile) {
  TempDir dir;
  ASSERT_TRUE(SLD::Open(dir.path));
  Saved("SaveCoin", "77");
  // A second connection sees only committed data.
  auto other = platform::Store::Open(dir.path / "settings.sqlite");
  ASSERT_TRUE(other);
  EXPECT_EQ(other->GetString("SaveCoin"), "77");
  EXPECT_EQ(other->GetString("SaveCoinmh"), SLD::MaHoaVigenere("77", deviceKey));
  // Both connections are closed before dir is destroyed: on Windows an open database file can
  // block the removal, and ~TempDir ignores that error.
  other.reset();
  SLD::Close();
}

TEST(GameConfigLoad, AFaultyFileIsRefusedWithTheFileAndTheField) {
  TempDir dir;
  const struct {
    const char* text;
    const char* error;  // after the file's name
  } cases[] = {
      {"{\"saveCipherKey\": ", ": (file): is not valid JSON"},
      {"[1, 2]", ": (file): must be an object"},
      {"{}", ": saveCipherKey: is missing"},
      {"{\"saveCipherKey\": 123456}", ": saveCipherKey: must be a non-empty text"},
      {"{\"saveCipherKey\": \"ab c\"}", ": saveCipherKey: must use only the cipher's characters"},
      {"{\"saveCipherKey\": \"k7Rq2x\", \"saveKey\": \"x\"}", ": saveKey: is not a known field"},
      {"{\"saveCipherKey\": \"k7Rq2x\", \"scoreServer\": \"ftp://x\"}", ": scoreServer: must be \"local\""},
      {"{\"saveCipherKey\": \"k7Rq2x\", \"scoreServer\": \"http://[::1\"}",
       ": scoreServer: must be \"local\""},
      {"{\"saveCipherKey\": \"k7Rq2x\", \"geocodingHost\": \"local\"}",
       ": geocodingHost: must be an http(s)"},
      {"{\"saveCipherKey\": \"k7Rq2x\", \"privacyPolicy\": \"file:///etc/passwd\"}",
       ": privacyPolicy: must be an http(s)"},
      {"{\"saveCipherKey\": \"k7Rq2x\", \"storePage\": \"https://a b\"}", ": storePage: must be an http(s)"},
  };
  for (const auto& c : cases) {
    const fs::path file = dir.Write("config.json", c.text);
    std::vector<std::string> errors;
    EXPECT_FALSE(GameConfig::Load(file, errors)) << c.text;
    // Stops the test here if the count is wrong, because errors[0] is read next.
    ASSERT_EQ(errors.size(), 1u) << c.text;
    // rfind from position 0 tests for a prefix, so a row may give only the beginning of its
    // message.
    EXPECT_EQ(errors[0].rfind(file.string() + c.error, 0), 0u) << errors[0];
  }
  std::vector<std::string> errors;
  // Only the key is given, so the four checks after it show the defaults of the optional fields.
  const auto good = GameConfig::Load(dir.Write("good.json", "{\"saveCipherKey\": \"Ab3;-x\"}"), errors);
  ASSERT_TRUE(good);
  EXPECT_EQ(good->saveCipherKey, "Ab3;-x");
  EXPECT_EQ(good->scoreServer, "local");
  EXPECT_EQ(good->geocodingHost, "");
  EXPECT_EQ(good->privacyPolicy, "");
  EXPECT_EQ(good->storePage, "");
}

TEST(GameConfigLoad, ShippedConfigHoldsASixCharacterTableKey) {
  const fs::path shipped = platform::DataRoot() / "config.json";
  std::vector<std::string> errors;
  const auto config = GameConfig::Load(shipped, errors);
  // The streamed text is evaluated only on failure, when Load is expected to have left at least
  // one error.
  ASSERT_TRUE(config) << errors.front();
  const std::string key = config->saveCipherKey;
  EXPECT_EQ(GameConfig::Get().saveCipherKey, key) << "the tests start with the shipped settings";
  ASSERT_EQ(key.size(), 6u);
  EXPECT_TRUE(std::all_of(key.begin(), key.end(),
                          [](char c) { return SLD::banKyTu.find(c) != std::string_view::npos; }));
}
