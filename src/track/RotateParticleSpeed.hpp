#pragma once
#include "platform/Component.hpp"

// Turns the speed particles to suit the screen's shape: −135 degrees about y
// on portrait screens, −110 on screens at least as wide as they are high.
class RotateParticleSpeed : public platform::Component {
 public:
  float numChange = 15;

  // The angle for a screen of width x height pixels.
  static float Angle(int width, int height, float numChange);
  void Update() override;
};
