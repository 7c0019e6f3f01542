/*
 * Eases the scene's colours toward the look registered for the theme under the runner. Start
 * applies a first look outright; after that, Update blends from current_ and passes the result to
 * Apply, which stores it as the next frame's starting point. Sky, fog, light and backdrop thus
 * move together.
 */
#include "track/ThemeSky.hpp"

#include <cmath>

#include "platform/GameObject.hpp"
#include "platform/RenderSettings.hpp"
#include "platform/Time.hpp"
#include "track/ChangeHeightFog.hpp"
#include "track/SegmentTheme.hpp"
#include "track/TerrainController.hpp"

using platform::Color;

namespace {

SkyLook Blend(const SkyLook& a, const SkyLook& b, float t) {
  return {Color::Lerp(a.top, b.top, t),         Color::Lerp(a.horizon, b.horizon, t),
          Color::Lerp(a.light, b.light, t),     a.lightIntensity + (b.lightIntensity - a.lightIntensity) * t,
          Color::Lerp(a.ambient, b.ambient, t), Color::Lerp(a.backdrop, b.backdrop, t)};
}

}  // namespace

std::string ThemeSky::ThemeUnderRunner() {
  const TerrainController* terrain = TerrainController::Instance();
  if (!terrain) return {};
  for (const auto& segment : terrain->listShowTerrain) {
    if (!segment) continue;
    const float z = segment->transform().position().z, half = segment->lengthTerrain * 0.5f;
    // The near edge is included and the far edge is not, so neighbours meeting at 0 never both
    // match: of lengths 5 centred at -2.5 and 2.5, the second wins.
    if (z - half <= 0 && 0 < z + half)
      if (auto* tag = segment->gameObject().GetComponent<SegmentTheme>()) return tag->theme;
  }
  return {};
}

void ThemeSky::Start() {
  // the first look shows at once: the one under the runner, else the starting one
  auto it = looks.find(ThemeUnderRunner());
  if (it == looks.end()) it = looks.find(startTheme);
  if (it != looks.end()) Apply(it->second);
}

void ThemeSky::Update() {
  auto it = looks.find(ThemeUnderRunner());
  // Without a look for the theme, the present colours stay as they are.
  if (it == looks.end()) return;
  const float dt = platform::Time::deltaTime;
  // The exponential keeps the pace independent of frame rate: at 2.5 seconds, a 0.05 second frame
  // covers about 2% of the remaining gap. Zero or less jumps straight to the target.
  const float t = blendSeconds > 0 ? 1 - std::exp(-dt / blendSeconds) : 1.0f;
  Apply(Blend(current_, it->second, t));
}

void ThemeSky::Apply(const SkyLook& look) {
  current_ = look;
  if (sky) {
    sky->SetColor("_TopColor", look.top);
    sky->SetColor("_HorizonColor", look.horizon);
    sky->SetColor("_BottomColor", look.horizon);
  }
  platform::RenderSettings::fogColor = look.horizon;
  platform::RenderSettings::ambientLight = look.ambient;
  if (sun) {
    sun->color = look.light;
    sun->intensity = look.lightIntensity;
  }
  if (fog) {
    // Only the tint changes; the alpha already set is kept.
    fog->colorOrigin = {look.backdrop.r, look.backdrop.g, look.backdrop.b, fog->colorOrigin.a};
    if (fog->matBGFakeCity) {
      const float alpha = fog->matBGFakeCity->color.a;
      fog->matBGFakeCity->color = {look.backdrop.r, look.backdrop.g, look.backdrop.b, alpha};
    }
  }
}
