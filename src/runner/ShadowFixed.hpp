#pragma once
#include "platform/Component.hpp"
#include "platform/Engine.hpp"
#include "platform/Physics.hpp"
#include "platform/Ref.hpp"

// A blob shadow on the ground under a character. The instance lives in the page
// container, not under the character, so it stays flat on the ground while the
// character jumps.
class ShadowFixed : public platform::Component {
 public:
  static constexpr float probeLength = 50;
  static constexpr float lift = 0.1f;  // above the ground, so it never sinks into it

  platform::Prefab fakeShadow;                       // the shadow's template
  platform::Ref<platform::GameObject> pointRaycast;  // the ground is probed from here; hidden, no shadow
  int colliderAllow = platform::Physics::allLayers;  // layers that receive the shadow
  platform::Ref<platform::GameObject> shadowShow;    // the instance, none at first
  platform::RaycastHit hit;                          // the last probe

  void SetActiveShadow(bool value);
  void RemoveShadow();

  void Update() override;
  void OnDestroy() override;
};
