/*
 * Parses arbitrary bytes as the characters file and aborts when the reader's result contradicts
 * its errors or an accepted moveLeftRight is above 5, as its double passes 10.
 */
#include "fuzz/FuzzInput.hpp"
#include "runner/CharacterData.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> errors;
  if (const auto file = ParseInput(data, size, "characters.json", errors)) {
    const auto characters = CharacterData::Read(*file);
    CheckVerdict(characters, errors);
    if (characters)
      for (const CharacterEntry& entry : characters->characters)
        if (2 * entry.tuning.moveLeftRight > 10) std::abort();  // an edge swipe leaves the world
  }
  return 0;
}
