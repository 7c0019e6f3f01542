#pragma once
#include "platform/Camera.hpp"
#include "platform/Component.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Math.hpp"
#include "platform/Ref.hpp"

// Keeps a 3D model under a point of the interface: each frame it stands `depth` in front of `camera`
// where the centre of `anchor` (its lower edge with `feet`) is on the screen, and turns `spin` degrees
// a second. With a `clip` (a scrolling list's rectangle) it shows only while the anchor's centre is in
// that rectangle. It goes with its anchor.
class FollowUiPoint : public platform::Component {
 public:
  platform::Ref<platform::GameObject> anchor;
  platform::Ref<platform::Camera> camera;
  platform::Ref<platform::GameObject> clip;
  float depth = 8;
  bool feet = false;
  float spin = 0;

  void LateUpdate() override;

  // A copy of `model` under `stage`, scaled and turned as given, that follows `anchor` in front of
  // `camera` on the layer the stages' cameras draw ("KRV-Hero"); null without a stage or model.
  static platform::GameObject* Place(const platform::Prefab& model,
                                     const platform::Ref<platform::GameObject>& stage,
                                     const platform::Ref<platform::GameObject>& anchor,
                                     const platform::Ref<platform::Camera>& camera, float scale,
                                     const platform::Vector3& angles, bool feet, float spin,
                                     const platform::Ref<platform::GameObject>& clip = nullptr);
};
