#pragma once
#include "platform/Math.hpp"

namespace platform {

class Collider;
class Transform;

// World-space shapes and the exact tests the queries run on them.
namespace physics {

// An affine map: x' = basis * x + origin.
struct Affine {
  glm::mat3 basis{1.0f};
  Vector3 origin{0, 0, 0};

  Affine operator*(const Affine& inner) const { return {basis * inner.basis, basis * inner.origin + origin}; }
  Vector3 Point(const Vector3& p) const { return basis * p + origin; }
  bool operator==(const Affine&) const = default;
  // The transform's map from its local space to its parent's.
  static Affine Local(const Transform& transform);
};

// A position and rotation, with the lengths of the basis columns.
struct Pose {
  Vector3 position{0, 0, 0};
  Quaternion rotation{1, 0, 0, 0};
  Vector3 scale{1, 1, 1};
};
Pose Decompose(const Affine& map);

struct WorldShape {
  enum class Kind : unsigned char { box, sphere, capsule };
  Kind kind = Kind::box;
  Vector3 center{0, 0, 0};
  Quaternion rotation{1, 0, 0, 0};
  Vector3 halfExtents{0, 0, 0};  // box
  float radius = 0;              // sphere, capsule
  Vector3 axis{0, 1, 0};         // capsule: unit axis in world space
  float halfSegment = 0;         // capsule: cap centres at center ± axis * halfSegment
  int axisIndex = 1;             // capsule: local axis
  Vector3 min{0, 0, 0}, max{0, 0, 0};

  bool operator==(const WorldShape&) const = default;
};

// The collider's own numbers its world shape is made from.
struct ShapeParams {
  Vector3 center{0, 0, 0};
  Vector3 dims{0, 0, 0};  // box: size; sphere: (radius, 0, 0); capsule: (radius, height, direction)
  bool operator==(const ShapeParams&) const = default;
};
ShapeParams ParamsOf(const Collider& collider);

// The collider's shape placed by `world`, the map of its object to world space.
WorldShape MakeWorldShape(const Collider& collider, const Affine& world);
// Just the world box of that shape, for less.
void MakeWorldBox(const Collider& collider, const Affine& world, Vector3& min, Vector3& max);
// The map of the transform's space to world space.
Affine WorldMap(const Transform& transform);

// Strictly inside; points on the surface are outside.
bool Contains(const WorldShape& shape, const Vector3& point);
// First hit of the ray (unit `direction`) at a distance in [0, maxDistance].
bool IntersectRay(const WorldShape& shape, const Vector3& origin, const Vector3& direction, float maxDistance,
                  float& distance, Vector3& normal);
// Touching counts as overlapping.
bool OverlapsSphere(const WorldShape& shape, const Vector3& center, float radius);
// Whether the ray (unit `direction`) meets the box within maxDistance.
bool RayMeetsBox(const Vector3& min, const Vector3& max, const Vector3& origin, const Vector3& direction,
                 float maxDistance);

}  // namespace physics
}  // namespace platform
