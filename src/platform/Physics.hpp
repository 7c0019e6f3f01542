#pragma once
#include <vector>

#include "platform/Math.hpp"

namespace platform {

class GameObject;

// Queries of the physics world. The physics backend installs itself here; with
// no backend there are no colliders, so queries find nothing.
class Physics {
 public:
  virtual ~Physics() = default;
  static constexpr int allLayers = ~0;

  // Objects whose colliders touch the sphere, in a stable order.
  virtual std::vector<GameObject*> OverlapSphereObjects(const Vector3& center, float radius, int layerMask) = 0;

  static void Install(Physics* backend);
  static Physics* installed();
};

}  // namespace platform
