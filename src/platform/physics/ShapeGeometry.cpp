/*
 * Places collider shapes in world space and answers point, ray and sphere tests on them. WorldMap
 * folds a chain of transforms into one Affine, MakeWorldShape splits that with Decompose and
 * returns a WorldShape, and Contains, IntersectRay and OverlapsSphere read nothing but that shape.
 * MakeWorldBox works out only the bounding box, straight from the map's columns, and RayMeetsBox
 * is the matching yes-or-no ray test. Nothing is cached here, so a WorldShape must be made again
 * once its collider or a transform above it changes. Ray directions must have unit length, or the
 * distances come out wrong.
 */
#include "platform/physics/ShapeGeometry.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "platform/Transform.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/SphereCollider.hpp"

namespace platform::physics {
namespace {

// Cut-off below which a length, a squared length or a direction component counts as zero, so that
// nothing is divided by it.
constexpr float tiny = 1e-12f;

Vector3 Abs(const Vector3& v) { return {std::abs(v.x), std::abs(v.y), std::abs(v.z)}; }

// Closest point to `p` on the capsule's core segment.
Vector3 ClosestOnSegment(const WorldShape& s, const Vector3& p) {
  // With a unit axis the dot product is the distance along it. std::clamp needs its low end not
  // above its high end, which holds because MakeWorldShape keeps halfSegment at 0 or more.
  const float t = std::clamp(glm::dot(p - s.center, s.axis), -s.halfSegment, s.halfSegment);
  return s.center + s.axis * t;
}

// Entry distance of a ray from outside into a sphere; false when it misses.
bool RaySphere(const Vector3& center, float radius, const Vector3& origin, const Vector3& dir, float& t) {
  const Vector3 m = origin - center;
  // Solves t² + 2bt + c = 0. With radius 1 at the origin and a ray from (-3, 0, 0) along +x, b =
  // -3 and c = 8, so disc = 1 and t = 3 - 1 = 2.
  const float b = glm::dot(m, dir);
  const float c = glm::dot(m, m) - radius * radius;
  if (c > 0 && b > 0) return false;
  const float disc = b * b - c;
  if (disc < 0) return false;
  // From inside, c is negative and so is this root; the hit then counts as being at distance 0.
  t = std::max(0.0f, -b - std::sqrt(disc));
  return true;
}

}  // namespace

Affine Affine::Local(const Transform& transform) {
  // Scaling the columns of the rotation means a point is scaled first, then rotated, then moved.
  glm::mat3 basis = glm::mat3_cast(transform.localRotation());
  basis[0] *= transform.localScale.x;
  basis[1] *= transform.localScale.y;
  basis[2] *= transform.localScale.z;
  return {basis, transform.localPosition};
}

Pose Decompose(const Affine& map) {
  Pose pose;
  pose.position = map.origin;
  std::array<Vector3, 3> unit{};
  std::array<bool, 3> valid{};
  int count = 0;
  for (int i = 0; i < 3; ++i) {
    const float length = glm::length(map.basis[i]);
    pose.scale[i] = length;
    valid[static_cast<std::size_t>(i)] = length > tiny;
    if (valid[static_cast<std::size_t>(i)]) {
      unit[static_cast<std::size_t>(i)] = map.basis[i] / length;
      ++count;
    }
  }
  // Complete a basis squashed flat by a zero scale.
  if (count == 2) {
    // The wrapped indices keep the basis right-handed: a missing y (k = 1) becomes z × x.
    for (std::size_t k = 0; k < 3; ++k)
      if (!valid[k]) unit[k] = glm::normalize(glm::cross(unit[(k + 1) % 3], unit[(k + 2) % 3]));
  } else if (count == 1) {
    std::size_t i = valid[0] ? 0 : valid[1] ? 1 : 2;
    // The helper must not be parallel to the one axis left. For (1, 0, 0) world y is taken, and
    // the other two become (0, 0, -1) and (0, 1, 0).
    const Vector3 helper = std::abs(unit[i].x) < 0.9f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
    unit[(i + 1) % 3] = glm::normalize(glm::cross(helper, unit[i]));
    unit[(i + 2) % 3] = glm::cross(unit[i], unit[(i + 1) % 3]);
  } else if (count == 0) {
    unit = {Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1)};
  }
  // quat_cast needs a right-handed basis. Flipping one axis does no harm to the shapes, as each is
  // symmetric about its centre.
  if (glm::dot(glm::cross(unit[0], unit[1]), unit[2]) < 0) unit[0] = -unit[0];  // mirrored
  pose.rotation = glm::normalize(glm::quat_cast(glm::mat3(unit[0], unit[1], unit[2])));
  return pose;
}

