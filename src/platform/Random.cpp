/*
 * Runs the one global generator: InitState fills its state from a seed, Next advances it, and the
 * public draws scale what Next returns. Since they share that state, an added or dropped draw
 * shifts the later results.
 */
#include "platform/Random.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace platform {
namespace {

std::uint32_t state[4] = {0x9e3779b9u, 0x243f6a88u, 0xb7e15162u, 0x4b7e1516u};

std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

}  // namespace

void Random::InitState(std::uint32_t seed) {
  // splitmix32 spreads the seed over the whole state
  for (auto& s : state) {
    seed += 0x9e3779b9u;
    std::uint32_t z = seed;
    z = (z ^ (z >> 16)) * 0x85ebca6bu;
    z = (z ^ (z >> 13)) * 0xc2b2ae35u;
    s = z ^ (z >> 16);
  }
  // An all-zero state would yield zeros forever.
  if ((state[0] | state[1] | state[2] | state[3]) == 0) state[0] = 1;
}

std::uint32_t Random::Next() {
  const std::uint32_t result = Rotl(state[1] * 5, 7) * 9;
  const std::uint32_t t = state[1] << 9;
  state[2] ^= state[0];
  state[3] ^= state[1];
  state[1] ^= state[2];
  state[0] ^= state[3];
  state[2] ^= t;
  state[3] = Rotl(state[3], 11);
  return result;
}

int Random::Range(int min, int max) {
  // Returns before drawing, so an empty range doesn't advance the generator.
  if (max <= min) return min;
  // Widened first, as max - min can overflow an int.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // Scales 32 random bits to the span: 0x80000000 with span 10 gives 5.
  const std::uint64_t pick = (static_cast<std::uint64_t>(Next()) * span) >> 32;
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(pick));
}

int Random::RangeAside(int min, int max) {
  std::uint32_t kept[4];
  std::copy(std::begin(state), std::end(state), kept);
  const int pick = Range(min, max);
  std::copy(std::begin(kept), std::end(kept), state);
  return pick;
}

// 24 bits fit a float exactly, and dividing by 2^24 - 1 makes 1 reachable.
float Random::value() { return static_cast<float>(Next() >> 8) / static_cast<float>((1u << 24) - 1); }

float Random::Range(float min, float max) { return min + (max - min) * value(); }

int Random::RoundToInt(float f) { return static_cast<int>(std::nearbyint(f)); }
float Random::Round(float f) { return std::nearbyint(f); }

}  // namespace platform
