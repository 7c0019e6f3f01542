#pragma once
#include "platform/Math.hpp"

namespace platform {

class GameObject;

// Position, rotation and scale of a GameObject relative to its parent. Euler
// angles are kept exactly as set; the rotation is derived from them.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}

  Vector3 localPosition{0, 0, 0};
  Vector3 localScale{1, 1, 1};

  const Vector3& localEulerAngles() const { return euler_; }
  void SetLocalEulerAngles(const Vector3& degrees);
  const Quaternion& localRotation() const { return rotation_; }
  void SetLocalRotation(const Quaternion& rotation);

  Vector3 position() const;
  void SetPosition(const Vector3& world);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& world);
  Vector3 eulerAngles() const;
  // Moves by a world-space offset.
  void Move(const Vector3& worldDelta);

  Matrix4 localMatrix() const;
  Matrix4 localToWorldMatrix() const;
  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  Vector3 forward() const;
  Vector3 right() const;
  Vector3 up() const;

  GameObject& gameObject() const { return *owner_; }
  Transform* parent() const;

 private:
  GameObject* owner_;
  Vector3 euler_{0, 0, 0};
  Quaternion rotation_{1, 0, 0, 0};
};

// Euler angles in degrees (z, then x, then y) of a rotation, each in [0, 360).
Vector3 QuaternionToEuler(const Quaternion& rotation);

}  // namespace platform
