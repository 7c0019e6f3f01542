/*
 * Reads the settings file into a GameConfig, checks it field by field and holds the one set of
 * settings the process uses. LoadShipped goes through Load and Read, logs the errors and calls Use
 * only when a result came back, so a faulty file leaves the settings in use unchanged. Use also
 * hands the cipher key to SaveLoadData.
 */
#include "core/GameConfig.hpp"

#include "core/SaveLoadData.hpp"
#include "platform/Browser.hpp"
#include "platform/DataFile.hpp"
#include "platform/Log.hpp"
#include "platform/Paths.hpp"
#include "platform/web/WebRequest.hpp"

namespace {

// Built on the first call, so it exists whichever code asks first; until Use it holds the defaults
// of the struct.
GameConfig& InUse() {
  static GameConfig config;
  return config;
}

}  // namespace

std::optional<GameConfig> GameConfig::Read(const platform::DataFile& file) {
  const platform::DataNode root = file.root();
  if (!root.IsObject()) return std::nullopt;
  // Compared with the count at the end: checking goes on after a fault, so one reading can report
  // several, and a single new one is enough to refuse the file.
  const std::size_t before = root.faults();
  root.Known({"saveCipherKey", "scoreServer", "roomServer", "quickMatchSeconds", "geocodingHost",
              "privacyPolicy", "storePage", "debugOverlay"});
  GameConfig config;
  if (root.Read("saveCipherKey", config.saveCipherKey, maxKeyLength, platform::Need::required)) {
    for (const char c : config.saveCipherKey)
      if (SaveLoadData::banKyTu.find(c) == std::string_view::npos) {
        root["saveCipherKey"].Fault("must use only the cipher's characters (digits, letters and \";-,._\")");
        // One fault for the key is enough, however many characters are wrong.
        break;
      }
  }
  const auto isWebAddress = [](const std::string& text) { return platform::WebAddressFault(text).empty(); };
  if (root.Read("scoreServer", config.scoreServer, maxAddressLength) && config.scoreServer != "local" &&
      config.scoreServer != "off" && !isWebAddress(config.scoreServer))
    root["scoreServer"].Fault("must be \"local\", \"off\" or an http(s) address");
  if (root.Read("roomServer", config.roomServer, maxAddressLength) && !IsRoomServerSetting(config.roomServer))
    root["roomServer"].Fault("must be \"local\", \"off\" or HOST:PORT");
  root.Read("quickMatchSeconds", config.quickMatchSeconds, platform::Range<int>{5, 3600});
  if (root.Read("geocodingHost", config.geocodingHost, maxAddressLength) &&
      !isWebAddress(config.geocodingHost))
    root["geocodingHost"].Fault("must be an http(s) address");
  for (const auto& [field, page] :
       {std::pair{"privacyPolicy", &config.privacyPolicy}, {"storePage", &config.storePage}})
    if (root.Read(field, *page, maxAddressLength) && !platform::Browser::IsWebAddress(*page))
      root[field].Fault("must be an http(s) address without spaces");
  root.Read("debugOverlay", config.debugOverlay);
  if (root.faults() != before) return std::nullopt;
  return config;
}

bool GameConfig::IsRoomServerSetting(std::string_view text) {
  if (text == "local" || text == "off") return true;
  // The last colon splits host from port, so a host may itself contain colons.
  const std::size_t colon = text.rfind(':');
  // The difference counts the colon too, so more than 6 means a port of over five digits. That
  // keeps the sum below at 99999 or less, well within an int.
  if (colon == std::string_view::npos || colon == 0 || colon + 1 == text.size() || text.size() - colon > 6)
    return false;
  int port = 0;
  for (const char c : text.substr(colon + 1)) {
    if (c < '0' || c > '9') return false;
    port = port * 10 + (c - '0');
  }
  for (const char c : text.substr(0, colon))
    if (c <= ' ' || c > '~' || c == '/' || c == '@') return false;
  // Five digits can still exceed the range: 70000 gets this far and is refused, as is 0.
  return port >= 1 && port <= 65535;
}

std::optional<GameConfig> GameConfig::Load(const std::filesystem::path& file,
                                           std::vector<std::string>& errors) {
  const auto data = platform::DataFile::Open(file, errors);
  return data ? Read(*data) : std::nullopt;
}

bool GameConfig::LoadShipped() {
  std::vector<std::string> errors;
  const auto config = Load(platform::DataRoot() / "config.json", errors);
  for (const std::string& error : errors) platform::Log(error);
  if (!config) return false;
  Use(*config);
  return true;
}

const GameConfig& GameConfig::Get() { return InUse(); }

void GameConfig::Use(GameConfig config) {
  InUse() = std::move(config);
  SaveLoadData::khoaBiMat = InUse().saveCipherKey;
}
