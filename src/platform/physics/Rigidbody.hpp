#pragma once
#include <cstdint>

#include "platform/Component.hpp"
#include "platform/Math.hpp"

namespace platform {

namespace physics {
struct BodySlot;
}

enum class ForceMode {
  force,           // continuous, mass-dependent: spread over the next step
  acceleration,    // continuous, ignores mass
  impulse,         // instant, mass-dependent
  velocityChange,  // instant, ignores mass
};

// Axes a body may not move or turn along (world axes), combined as bits.
struct RigidbodyConstraints {
  static constexpr unsigned none = 0;
  static constexpr unsigned freezePositionX = 1u << 1;
  static constexpr unsigned freezePositionY = 1u << 2;
  static constexpr unsigned freezePositionZ = 1u << 3;
  static constexpr unsigned freezeRotationX = 1u << 4;
  static constexpr unsigned freezeRotationY = 1u << 5;
  static constexpr unsigned freezeRotationZ = 1u << 6;
  static constexpr unsigned freezePosition = freezePositionX | freezePositionY | freezePositionZ;
  static constexpr unsigned freezeRotation = freezeRotationX | freezeRotationY | freezeRotationZ;
  static constexpr unsigned freezeAll = freezePosition | freezeRotation;
};

// A body that moves the colliders of its object and of the children that have
// no body of their own. Dynamic bodies are moved by the world, which writes
// their pose back to the Transform after every step (a Transform moved by a
// script in between teleports the body there). Kinematic bodies follow their
// Transform and push dynamic ones. Settings take effect at the next step, or
// at once when a velocity or force is applied.
class Rigidbody final : public Component {
 public:
  Rigidbody();

  float mass = 1;
  float drag = 0;  // linear slow-down per second
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  bool interpolate = false;  // kept for callers; poses are written at step times
  unsigned constraints = RigidbodyConstraints::none;

  bool freezeRotation() const {
    return (constraints & RigidbodyConstraints::freezeRotation) == RigidbodyConstraints::freezeRotation;
  }
  void SetFreezeRotation(bool freeze);

  Vector3 velocity() const;
  void SetVelocity(const Vector3& velocity);
  Vector3 angularVelocity() const;  // radians per second
  void SetAngularVelocity(const Vector3& velocity);
  // No effect on a kinematic body.
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::force);

  // A sleeping body stands still until woken by a force, a velocity, a
  // teleport or a kinematic body's push.
  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  std::uint64_t sequence_;
  physics::BodySlot* slot_ = nullptr;  // set while the body is in a world
  // Motion while out of a world.
  Vector3 velocity_{0, 0, 0};
  Vector3 angularVelocity_{0, 0, 0};
  bool sleeping_ = false;
};

}  // namespace platform
