/*
 * Feeds arbitrary bytes to the config reader and aborts if an accepted config carries a cipher key
 * that is empty or longer than maxKeyLength.
 */
#include "core/GameConfig.hpp"
#include "fuzz/FuzzInput.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> errors;
  if (const auto file = ParseInput(data, size, "config.json", errors)) {
    const auto config = GameConfig::Read(*file);
    CheckVerdict(config, errors);
    if (config && (config->saveCipherKey.empty() || config->saveCipherKey.size() > GameConfig::maxKeyLength))
      std::abort();
  }
  return 0;
}
