#pragma once
#include "platform/Component.hpp"
#include "platform/GameObject.hpp"
#include "platform/Ref.hpp"

// A coin on its way to an attraction area: detached from the track, its
// collider off, it flies to `myMagnet` a fixed distance each physics step and
// counts as taken when it arrives.
class MoveToMagnet : public platform::Component {
 public:
  platform::Ref<platform::GameObject> myMagnet;
  float speedMove = 0.1f;  // units per physics step
  float radiusEnd = 0.1f;  // arrival distance
  platform::Ref<platform::GameObject> oldParent;

  void Awake() override;
  void FixedUpdate() override;
  // Ends the pull: the coin goes back to its segment, spent and hidden.
  void DestroyMe();

 private:
  void SetCollidersEnabled(bool enabled) const;
  bool done_ = false;
};