// Values are copied raw, without scale or Abs, so comparing two results tells whether the
// collider's own settings changed, whatever its transform did.
ShapeParams ParamsOf(const Collider& collider) {
  switch (collider.shape()) {
    case Collider::Shape::box:
      return {collider.center, static_cast<const BoxCollider&>(collider).size};
    case Collider::Shape::sphere:
      return {collider.center, Vector3(static_cast<const SphereCollider&>(collider).radius, 0, 0)};
    case Collider::Shape::capsule: {
      const auto& capsule = static_cast<const CapsuleCollider&>(collider);
      return {collider.center,
              Vector3(capsule.radius, capsule.height, static_cast<float>(capsule.direction))};
    }
  }
  return {};
}

// Recurses up to the root and multiplies on the way back, one call per ancestor.
Affine WorldMap(const Transform& transform) {
  // Root first, as the world's sync multiplies, so both give the same numbers.
  const Transform* parent = transform.parent();
  return parent ? WorldMap(*parent) * Affine::Local(transform) : Affine::Local(transform);
}

WorldShape MakeWorldShape(const Collider& collider, const Affine& world) {
  const Pose pose = Decompose(world);
  WorldShape s;
  // Goes through the full map, because the pose has lost any mirroring and would put an off-centre
  // shape on the wrong side.
  s.center = world.Point(collider.center);
  s.rotation = pose.rotation;
  const Vector3 scale = pose.scale;
  Vector3 reach{0, 0, 0};  // half size of the world box
  switch (collider.shape()) {
    case Collider::Shape::box: {
      s.kind = WorldShape::Kind::box;
      s.halfExtents = Abs(static_cast<const BoxCollider&>(collider).size) * scale * 0.5f;
      const glm::mat3 r = glm::mat3_cast(s.rotation);
      // Each box axis adds its share to every world axis. Half extents of 1 turned 45° about y
      // reach 0.707 + 0.707 = 1.414 along world x.
      for (int i = 0; i < 3; ++i) reach += Abs(r[i]) * s.halfExtents[i];
      break;
    }
    case Collider::Shape::sphere: {
      s.kind = WorldShape::Kind::sphere;
      s.radius = std::abs(static_cast<const SphereCollider&>(collider).radius) *
                 std::max({scale.x, scale.y, scale.z});
      reach = Vector3(s.radius);
      break;
    }
    case Collider::Shape::capsule: {
      const auto& capsule = static_cast<const CapsuleCollider&>(collider);
      s.kind = WorldShape::Kind::capsule;
      s.axisIndex = std::clamp(capsule.direction, 0, 2);
      const int a = s.axisIndex;
      s.radius = std::abs(capsule.radius) * std::max(scale[(a + 1) % 3], scale[(a + 2) % 3]);
      // The height includes both caps: height 2 and radius 0.5 at scale 1 leave 1 - 0.5 = 0.5. A
      // capsule shorter than its caps becomes a sphere.
      s.halfSegment = std::max(0.0f, std::abs(capsule.height) * scale[a] * 0.5f - s.radius);
      s.axis = glm::mat3_cast(s.rotation)[a];
      reach = Abs(s.axis) * s.halfSegment + Vector3(s.radius);
      break;
    }
  }
  s.min = s.center - reach;
  s.max = s.center + reach;
  return s;
}

