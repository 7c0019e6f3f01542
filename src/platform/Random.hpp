#pragma once
#include <cstdint>

namespace platform {

// The one seeded generator of the game (xoshiro128**), so a seed gives one run.
class Random {
 public:
  static void InitState(std::uint32_t seed);
  // Uniform integer in [min, max); min when max <= min.
  static int Range(int min, int max);
  // Uniform float in [min, max].
  static float Range(float min, float max);
  // Range(min, max) from the generator's next value, leaving the generator where
  // it was: a draw that changes none of the draws after it.
  static int RangeAside(int min, int max);
  // Uniform float in [0, 1].
  static float value();
  // Rounds to the nearest whole number, ties to even.
  static int RoundToInt(float f);
  static float Round(float f);

 private:
  static std::uint32_t Next();
};

}  // namespace platform
