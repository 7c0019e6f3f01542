#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class DataFile;
}

// Deployment settings read from config.json in the data folder.
struct GameConfig {
  static constexpr std::size_t maxKeyLength = 32;
  static constexpr std::size_t maxAddressLength = 200;

  // Cipher key of values saved before the device key is known.
  std::string saveCipherKey;
  // The score and content server: "local" (the game starts velora-server on loopback with its
  // own store in the data folder), "off" (always offline), or an http(s) address.
  std::string scoreServer = "local";
  // The room service of the online race: "local" (the game starts velora-rooms on loopback when
  // the player first goes online), "off", or HOST:PORT.
  std::string roomServer = "local";
  // Seconds the quick match looks for an opponent before it gives up.
  int quickMatchSeconds = 60;
  // The reverse-geocoding service's http(s) address; empty: none.
  std::string geocodingHost;
  // The web pages the settings and rate dialogs open in the browser (http(s) addresses); empty: none.
  std::string privacyPolicy;
  std::string storePage;
  // The debug overlay (the frame rate and recent debug lines) over the loading screen.
  bool debugOverlay = false;

  // Every fault is appended to the file's errors as "file: field: what is
  // wrong"; the result is empty when there is any.
  // "local", "off", or HOST:PORT with a port of 1 to 65535 and a host of printable bytes.
  static bool IsRoomServerSetting(std::string_view text);
  static std::optional<GameConfig> Read(const platform::DataFile& file);
  static std::optional<GameConfig> Load(const std::filesystem::path& file, std::vector<std::string>& errors);
  // Reads platform::DataRoot()/config.json and uses it; false, with the faults
  // logged, when it is faulty. Run once at start, after the data root is set.
  static bool LoadShipped();

  // The settings in use; empty before Use.
  static const GameConfig& Get();
  // Makes `config` the settings in use; the save cipher key starts as its key.
  static void Use(GameConfig config);
};
