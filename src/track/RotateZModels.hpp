#pragma once
#include "platform/Component.hpp"
#include "platform/Math.hpp"

// Turns its object about its own z axis while started (list previews).
class RotateZModels : public platform::Component {
 public:
  float speedRotate = 100;  // degrees per second
  bool startStatus = false;
  platform::Vector3 originAngle{0, 0, 0};

  void StartRotate() { startStatus = true; }
  // Stops and puts the angles back to originAngle.
  void StopRotate();
  void FixedUpdate() override;
};
