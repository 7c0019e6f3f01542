#include "fuzz/FuzzInput.hpp"
#include "platform/audio/SoundBank.hpp"

// The sounds accepted are rendered too, at a low rate to keep each input quick.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> errors;
  if (const auto file = ParseInput(data, size, "sounds.json", errors)) {
    const platform::SoundBank::Descriptions sounds = platform::SoundBank::Read(*file);
    for (const auto& [name, clip] : platform::SoundBank::Build(sounds, 2000))
      for (const float sample : clip->samples)
        if (!(sample >= -1 && sample <= 1)) std::abort();
  }
  return 0;
}
