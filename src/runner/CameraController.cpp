/*
 * Moves the camera between a resting pose, a follow and fixed shots. CallStart restores the pose
 * and lets go of the target, then CheckDoneAnimation repeats every 0.1 s until the menu animation
 * has reached its end state, takes Modules::mainCharacter as the target and lets LateUpdate follow
 * it. SetPointAngle suspends the follow through allowFollow for a set time. LateUpdate moves the
 * camera only with a target, mesStartFollow and allowFollow all set.
 */
#include "runner/CameraController.hpp"

#include <algorithm>

#include "core/Modules.hpp"
#include "platform/Animator.hpp"
#include "platform/Camera.hpp"
#include "platform/Time.hpp"
#include "runner/HeroController.hpp"

using platform::GameObject;
using platform::Vector3;

namespace {

// Euler angles of an object as set when no ancestor turns it, else derived from its world rotation.
Vector3 EulerOf(const GameObject& object) {
  // A rotation can be written as several sets of Euler angles, and converting it may return a
  // different set from the one assigned. The assigned angles are therefore used whenever each
  // ancestor has the identity rotation, which keeps the smoothed target from jumping.
  for (const GameObject* up = object.parent(); up; up = up->parent())
    if (up->transform().localRotation() != platform::Quaternion(1, 0, 0, 0))
      return platform::QuaternionToEuler(object.transform().rotation());
  return object.transform().localEulerAngles();
}

}  // namespace

CameraController* CameraController::Main() {
  platform::Camera* camera = platform::Camera::main();
  return camera ? camera->gameObject().GetComponent<CameraController>() : nullptr;
}

void CameraController::Start() {
  // Keeps the configured smoothing time, so that CallStart and ResetTimeFollow can return to it
  // after a shot has changed timeFollow.
  originTimeFollow = timeFollow;
  allowFollow = true;
}

void CameraController::OnEnable() {
  CancelInvoke();
  ScheduleCheck();
}

void CameraController::OnDisable() { CancelInvoke(); }

void CameraController::ScheduleCheck() {
  Invoke("CheckDoneAnimation", 0.1f, [this] { CheckDoneAnimation(); });
}

void CameraController::CallStart() {
  // Drops a pending check, so that two chains never run side by side, and a pending end of a fixed
  // shot, which is why allowFollow is set directly below. mesStartFollow may still be true from an
  // earlier run; the null objectFollow is what keeps LateUpdate idle.
  CancelInvoke();
  // wait for the hand-over even if the last run's runner is still there
  objectFollow = nullptr;
  deltaPoint = {0, 0, 0};
  deltaAngle = {0, 0, 0};
  allowFollow = true;
  ResetPointAngle();
  timeFollow = originTimeFollow;
  if (auto* camera = gameObject().GetComponent<platform::Camera>()) camera->nearClearance = {};
  ScheduleCheck();
}

void CameraController::ResetPointAngle() {
  transform().localPosition = originPoint;
  transform().SetLocalEulerAngles(originAngle);
}

void CameraController::CheckDoneAnimation() {
  // without an animator nothing moves the camera in the menu: follow at once
  auto* animator = gameObject().GetComponent<platform::Animator>();
  // Each check is a single delayed call, so it has to schedule its successor. Once the state is
  // reached the animator is switched off, as it could otherwise keep writing the transform that
  // the follow moves.
  if (animator && !animator->IsInState("CameraMenuRun")) {
    ScheduleCheck();
    return;
  }
  objectFollow = Modules::mainCharacter;
  if (animator) animator->SetEnabled(false);
  deltaPoint = originPoint;
  originDeltaPoint = originPoint;
  deltaAngle = originAngle;
  mesStartFollow = true;
  if (auto* camera = gameObject().GetComponent<platform::Camera>()) camera->nearClearance = nearClearance;
}

