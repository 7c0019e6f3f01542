#pragma once
#include "platform/physics/Collider.hpp"

namespace platform {

// Scaled by the largest axis of the object's scale.
class SphereCollider final : public Collider {
 public:
  SphereCollider() : Collider(Shape::sphere) {}
  float radius = 0.5f;
};

}  // namespace platform
