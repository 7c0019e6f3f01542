/*
 * Computes the curved-world bend for a single point and restores the shared settings from the same
 * list that declares them.
 */
#include "platform/RenderSettings.hpp"

#include <algorithm>

namespace platform {

Vector3 CurvedWorld::Offset(const Vector3& world, const Vector3& camera) const {
  if (!enabled) return {0, 0, 0};
  const float d = world.z - camera.z;
  // Without the clamp, squaring would also bend points nearer than the bias.
  const float dx = std::max(d - biasX, 0.0f), dy = std::max(d - biasY, 0.0f);
  return {bendX * 0.001f * dx * dx, -bendY * 0.001f * dy * dy, 0};
}

void RenderSettings::Reset() {
#define VELORA_RENDER_SETTING(type, name, ...) name = type{__VA_ARGS__};
  VELORA_RENDER_SETTINGS(VELORA_RENDER_SETTING)
#undef VELORA_RENDER_SETTING
  lastRenderStats = {};
}

}  // namespace platform
