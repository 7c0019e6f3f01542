#pragma once
#include "platform/Component.hpp"

// The prize panel a completed goal or the bonus road's reward box shows: it is
// on the screen for `showSeconds` each time it is shown, then hides itself.
class PrizePanel : public platform::Component {
 public:
  float showSeconds = 2.5f;

  void OnEnable() override;
  void HidePanel();
};
