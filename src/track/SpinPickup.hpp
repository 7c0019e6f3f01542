#pragma once
#include "platform/Component.hpp"

// Spins a pickup's model about the vertical axis and lets it bob gently, so
// pickups float and never read as obstacles. Visual only.
class SpinPickup : public platform::Component {
 public:
  float speedRotate = 180;  // degrees per second
  float bobHeight = 0.15f;  // up and down from the rest height
  float bobPeriod = 1.6f;   // seconds

  void Start() override;
  void Update() override;

 private:
  float restY_ = 0;
  float phase_ = 0;
};
