#pragma once
#include <string>
#include <vector>

namespace platform {

// A sound: mono samples at `sampleRate`, made by the game's own generator.
struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  std::vector<float> samples;
  float length() const { return samples.empty() ? 0.0f : static_cast<float>(samples.size()) / sampleRate; }
};

}  // namespace platform
