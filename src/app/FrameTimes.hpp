#pragma once
#include <cstdint>
#include <optional>

// The lengths of the frames of a run without a window: 1/fps each, or, with a
// jitter seed, spread around 1/fps the way a window's frames are on a busy
// machine — most between 0.75 and 1.25 times as long, one in 32 a hitch of 1.5
// to 3 times as long. The jitter draws from its own generator, so the game's
// random numbers stay as they are.
class FrameTimes {
 public:
  explicit FrameTimes(int fps = 60, std::optional<std::uint32_t> jitterSeed = std::nullopt);
  float Next();

 private:
  float Unit();  // uniform in [0, 1)

  float period_;
  bool jitter_;
  std::uint64_t state_;
};
