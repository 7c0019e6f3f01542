#pragma once
#include "platform/physics/Collider.hpp"

namespace platform {

class BoxCollider final : public Collider {
 public:
  BoxCollider() : Collider(Shape::box) {}
  Vector3 size{1, 1, 1};  // in the object's local space
};

}  // namespace platform
