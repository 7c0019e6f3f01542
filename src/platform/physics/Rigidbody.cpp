/*
 * Hands motion, forces and sleep to static PhysicsWorld functions that receive the body itself, so
 * these calls need no world to be running. Enabling the component joins the current world, if
 * there is one, and disabling it leaves.
 */
#include "platform/physics/Rigidbody.hpp"

#include "platform/physics/PhysicsWorld.hpp"

namespace platform {
namespace {
std::uint64_t bodySequence = 0;
}

// The increment comes first, so the first body gets 1, and a later body has a higher number.
Rigidbody::Rigidbody() : sequence_(++bodySequence) {}

void Rigidbody::SetFreezeRotation(bool freeze) {
  if (freeze)
    constraints |= RigidbodyConstraints::freezeRotation;
  else
    constraints &= ~RigidbodyConstraints::freezeRotation;
}

Vector3 Rigidbody::velocity() const { return PhysicsWorld::Velocity(*this, false); }
void Rigidbody::SetVelocity(const Vector3& v) { PhysicsWorld::SetVelocity(*this, v, false); }
Vector3 Rigidbody::angularVelocity() const { return PhysicsWorld::Velocity(*this, true); }
void Rigidbody::SetAngularVelocity(const Vector3& v) { PhysicsWorld::SetVelocity(*this, v, true); }
void Rigidbody::AddForce(const Vector3& force, ForceMode mode) { PhysicsWorld::AddForce(*this, force, mode); }
void Rigidbody::Sleep() { PhysicsWorld::SetSleeping(*this, true); }
void Rigidbody::WakeUp() { PhysicsWorld::SetSleeping(*this, false); }
bool Rigidbody::IsSleeping() const { return PhysicsWorld::IsSleeping(*this); }

void Rigidbody::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::current()) world->Add(*this);
}

void Rigidbody::OnDisable() {
  // A body enabled while no world existed has no slot, so there is nothing to remove.
  if (PhysicsWorld* world = PhysicsWorld::current(); world && slot_) world->Remove(*this);
}

}  // namespace platform
