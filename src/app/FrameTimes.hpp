#pragma once
#include <cstdint>
#include <optional>

// The lengths of the frames of a run without a window: 1/fps each, or, with a
// jitter seed, spread around 1/fps the way a busy window's frames are — most
// between half and one and a half times as long, one in sixteen a hitch of two
// to four times as long. The jitter draws from its own generator, so the game's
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
