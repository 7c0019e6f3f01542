#pragma once
#include <vector>

#include "platform/Math.hpp"
#include "platform/Ref.hpp"

namespace platform {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
  Vector3 point{0, 0, 0};   // world position, midway between the two surfaces
  Vector3 normal{0, 0, 0};  // from the other collider toward this one
  float separation = 0;     // negative while the shapes overlap
};

// One side's view of a solid contact: `collider` is the other collider.
struct Collision {
  Ref<Collider> collider;
  Ref<GameObject> gameObject;  // the other collider's object
  Ref<Rigidbody> rigidbody;    // the other collider's body, if any
  Ref<Collider> thisCollider;
  // Empty on exit. Sorted shallowest first: the last point is the deepest.
  std::vector<ContactPoint> contacts;
  // Velocity of the other body minus that of this one, at the step's start.
  Vector3 relativeVelocity{0, 0, 0};
};

}  // namespace platform
