#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

// RGBA, each channel 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
  static Color Lerp(const Color& from, const Color& to, float t);
};

// Rotation from Euler angles in degrees, applied z, then x, then y.
Quaternion EulerToQuaternion(const Vector3& degrees);

// `from` stepped toward `to` by at most `maxStep`, never past it.
Vector3 MoveTowards(const Vector3& from, const Vector3& to, float maxStep);

}  // namespace platform