void MakeWorldBox(const Collider& collider, const Affine& world, Vector3& min, Vector3& max) {
  const Vector3 center = world.Point(collider.center);
  const glm::mat3& m = world.basis;
  Vector3 reach{0, 0, 0};
  switch (collider.shape()) {
    case Collider::Shape::box: {
      const Vector3 half = Abs(static_cast<const BoxCollider&>(collider).size) * 0.5f;
      // The columns already carry the scale, so only the unscaled half size is multiplied in.
      reach = Abs(m[0]) * half.x + Abs(m[1]) * half.y + Abs(m[2]) * half.z;
      break;
    }
    case Collider::Shape::sphere: {
      const float longest = std::max({glm::length(m[0]), glm::length(m[1]), glm::length(m[2])});
      reach = Vector3(std::abs(static_cast<const SphereCollider&>(collider).radius) * longest);
      break;
    }
    case Collider::Shape::capsule: {
      const auto& capsule = static_cast<const CapsuleCollider&>(collider);
      const int a = std::clamp(capsule.direction, 0, 2);
      const float along = glm::length(m[a]);
      const float radius =
          std::abs(capsule.radius) * std::max(glm::length(m[(a + 1) % 3]), glm::length(m[(a + 2) % 3]));
      const float halfSegment = std::max(0.0f, std::abs(capsule.height) * along * 0.5f - radius);
      // A capsule flattened along its axis would give 0 / 0 here, and that NaN would spread into
      // the box.
      reach = Vector3(radius) + (along > tiny ? Abs(m[a]) / along * halfSegment : Vector3(0));
      break;
    }
  }
  min = center - reach;
  max = center + reach;
}

bool Contains(const WorldShape& s, const Vector3& p) {
  switch (s.kind) {
    case WorldShape::Kind::box: {
      // The conjugate of a unit quaternion is its inverse, so this brings the point into the box's
      // own axes.
      const Vector3 local = glm::conjugate(s.rotation) * (p - s.center);
      return std::abs(local.x) < s.halfExtents.x && std::abs(local.y) < s.halfExtents.y &&
             std::abs(local.z) < s.halfExtents.z;
    }
    case WorldShape::Kind::sphere: {
      const Vector3 d = p - s.center;
      return glm::dot(d, d) < s.radius * s.radius;
    }
    case WorldShape::Kind::capsule: {
      const Vector3 d = p - ClosestOnSegment(s, p);
      return glm::dot(d, d) < s.radius * s.radius;
    }
  }
  return false;
}

