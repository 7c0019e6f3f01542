/*
 * Blends colours, builds rotations and steps points, as stateless functions over glm types.
 */
#include "platform/Math.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

Color Color::Lerp(const Color& from, const Color& to, float t) {
  // Clamping keeps t outside 0..1 from extrapolating: 1.5 gives `to` itself.
  t = std::clamp(t, 0.0f, 1.0f);
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

Quaternion EulerToQuaternion(const Vector3& degrees) {
  const Vector3 r = glm::radians(degrees);
  const Quaternion qx = glm::angleAxis(r.x, Vector3(1, 0, 0));
  const Quaternion qy = glm::angleAxis(r.y, Vector3(0, 1, 0));
  const Quaternion qz = glm::angleAxis(r.z, Vector3(0, 0, 1));
  // glm applies the rightmost factor to a vector first, so this order gives z, x, y.
  return qy * qx * qz;
}

Vector3 MoveTowards(const Vector3& from, const Vector3& to, float maxStep) {
  const Vector3 d = to - from;
  const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  // Landing on `to` exactly avoids rounding drift at the end; the zero test prevents a division by
  // zero when maxStep is negative.
  if (length <= maxStep || length == 0) return to;
  return from + d / length * maxStep;
}

}  // namespace platform
