#pragma once
#include <memory>

#include "platform/Component.hpp"
#include "platform/Material.hpp"

// Turns the sky slowly ("_Rotation", degrees) unless effects are set to low.
class RotateSkyBox : public platform::Component {
 public:
  std::shared_ptr<platform::Material> myMatSky;
  float speed = 1;  // degrees per second

  // The sky angle after `seconds`, kept in [0, 360).
  static float Angle(double seconds, float speed);
  void Update() override;
};
