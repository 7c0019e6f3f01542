#pragma once
#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/Math.hpp"
#include "platform/Ref.hpp"

namespace platform {

class Collider;
class GameObject;

// Whether a query sees trigger colliders; `useGlobal` follows Physics::queriesHitTriggers.
enum class QueryTriggers { useGlobal, ignore, collide };

struct RaycastHit {
  Vector3 point{0, 0, 0};
  Vector3 normal{0, 0, 0};  // of the surface hit, pointing back toward the ray
  float distance = 0;       // from the origin along the ray
  Ref<Collider> collider;
  Ref<GameObject> gameObject;  // the collider's object
};

// Queries of the physics world, and the settings every world shares. The
// physics backend installs itself here; with no backend there are no
// colliders, so queries find nothing.
class Physics {
 public:
  virtual ~Physics() = default;
  static constexpr int allLayers = ~0;
  static constexpr float infinity = std::numeric_limits<float>::infinity();
  static constexpr int layerCount = 32;

  // Nearest hit along the ray within `maxDistance`, on layers in `layerMask`.
  // A collider that contains the origin is skipped.
  virtual bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                       RaycastHit& hit, QueryTriggers triggers = QueryTriggers::useGlobal);
  // Every hit along the ray, nearest first (ties in collider creation order).
  virtual std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                             float maxDistance, int layerMask,
                                             QueryTriggers triggers = QueryTriggers::useGlobal);
  // Colliders touching the sphere, in creation order.
  virtual std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask,
                                               QueryTriggers triggers = QueryTriggers::useGlobal);
  // Objects whose colliders touch the sphere, in a stable order (each once).
  virtual std::vector<GameObject*> OverlapSphereObjects(const Vector3& center, float radius, int layerMask);
  // Brings the world up to date with every transform now; queries do it
  // themselves while `autoSyncTransforms` is set.
  virtual void SyncTransforms() {}

  static void Install(Physics* backend);
  static Physics* installed();
  // The installed backend, or an empty world that finds nothing.
  static Physics& get();

  // Shared settings.
  static inline Vector3 gravity{0.0f, -9.81f, 0.0f};
  static inline bool queriesHitTriggers = true;
  static inline bool autoSyncTransforms = true;
  // Layer pairs that never collide (contacts only; queries use their own masks).
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  // Bits of the layers `layer` collides with.
  static std::uint32_t LayerCollisionMask(int layer);
  // Bumped on every change of the layer pairs.
  static std::uint64_t layerMatrixVersion();
  // Gravity, trigger queries, transform sync and the layer pairs back to their defaults.
  static void ResetSettings();
};

}  // namespace platform
