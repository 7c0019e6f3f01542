#pragma once
#include <string>

#include "core/TypeItems.hpp"
#include "platform/Component.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Ref.hpp"
#include "track/PickupBase.hpp"

// One pickup on the track or in a high row, with a trigger collider the hero
// enters to take it. A placement decides whether it shows itself or its
// substitute; a coin (and any high pickup) keeps its model hidden until the
// runner comes within rangeShowCoin, and a pickup retires rangeHireBack behind.
// A coin's visible model is its first child. Runs once per physics step.
class ItemInformation : public platform::Component, public PickupBase {
 public:
  TypeItems typeItem = TypeItems::coin;
  int percentShow = 100;                            // chance it shows itself rather than objectOther
  platform::Ref<platform::GameObject> objectOther;  // the substitute: an obstacle, a pickup or a group
  platform::Ref<platform::GameObject> pointFllow;   // nextGate: where the camera looks
  platform::Ref<platform::GameObject> meshShow;     // spinning model (missions and challenge pickups)
  float speedRotate = 50;                           // meshShow's spin, degrees per second
  bool heightItem = false;                          // shown only during the high moves
  std::string valueText;                            // challenge: the value it stands for
  int indexText = -1;                               // challenge: that value's position
  bool checkShowItems = false;                      // children hidden until the runner is near
  bool startNow = false;                            // live: started, neither taken nor reset

  void CallStart() override;
  // No longer live (taken, arrived at a magnet, cleared from the way).
  void ResetItem();
  void FixedUpdate() override;
  // A coin is taken and pulled only with its model shown and while no pull holds it.
  bool CanTake() const;

 private:
  void Hide() { gameObject().SetActive(false); }
  bool ShowsItself();
  void UpdateShowItems();
  void ReplaceMesh(const platform::Prefab& model);
};
