/*
 * Checks the generated frame lengths: exact without a seed, and with one repeatable, bounded and
 * spread as expected over 6000 frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "app/FrameTimes.hpp"

namespace {

// Takes the generator by value, so a caller's own copy doesn't advance.
std::vector<float> Lengths(FrameTimes times, int count) {
  std::vector<float> out(count);
  for (float& f : out) f = times.Next();
  return out;
}

}  // namespace

TEST(FrameTimes, EvenFramesAtTheRateAsked) {
  for (int fps : {30, 60, 144}) {
    const std::vector<float> lengths = Lengths(FrameTimes(fps), 10);
    for (float f : lengths) EXPECT_EQ(f, 1.0f / static_cast<float>(fps));
  }
}

TEST(FrameTimes, JitterIsSeededAndSpreadLikeABusyWindow) {
  const float period = 1.0f / 60;
  const std::vector<float> a = Lengths(FrameTimes(60, 7), 6000);
  EXPECT_EQ(a, Lengths(FrameTimes(60, 7), 6000));
  EXPECT_NE(a, Lengths(FrameTimes(60, 8), 6000));
  const auto [shortest, longest] = std::minmax_element(a.begin(), a.end());
  EXPECT_GE(*shortest, 0.75f * period);
  EXPECT_LE(*longest, 3 * period);
  const auto hitches = std::count_if(a.begin(), a.end(), [&](float f) { return f >= 1.5f * period; });
  EXPECT_NEAR(static_cast<double>(hitches) / a.size(), 1.0 / 32, 0.01);
  const double mean = std::accumulate(a.begin(), a.end(), 0.0) / a.size();
  // Ordinary frames average one period and hitches 2.25, midway between 1.5 and 3, so the mean is
  // 33.25 / 32, about 1.04 periods.
  EXPECT_NEAR(mean / period, 31.0 / 32 + 2.25 / 32, 0.02);
}
