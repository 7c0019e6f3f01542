/*
 * Joins colliders to the physics world and measures where they stand. Enabling hands a collider to
 * the current world and disabling takes it out again, while the bounds and the attached body are
 * worked out from the transforms at the moment of the call.
 */
#include "platform/physics/Collider.hpp"

#include "platform/GameObject.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/ShapeGeometry.hpp"

namespace platform {
namespace {
std::uint64_t colliderSequence = 0;
}

bool Bounds::Contains(const Vector3& p) const {
  const Vector3 lo = min(), hi = max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& other) const {
  const Vector3 lo = min(), hi = max(), olo = other.min(), ohi = other.max();
  return lo.x <= ohi.x && hi.x >= olo.x && lo.y <= ohi.y && hi.y >= olo.y && lo.z <= ohi.z && hi.z >= olo.z;
}

Collider::Collider(Shape shape) : shape_(shape), sequence_(++colliderSequence) {}

Bounds Collider::bounds() const {
  const physics::WorldShape s = physics::MakeWorldShape(*this, physics::WorldMap(transform()));
  // Corners (1, 0, 0) and (3, 2, 2) give the center (2, 1, 1) and the extents (1, 1, 1).
  return {(s.min + s.max) * 0.5f, (s.max - s.min) * 0.5f};
}

Rigidbody* Collider::attachedRigidbody() const {
  for (GameObject* o = &gameObject(); o; o = o->parent())
    for (const auto& c : o->components())
      if (auto* body = dynamic_cast<Rigidbody*>(c.get()); body && body->isActiveAndEnabled()) return body;
  return nullptr;
}

void Collider::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::current()) world->Add(*this);
}

void Collider::OnDisable() {
  // Remove reads the slot, so a collider that joined no world is skipped.
  if (PhysicsWorld* world = PhysicsWorld::current(); world && slot_) world->Remove(*this);
}

}  // namespace platform
