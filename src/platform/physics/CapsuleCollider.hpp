#pragma once
#include "platform/physics/Collider.hpp"

namespace platform {

// A cylinder with hemispherical ends along one local axis. `height` is the
// whole length, caps included; the radius scales with the larger of the two
// other axes of the object's scale.
class CapsuleCollider final : public Collider {
 public:
  CapsuleCollider() : Collider(Shape::capsule) {}
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;  // 0: x, 1: y, 2: z
};

}  // namespace platform
