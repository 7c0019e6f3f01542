/*
 * Maps the runner's height to fog distances and backdrop opacity during flight. Leaving flyScene
 * merely stops the updates, so the last values stay until ResetValue is called.
 */
#include "track/ChangeHeightFog.hpp"

#include <algorithm>

#include "core/Modules.hpp"
#include "platform/RenderSettings.hpp"

void ChangeHeightFog::ResetValue() {
  platform::RenderSettings::fogStartDistance = fogOrigin.x;
  platform::RenderSettings::fogEndDistance = fogOrigin.y;
  SetBackdropAlpha(colorOrigin.a);
}

void ChangeHeightFog::ApplyHeight(float y) {
  // below the track (or with no height range) the fog stays normal
  const float t = maxHeight > 0 ? std::max(y / maxHeight, 0.0f) : (y > 0 ? 1.0f : 0.0f);
  // With the defaults, height 25 gives t 0.5, so fog runs from 35 to 65; at 50 the end would reach
  // 0 but is held at 30.
  platform::RenderSettings::fogStartDistance = std::max(fogOrigin.x - fogOrigin.x * t, fogMinValue.x);
  platform::RenderSettings::fogEndDistance = std::max(fogOrigin.y - fogOrigin.y * t, fogMinValue.y);
  SetBackdropAlpha(std::clamp(1 - t, 0.0f, 1.0f));
}

void ChangeHeightFog::FixedUpdate() {
  if (!Modules::mainCharacter || Modules::statusGame != StatusGame::flyScene) return;
  ApplyHeight(Modules::mainCharacter->transform().position().y);
}

void ChangeHeightFog::SetBackdropAlpha(float alpha) {
  if (!matBGFakeCity) return;
  matBGFakeCity->color = {colorOrigin.r, colorOrigin.g, colorOrigin.b, alpha};
  matBGFakeCity->transparent = alpha < 1;
}