// The shot holds for timeStay seconds. newTimeFollow applies to the follow afterwards and stays
// until ResetTimeFollow or CallStart.
void CameraController::SetPointAngle(const Vector3& newPoint, const Vector3& newAngle, float timeStay,
                                     float newTimeFollow) {
  timeFollow = newTimeFollow;
  allowFollow = false;
  transform().localPosition = newPoint;
  transform().SetLocalEulerAngles(newAngle);
  Invoke("StartAllowFollow", timeStay, [this] { StartAllowFollow(); });
}

Vector3 CameraController::FollowOffset() const {
  Vector3 offset = deltaPoint;
  GameObject* hero = objectFollow.get();
  if (!hero || Modules::useJumper || Modules::useRocket || Modules::useCable ||
      Modules::statusGame == StatusGame::flyScene || hero != Modules::mainCharacter.get() ||
      Modules::allowUseHoverbike)
    return offset;
  if (const auto* controller = hero->GetComponent<HeroController>(); controller && controller->hideMeshBonus)
    return offset;
  // With the default values a hero at y = 4 is 5 above heightBasic, so the offset drops by 5 / 2.5
  // = 2 and the camera rises only 3. At y = -10.7 the reference is heightUnder, and 10 / 2.5
  // lowers it by 4. From heightMaxAllow above the reference on, the plain offset returns.
  const float y = hero->transform().position().y;
  const float reference = y < heightBasic ? heightUnder : heightBasic;
  if (y < reference + heightMaxAllow && numConver != 0) offset.y = deltaPoint.y - (y - reference) / numConver;
  return offset;
}

Vector3 CameraController::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                                     float smoothTime, float deltaTime) {
  // The floor keeps omega finite when the smoothing time is zero.
  smoothTime = std::max(smoothTime, minTimeFollow);
  const float omega = 2 / smoothTime;
  const float x = omega * deltaTime;
  // k approximates exp(-x) and stays between 0 and 1 for non-negative x, so a long frame doesn't
  // make the motion blow up. With smoothTime 0.25 and a frame of 0.02 s, omega is 8, x is 0.16 and
  // k about 0.852; from rest at 0 toward 10 the first step reaches about 0.11.
  const float k = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const Vector3 change = current - target;
  const Vector3 temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * k;
  Vector3 next = target + (change + temp) * k;
  // A positive product means the step went past the target; it then stops there, and the speed is
  // cleared so it doesn't carry on next frame.
  if (glm::dot(target - current, next - target) > 0) {
    next = target;
    velocity = {0, 0, 0};
  }
  return next;
}

Vector3 CameraController::SmoothDampEach(const Vector3& current, const Vector3& target, Vector3& velocity,
                                         float smoothTime, float deltaTime) {
  Vector3 out;
  for (int i = 0; i < 3; ++i) {
    // Each axis runs as a vector of its own, so the overshoot stop on one leaves the speed of the
    // others alone.
    Vector3 v{velocity[i], 0, 0};
    out[i] = SmoothDamp({current[i], 0, 0}, {target[i], 0, 0}, v, smoothTime, deltaTime).x;
    velocity[i] = v.x;
  }
  return out;
}

void CameraController::LowerPitch(float degrees) {
  Vector3 angles = transform().localEulerAngles();
  // Lowering 12 degrees by 5 gives 7, by 20 gives 0.
  angles.x = std::max(0.0f, angles.x - degrees);
  transform().SetLocalEulerAngles(angles);
}

void CameraController::LateUpdate() {
  GameObject* followed = objectFollow.get();
  if (!mesStartFollow || !followed || !allowFollow) return;
  const float dt = platform::Time::deltaTime;
  // The position is smoothed in world space, but the angles as local ones, each with its own
  // velocity carried from frame to frame.
  const Vector3 target = followed->transform().position() + FollowOffset();
  transform().SetPosition(SmoothDamp(transform().position(), target, velocityPoint, timeFollow, dt));
  const Vector3 angles = SmoothDampEach(transform().localEulerAngles(), EulerOf(*followed) + deltaAngle,
                                        velocityRotate, timeFollow, dt);
  transform().SetLocalEulerAngles(angles);
}
