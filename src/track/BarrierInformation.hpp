#pragma once
#include "platform/Component.hpp"
#include "platform/GameObject.hpp"
#include "platform/Ref.hpp"
#include "track/TypeBarrier.hpp"

// Collision data of one obstacle collider, read by the runner's collision rules.
class BarrierInformation : public platform::Component {
 public:
  bool supportSkis = false;
  TypeBarrier typeBarrier = TypeBarrier::normal;
  TypeFalling typeFalling = TypeFalling::back;
  bool isWallLeft = false;
  bool isWallRight = false;
  bool neverDestroy = false;
  // The obstacle root carrying the BarrierController; the collider's own object when unset.
  platform::Ref<platform::GameObject> parentBarrier;

  void Awake() override {
    if (!parentBarrier) parentBarrier = &gameObject();
  }
};
