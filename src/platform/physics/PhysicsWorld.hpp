#pragma once
#include <cstddef>
#include <memory>

#include "platform/Engine.hpp"
#include "platform/Physics.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace platform {

class Collider;

// The physics world: after every component's FixedUpdate it brings the
// colliders and bodies up to date with their transforms, steps the bodies,
// writes dynamic bodies back to their transforms and reports contacts; it
// also answers the queries. One at a time; colliders and bodies of active
// objects join it on their own. Wire it with Physics::Install(&world) and
// engine.AddSystem(&world).
//
// Contacts: a solid pair is reported only when at least one side has a
// dynamic body; a pair with a trigger only when at least one side has a body
// (kinematic or not). Colliders of one body never meet, nor layers told to
// ignore each other. Exits, then enters, each sorted by the creation order of
// the pair's colliders, go to every component of each collider's object and
// of its body's object (disabled components included, as those of inactive
// objects never are). A collider that is disabled, deactivated or destroyed
// leaves at once and its pairs end without callbacks.
class PhysicsWorld final : public EngineSystem, public Physics {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Contacts closer than this count as touching.
  static constexpr float contactOffset = 0.01f;

  void FixedStep(float dt) override;

  bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
               RaycastHit& hit, QueryTriggers triggers = QueryTriggers::useGlobal) override;
  std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                     int layerMask,
                                     QueryTriggers triggers = QueryTriggers::useGlobal) override;
  std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask,
                                       QueryTriggers triggers = QueryTriggers::useGlobal) override;
  std::vector<GameObject*> OverlapSphereObjects(const Vector3& center, float radius, int layerMask) override;
  void SyncTransforms() override;

  std::size_t colliderCount() const;
  std::size_t bodyCount() const;
  // Pairs touching after the last step.
  std::size_t contactCount() const;

  // The world colliders join, if one exists.
  static PhysicsWorld* current();

 private:
  friend class Collider;
  friend class Rigidbody;
  struct Impl;

  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);
  static Vector3 Velocity(const Rigidbody& body, bool angular);
  static void SetVelocity(Rigidbody& body, const Vector3& velocity, bool angular);
  static void AddForce(Rigidbody& body, const Vector3& force, ForceMode mode);
  static void SetSleeping(Rigidbody& body, bool sleeping);
  static bool IsSleeping(const Rigidbody& body);

  Engine* engine_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
