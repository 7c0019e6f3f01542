#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Store.hpp"

// Saved progress in the key-value store. A protected value is written with an
// enciphered twin under key + "mh" and reads back only while the twin deciphers
// to it, so a value edited by hand or copied from another device reads as "".
class SaveLoadData {
 public:
  // The cipher alphabet: 10 digits, 52 letters and ";-,._" (";" joins
  // lists, "-" signs positions, "," splits prize ranges). Its order is part
  // of every saved twin: never change it.
  static constexpr std::string_view banKyTu =
      "4awm;lQFe,hqUbrTngR.SZJPizXIDAVfKktCx9-vYdMoELNp8sHG27WB_jO3yu60c15";
  static_assert(banKyTu.size() == 67);

  // The cipher key. Starts as the configured key (GameConfig::Use);
  // LoadDataSave replaces it with the device's key before any value is read.
  static inline std::string khoaBiMat;

  // Opens dataDir/settings.sqlite; an empty path gives a store in memory.
  // Replaces (and flushes) a store opened before. False when the file takes no
  // changes now: the game then plays from memory (the store logs why).
  static bool Open(const std::filesystem::path& dataDir,
                   platform::Store::Access access = platform::Store::Access::readWrite);
  // The open store; opens one in memory (with a log line) when none is open.
  static platform::Store& store();
  static void Close();

  // Stores the value (and its twin when protected) and commits both together.
  static void SaveData(const std::string& key, const std::string& value, bool protect);
  // The stored value, or "" when absent or, when protected, when its twin does not match.
  static std::string LoadData(const std::string& key, bool protect);
  // Deletes the key and its twin, then commits.
  static void DeleteVar(const std::string& key);
  static void DeleteAllVar();
  // Saves made while the result lives commit together, in one transaction:
  //   const auto saves = SaveLoadData::SaveTogether();
  static platform::Store::Batch SaveTogether() { return platform::Store::Batch(store()); }

  // A plain integer entry (no twin), or `fallback` when it is absent; a value that
  // is not an integer from `min` to `max` reads as absent, with a log line.
  static int LoadInteger(const std::string& key, int fallback, int min, int max);
  // Stores a plain integer entry and commits it.
  static void SaveInteger(const std::string& key, int value);

  static std::string MaHoaVigenere(std::string_view plain, std::string_view key);
  static std::string GiaiMaVigenere(std::string_view cipher, std::string_view key);
  // Table positions of the key's characters, the key stretched to the text's
  // length. Key characters outside the table are skipped, so the list may be
  // shorter than the text; missing positions count as 0. An empty key gives
  // all zeros.
  static std::vector<int> ViTriPhanTuKhoa(std::string_view text, std::string_view key);

 private:
  static inline std::unique_ptr<platform::Store> store_;
};