bool IntersectRay(const WorldShape& s, const Vector3& origin, const Vector3& dir, float maxDistance,
                  float& distance, Vector3& normal) {
  float t = 0;
  switch (s.kind) {
    case WorldShape::Kind::box: {
      const Quaternion inverse = glm::conjugate(s.rotation);
      const Vector3 o = inverse * (origin - s.center);
      const Vector3 d = inverse * dir;
      // Clips the ray against three pairs of faces: it is in the box from the last entry to the
      // first exit. With half extents of 1, a ray from (-3, 0, 0) along +x enters at 2, leaves at
      // 4 and gets the normal -x.
      float enter = -std::numeric_limits<float>::infinity();
      float leave = std::numeric_limits<float>::infinity();
      int enterAxis = -1;
      for (int i = 0; i < 3; ++i) {
        const float h = s.halfExtents[i];
        if (std::abs(d[i]) < tiny) {
          if (o[i] < -h || o[i] > h) return false;
          continue;
        }
        float t0 = (-h - o[i]) / d[i], t1 = (h - o[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) {
          enter = t0;
          enterAxis = i;
        }
        leave = std::min(leave, t1);
      }
      if (enter > leave || leave < 0) return false;
      enter = std::max(enter, 0.0f);
      // enterAxis stays -1 when no component of the direction is large enough to divide by, so a
      // zero direction hits nothing.
      if (enterAxis < 0 || enter > maxDistance) return false;
      Vector3 local{0, 0, 0};
      local[enterAxis] = d[enterAxis] > 0 ? -1.0f : 1.0f;
      distance = enter;
      normal = s.rotation * local;
      return true;
    }
    case WorldShape::Kind::sphere: {
      if (!RaySphere(s.center, s.radius, origin, dir, t) || t > maxDistance) return false;
      distance = t;
      normal = s.radius > 0 ? (origin + dir * t - s.center) / s.radius : -dir;
      return true;
    }
    case WorldShape::Kind::capsule: {
      bool found = false;
      // Starts at the range limit, so each later comparison with it checks both the range and
      // whether the hit is nearer.
      float best = maxDistance;
      Vector3 core{0, 0, 0};  // the core point nearest the hit
      // The cylinder's side: the ray in the plane across the axis.
      const Vector3 m = origin - s.center;
      const Vector3 dPerp = dir - s.axis * glm::dot(dir, s.axis);
      const Vector3 mPerp = m - s.axis * glm::dot(m, s.axis);
      // The part of the direction across the axis is not of unit length, hence `a` in the
      // quadratic. When it is near zero the ray runs along the axis and can only meet the caps.
      const float a = glm::dot(dPerp, dPerp);
      if (a > tiny) {
        const float b = glm::dot(mPerp, dPerp);
        const float c = glm::dot(mPerp, mPerp) - s.radius * s.radius;
        const float disc = b * b - a * c;
        if (disc >= 0) {
          const float hit = (-b - std::sqrt(disc)) / a;
          const float along = glm::dot(m + dir * hit, s.axis);
          // The quadratic describes an endless cylinder; hits beyond the segment's ends are left
          // to the cap spheres.
          if (hit >= 0 && hit <= best && std::abs(along) <= s.halfSegment) {
            best = hit;
            core = s.center + s.axis * along;
            found = true;
          }
        }
      }
      for (float side : {-1.0f, 1.0f}) {
        const Vector3 cap = s.center + s.axis * (side * s.halfSegment);
        if (RaySphere(cap, s.radius, origin, dir, t) && t <= best) {
          best = t;
          core = cap;
          found = true;
        }
      }
      if (!found) return false;
      distance = best;
      const Vector3 out = origin + dir * best - core;
      const float length = glm::length(out);
      // With a radius of zero the hit lies on the core itself and has no outward direction, so the
      // normal faces back along the ray.
      normal = length > tiny ? out / length : -dir;
      return true;
    }
  }
  return false;
}

bool OverlapsSphere(const WorldShape& s, const Vector3& center, float radius) {
  switch (s.kind) {
    case WorldShape::Kind::box: {
      const Vector3 local = glm::conjugate(s.rotation) * (center - s.center);
      // Clamping gives the box point nearest the centre. A centre inside is its own nearest point,
      // so d is zero and the test passes.
      const Vector3 d = local - glm::clamp(local, -s.halfExtents, s.halfExtents);
      return glm::dot(d, d) <= radius * radius;
    }
    case WorldShape::Kind::sphere: {
      const Vector3 d = center - s.center;
      const float reach = radius + s.radius;
      return glm::dot(d, d) <= reach * reach;
    }
    case WorldShape::Kind::capsule: {
      const Vector3 d = center - ClosestOnSegment(s, center);
      const float reach = radius + s.radius;
      return glm::dot(d, d) <= reach * reach;
    }
  }
  return false;
}

bool RayMeetsBox(const Vector3& min, const Vector3& max, const Vector3& origin, const Vector3& dir,
                 float maxDistance) {
  // Starting from [0, maxDistance] builds the range into the clipping. For a box from x = 1 to 2
  // and a ray from 0 along +x with maxDistance 0.5, enter = 1 exceeds leave = 0.5 and it misses.
  float enter = 0, leave = maxDistance;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(dir[i]) < tiny) {
      if (origin[i] < min[i] || origin[i] > max[i]) return false;
      continue;
    }
    const float inv = 1.0f / dir[i];
    float t0 = (min[i] - origin[i]) * inv, t1 = (max[i] - origin[i]) * inv;
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  return true;
}

}  // namespace platform::physics
