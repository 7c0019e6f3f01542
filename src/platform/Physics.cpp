/*
 * Holds the installed backend and the settings shared by every world, and gives the base class
 * queries that find nothing. Callers go through get(), which falls back to an empty NoPhysics, so
 * they need no null test. Layer pairs live in one 32-bit row per layer, and edits raise a version
 * number by which a cached copy can be told stale.
 */
#include "platform/Physics.hpp"

namespace platform {
namespace {

class NoPhysics final : public Physics {};

Physics* backend = nullptr;
std::array<std::uint32_t, Physics::layerCount> collides = [] {
  std::array<std::uint32_t, Physics::layerCount> all{};
  all.fill(~0u);
  return all;
}();
std::uint64_t matrixVersion = 0;

bool ValidLayer(int layer) { return layer >= 0 && layer < Physics::layerCount; }

}  // namespace

bool Physics::Raycast(const Vector3&, const Vector3&, float, int, RaycastHit&, QueryTriggers) {
  return false;
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3&, const Vector3&, float, int, QueryTriggers) {
  return {};
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3&, float, int, QueryTriggers) { return {}; }

std::vector<GameObject*> Physics::OverlapSphereObjects(const Vector3&, float, int) { return {}; }

// Only the pointer is kept, so the backend must stay alive while installed; installing null brings
// back the empty world.
void Physics::Install(Physics* b) { backend = b; }
Physics* Physics::installed() { return backend; }

Physics& Physics::get() {
  static NoPhysics none;
  return backend ? *backend : none;
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (!ValidLayer(a) || !ValidLayer(b)) return;
  const auto ua = static_cast<std::size_t>(a), ub = static_cast<std::size_t>(b);
  // Both rows change together to keep the table symmetric: ignoring 3 and 5 clears bit 5 of row 3
  // and bit 3 of row 5.
  const std::uint32_t bitA = 1u << a, bitB = 1u << b;
  if (ignore) {
    collides[ua] &= ~bitB;
    collides[ub] &= ~bitA;
  } else {
    collides[ua] |= bitB;
    collides[ub] |= bitA;
  }
  ++matrixVersion;
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
  if (!ValidLayer(a) || !ValidLayer(b)) return false;
  return (collides[static_cast<std::size_t>(a)] & (1u << b)) == 0;
}

std::uint32_t Physics::LayerCollisionMask(int layer) {
  return ValidLayer(layer) ? collides[static_cast<std::size_t>(layer)] : 0u;
}

std::uint64_t Physics::layerMatrixVersion() { return matrixVersion; }

void Physics::ResetSettings() {
  gravity = Vector3(0.0f, -9.81f, 0.0f);
  queriesHitTriggers = true;
  autoSyncTransforms = true;
  collides.fill(~0u);
  ++matrixVersion;
}

}  // namespace platform
