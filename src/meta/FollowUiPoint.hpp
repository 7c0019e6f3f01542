#pragma once
#include "platform/Camera.hpp"
#include "platform/Component.hpp"
#include "platform/GameObject.hpp"
#include "platform/Ref.hpp"

// Keeps a 3D model under a point of the interface: each frame it stands `depth` in front of `camera`
// where the centre of `anchor` (its lower edge with `feet`) is on the screen. It goes with its anchor.
class FollowUiPoint : public platform::Component {
 public:
  platform::Ref<platform::GameObject> anchor;
  platform::Ref<platform::Camera> camera;
  float depth = 8;
  bool feet = false;
  float spin = 0;

  void LateUpdate() override;
};
