#pragma once
#include "platform/Component.hpp"

// On the main page's container: the terrain pool shows while the page does, so
// another page in front hides the track.
class CheckActiveMain : public platform::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
};
