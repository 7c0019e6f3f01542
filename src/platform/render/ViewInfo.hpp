#pragma once
#include "platform/Camera.hpp"
#include "platform/Math.hpp"

namespace platform::render {

// What the passes of one camera share.
struct ViewInfo {
  Matrix4 view{1.0f};
  Matrix4 projection{1.0f};
  Matrix4 viewProjection{1.0f};
  Vector3 eye{0, 0, 0};
  Vector3 forward{0, 0, 1};
  Vector3 right{1, 0, 0};
  Vector3 up{0, 1, 0};
  float tanHalfFov = 0.577f;
  float aspect = 0.6f;
  Vector4 bend{0, 0, 0, 0};  // bendX / 1000, bendY / 1000, biasX, biasY
  Vector3 fogColor{1, 1, 1};
  Vector3 fog{0, 1, 0};  // start, 1 / (end - start), on
  int cullingMask = ~0;
  NearClearance nearClearance;
};

}  // namespace platform::render
