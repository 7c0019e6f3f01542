#pragma once
#include "platform/Component.hpp"

// Turns its object about its own z axis, each physics step.
class RotateQuads : public platform::Component {
 public:
  float speedRotate = 100;  // degrees per second

  void FixedUpdate() override;
};
