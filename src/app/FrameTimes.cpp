/*
 * Produces frame lengths from a fixed period or, when a jitter seed is given, from a private
 * generator whose state advances with each draw, so one seed repeats one sequence.
 */
#include "app/FrameTimes.hpp"

#include <algorithm>

FrameTimes::FrameTimes(int fps, std::optional<std::uint32_t> jitterSeed)
    : period_(1.0f / static_cast<float>(std::max(fps, 1))),
      jitter_(jitterSeed.has_value()),
      state_(0x9E3779B97F4A7C15ull ^ jitterSeed.value_or(0)) {}

float FrameTimes::Unit() {
  // splitmix64: the same numbers on every machine and standard library
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // The top 24 bits fit a float exactly, so the result stays below 1.
  return static_cast<float>(z >> 40) * 0x1.0p-24f;
}

float FrameTimes::Next() {
  if (!jitter_) return period_;
  const bool hitch = Unit() < 1.0f / 32.0f;
  return period_ * (hitch ? 1.5f + 1.5f * Unit() : 0.75f + 0.5f * Unit());
}
