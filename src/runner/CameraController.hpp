#pragma once
#include "platform/Camera.hpp"
#include "platform/Component.hpp"
#include "platform/GameObject.hpp"
#include "platform/Math.hpp"
#include "platform/Ref.hpp"

// The camera rig on the main camera: waits for the menu camera move, then
// follows an object (normally the hero) with a smoothed position and
// orientation at a fixed offset; fixed shots, offset shifts and a ceiling
// lowering on top.
class CameraController : public platform::Component {
 public:
  float timeFollow = 0.25f;        // smoothing time of the follow, seconds
  float originTimeFollow = 0.25f;  // the standard smoothing time
  platform::Vector3 originDeltaPoint{0, 0, 0};
  platform::Vector3 originPoint{0, 0, 0};
  platform::Vector3 originAngle{0, 0, 0};
  platform::Vector3 deltaPoint{0, 0, 0};
  platform::Vector3 deltaAngle{0, 0, 0};
  bool mesStartFollow = false;
  platform::Vector3 velocityPoint{0, 0, 0};
  platform::Vector3 velocityRotate{0, 0, 0};
  platform::Ref<platform::GameObject> objectFollow;
  float heightBasic = -1;
  float heightUnder = -20.7f;
  float numConver = 2.5f;
  float heightMaxAllow = 15;
  bool allowFollow = true;
  // While it follows, small objects that come this near the camera fade out (the menu's close shots keep
  // all).
  platform::NearClearance nearClearance;
  static constexpr float minTimeFollow = 1e-4f;

  // The rig on the main camera, if any.
  static CameraController* Main();

  void CallStart();
  void ResetTimeFollow() { timeFollow = originTimeFollow; }
  void ResetDeltaPoint() { deltaPoint = originDeltaPoint; }
  void UpdateDeltaPoint(const platform::Vector3& addMore) { deltaPoint += addMore; }
  void SetObjectFollow(platform::GameObject* newObject) { objectFollow = newObject; }
  void ResetPointAngle();
  void SetPointAngle(const platform::Vector3& newPoint, const platform::Vector3& newAngle, float timeStay,
                     float newTimeFollow);
  void StartAllowFollow() { allowFollow = true; }
  // Tilts the camera itself toward the horizon during a climb, not below level;
  // the follow brings the pitch back once the climb stops.
  void LowerPitch(float degrees);
  void CheckDoneAnimation();

  // Critically damped smoothing of a whole vector, and of each component alone.
  static platform::Vector3 SmoothDamp(const platform::Vector3& current, const platform::Vector3& target,
                                      platform::Vector3& velocity, float smoothTime, float deltaTime);
  static platform::Vector3 SmoothDampEach(const platform::Vector3& current, const platform::Vector3& target,
                                          platform::Vector3& velocity, float smoothTime, float deltaTime);

  // The follow offset this frame: deltaPoint, lowered under a ceiling as the runner rises.
  platform::Vector3 FollowOffset() const;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void ScheduleCheck();
};
