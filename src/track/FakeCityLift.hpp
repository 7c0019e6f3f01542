#pragma once
#include "platform/Component.hpp"
#include "platform/GameObject.hpp"
#include "platform/Ref.hpp"

// Keeps the distant city backdrop standing above the curved world's horizon:
// the bend would drop something that far away out of sight, so the backdrop is
// lifted by the drop the bend gives it (the sideways sway is left to show).
class FakeCityLift : public platform::Component {
 public:
  platform::Ref<platform::GameObject> panel;  // the backdrop's root
  float restY = 0;                            // its height on a flat world
  float depth = 300;                          // how far ahead of the panel's origin the backdrop stands

  void LateUpdate() override;
};
