#pragma once
#include <filesystem>
#include <string>

// Deployment settings read from config.json in the data folder.
struct GameConfig {
  // Cipher key of values saved before the device key is known.
  std::string saveCipherKey;

  // Reads `file`. A missing or malformed file, or a field of the wrong type,
  // logs one line and leaves that setting empty.
  static GameConfig LoadFrom(const std::filesystem::path& file);
  // platform::DataRoot()/config.json, read on first use.
  static const GameConfig& Get();
};
