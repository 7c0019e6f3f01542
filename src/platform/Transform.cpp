/*
 * Computes world position, rotation and matrices on demand by recursing up the parents; nothing is
 * cached, so a changed parent shows in the next read. The world setters convert into the parent's
 * space and store only local values. Both local rotation setters write the quaternion and the
 * Euler angles together, which keeps the pair in step.
 */
#include "platform/Transform.hpp"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/GameObject.hpp"

namespace platform {

void Transform::SetLocalEulerAngles(const Vector3& degrees) {
  euler_ = degrees;
  rotation_ = EulerToQuaternion(degrees);
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
  rotation_ = glm::normalize(rotation);
  // The angles come back in [0, 360), so they can differ from ones set earlier for the same
  // rotation.
  euler_ = QuaternionToEuler(rotation_);
}

Transform* Transform::parent() const {
  GameObject* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

Matrix4 Transform::localMatrix() const {
  Matrix4 m = glm::translate(Matrix4(1.0f), localPosition);
  m *= glm::toMat4(rotation_);
  return glm::scale(m, localScale);
}

Matrix4 Transform::localToWorldMatrix() const {
  const Transform* p = parent();
  return p ? p->localToWorldMatrix() * localMatrix() : localMatrix();
}

Vector3 Transform::position() const {
  const Transform* p = parent();
  return p ? p->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(const Vector3& world) {
  const Transform* p = parent();
  localPosition = p ? p->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const {
  const Transform* p = parent();
  return p ? p->rotation() * rotation_ : rotation_;
}

void Transform::SetRotation(const Quaternion& world) {
  const Transform* p = parent();
  // World is parent times local, so the local part is the parent's inverse times world.
  SetLocalRotation(p ? glm::inverse(p->rotation()) * world : world);
}

Vector3 Transform::eulerAngles() const { return QuaternionToEuler(rotation()); }

void Transform::Move(const Vector3& worldDelta) { SetPosition(position() + worldDelta); }

Vector3 Transform::TransformPoint(const Vector3& local) const {
  return Vector3(localToWorldMatrix() * Vector4(local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  return Vector3(glm::inverse(localToWorldMatrix()) * Vector4(world, 1.0f));
}

Vector3 Transform::forward() const { return rotation() * Vector3(0, 0, 1); }
Vector3 Transform::right() const { return rotation() * Vector3(1, 0, 0); }
Vector3 Transform::up() const { return rotation() * Vector3(0, 1, 0); }

Vector3 QuaternionToEuler(const Quaternion& q) {
  const glm::mat3 m = glm::toMat3(q);  // m[column][row]
  // Rounding can push the sine just past 1, where asin would give NaN.
  const float sx = glm::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sx), y, z;
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down, y and z turn about the same axis, so z is fixed at 0 and y
    // takes the whole turn.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  auto wrap = [](float radians) {
    float d = glm::degrees(radians);
    d = std::fmod(d, 360.0f);
    // For example, -90 becomes 270.
    return d < 0 ? d + 360.0f : d;
  };
  return {wrap(x), wrap(y), wrap(z)};
}

}  // namespace platform
