/*
 * Runs a track whose segments alternate between two themes and follows the sky as the runner
 * passes from one to the next. ThemeSky takes the theme of the segment under the runner and blends
 * toward its look, writing to the sky material and to the global RenderSettings, which the test
 * reads back and compares.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/Material.hpp"
#include "platform/RenderSettings.hpp"
#include "track/SegmentTheme.hpp"
#include "track/ThemeSky.hpp"
#include "unit/track/TrackFixture.hpp"

using platform::Color;

namespace {

// The largest difference over red, green and blue, so a tolerance holds for each of them; alpha is
// left out.
float Distance(const Color& a, const Color& b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

}  // namespace

TEST_F(TrackTest, SkyTakesTheLookOfTheThemeUnderTheRunnerAndTheFogKeepsItsHorizon) {
  const std::vector<std::string> scene = {"D0", "N1", "D2", "N3", "D4", "N5"};
  std::vector<Kind> kinds;
  for (const std::string& code : scene) kinds.push_back({code});
  Build(kinds, {scene, scene, scene}, {0, 1}, {2});
  for (const ListUseTerrain& list : pool->listUseTerrain)
    for (const auto& segment : list.listTerrain)
      if (segment)
        segment->gameObject().AddComponent<SegmentTheme>()->theme =
            segment->codeTerrain[0] == 'D' ? "downtown" : "nightline";
  terrain->ResetTerrain();
  platform::RenderSettings::Reset();

  const SkyLook day{
      {0.1f, 0.3f, 0.9f, 1}, {0.9f, 0.8f, 0.7f, 1}, {1, 0.9f, 0.8f, 1}, 1, {0.5f, 0.5f, 0.5f, 1}};
  const SkyLook night{
      {0.1f, 0.05f, 0.3f, 1}, {0.5f, 0.4f, 0.7f, 1}, {0.8f, 0.8f, 1, 1}, 0.8f, {0.3f, 0.3f, 0.5f, 1}};
  auto sky = std::make_shared<platform::Material>("Sky");
  auto* themes = terrain->gameObject().AddComponent<ThemeSky>();
  themes->looks = {{"downtown", day}, {"nightline", night}};
  // Differs from the first segment's theme, so the first check shows that the segment under the
  // runner wins over the start theme.
  themes->startTheme = "nightline";
  themes->sky = sky;
  themes->blendSeconds = 0.2f;
  Frames(1);
  EXPECT_EQ(sky->GetColor("_HorizonColor", {}), day.horizon)
      << "the first look shows at once: D0 is under the runner";
  EXPECT_EQ(platform::RenderSettings::fogColor, day.horizon);

  // the track moves 7.8 units a second: N1 (z 5 to 15) is under the runner from 0.64 s to 1.9 s
  for (int frame = 0; frame < 108; ++frame) {
    Play(1);
    ASSERT_EQ(platform::RenderSettings::fogColor, sky->GetColor("_HorizonColor", {})) << "frame " << frame;
  }
  EXPECT_EQ(ThemeSky::ThemeUnderRunner(), "nightline");
  EXPECT_LT(Distance(sky->GetColor("_HorizonColor", {}), night.horizon), 0.02f);
  EXPECT_LT(Distance(sky->GetColor("_TopColor", {}), night.top), 0.02f);
  EXPECT_LT(Distance(platform::RenderSettings::ambientLight, night.ambient), 0.02f);
  // After 2.8 s the track has moved about 21.8 units, and D2, laid at z 15 to 25, is under the
  // runner.
  Play(60);
  EXPECT_EQ(ThemeSky::ThemeUnderRunner(), "downtown");
  EXPECT_LT(Distance(sky->GetColor("_HorizonColor", {}), day.horizon), 0.02f);
}
