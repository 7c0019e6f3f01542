/*
 * Computes the curved-world bend on the CPU and restores the shared look settings to their
 * defaults.
 */
#include "platform/RenderSettings.hpp"

#include <algorithm>

namespace platform {

Vector3 CurvedWorld::Offset(const Vector3& world, const Vector3& camera) const {
  if (!enabled) return {0, 0, 0};
  const float d = world.z - camera.z;
  // Without the clamp, squaring would also bend points nearer than the bias: d 10 with biasX 30
  // gives dx 0, not -20.
  const float dx = std::max(d - biasX, 0.0f), dy = std::max(d - biasY, 0.0f);
  return {bendX * 0.001f * dx * dx, -bendY * 0.001f * dy * dy, 0};
}

void RenderSettings::Reset() {
  // These values repeat the header's initializers, so change both together.
  fog = true;
  fogColor = {0.78f, 0.86f, 0.95f, 1};
  fogStartDistance = 70;
  fogEndDistance = 130;
  ambientLight = {0.5f, 0.52f, 0.6f, 1};
  skybox.reset();
  curvedWorld = {};
  sceneMaxWidth = 540;
  lastRenderStats = {};
}

}  // namespace platform
