#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/Synth.hpp"

namespace platform {

class DataFile;

// The sounds described in a JSON file (see data/sounds/README.md) and the
// clips made from them. Every fault is appended to the file's errors as
// "file: field: what is wrong"; a faulty sound is left out, the others stay.
class SoundBank {
 public:
  using Descriptions = std::map<std::string, SoundDesc, std::less<>>;
  using Clips = std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>>;

  static Descriptions Read(const DataFile& file);
  static Descriptions Read(const std::filesystem::path& path, std::vector<std::string>& errors);
  // Renders every description; clips are named after their entries.
  static Clips Build(const Descriptions& sounds, int rate = Synth::sampleRate);
  static Clips Load(const std::filesystem::path& path, std::vector<std::string>& errors,
                    int rate = Synth::sampleRate);
};

}  // namespace platform
