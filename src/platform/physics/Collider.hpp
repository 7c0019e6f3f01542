#pragma once
#include <cstdint>

#include "platform/Component.hpp"
#include "platform/Math.hpp"

namespace platform {

class Rigidbody;
namespace physics {
struct ColliderSlot;
}

// An axis-aligned box in world space.
struct Bounds {
  Vector3 center{0, 0, 0};
  Vector3 extents{0, 0, 0};  // half the size

  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  Vector3 size() const { return extents * 2.0f; }
  // Points on the faces count as inside.
  bool Contains(const Vector3& point) const;
  bool Intersects(const Bounds& other) const;
};

// The shape of an object in the physics world. Without a Rigidbody on its
// object or a parent it is static, yet it may be moved freely every frame. A
// trigger reports overlaps and never pushes. The shape follows the object's
// world position, rotation and (lossy) scale.
class Collider : public Component {
 public:
  enum class Shape { box, sphere, capsule };

  bool isTrigger = false;
  Vector3 center{0, 0, 0};  // in the object's local space

  Shape shape() const { return shape_; }
  // The world box around the shape as the transforms stand now.
  Bounds bounds() const;
  // The enabled Rigidbody on this object or the nearest parent that has one.
  Rigidbody* attachedRigidbody() const;
  // Creation order of colliders: contacts and overlaps are sorted by it.
  std::uint64_t creationSequence() const { return sequence_; }

  void OnEnable() final;
  void OnDisable() final;

 protected:
  explicit Collider(Shape shape);

 private:
  friend class PhysicsWorld;
  Shape shape_;
  std::uint64_t sequence_;
  physics::ColliderSlot* slot_ = nullptr;  // set while the collider is in a world
};

}  // namespace platform
