/*
 * Reads arbitrary bytes as character looks and aborts on a colour channel outside 0 to 1.
 */
#include "fuzz/FuzzInput.hpp"
#include "scenes/CharacterLook.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> errors;
  // The range test is negated so that a NaN channel, which fails its comparisons, aborts too.
  if (const auto file = ParseInput(data, size, "looks.json", errors))
    for (const auto& [code, look] : CharacterLook::Read(*file))
      for (const platform::Color& c :
           {look.skin, look.hair, look.hat, look.top, look.bottom, look.shoes, look.accent})
        if (!(c.r >= 0 && c.r <= 1 && c.g >= 0 && c.g <= 1 && c.b >= 0 && c.b <= 1)) std::abort();
  return 0;
}
