#include "core/GameConfig.hpp"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/Log.hpp"
#include "platform/Paths.hpp"

GameConfig GameConfig::LoadFrom(const std::filesystem::path& file) {
  GameConfig config;
  std::ifstream in(file);
  if (!in) {
    platform::Log("config: cannot read " + file.string() + "; using empty settings");
    return config;
  }
  const nlohmann::json root = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded() || !root.is_object()) {
    platform::Log("config: " + file.string() + " is not a JSON object; using empty settings");
    return config;
  }
  if (const auto it = root.find("saveCipherKey"); it == root.end()) {
    platform::Log("config: " + file.string() + ": \"saveCipherKey\" is missing; the key stays empty");
  } else if (!it->is_string()) {
    platform::Log("config: " + file.string() + ": \"saveCipherKey\" must be a string; the key stays empty");
  } else {
    config.saveCipherKey = it->get<std::string>();
  }
  return config;
}

const GameConfig& GameConfig::Get() {
  static const GameConfig config = LoadFrom(platform::DataRoot() / "config.json");
  return config;
}
