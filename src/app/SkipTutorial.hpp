#pragma once
#include "platform/Component.hpp"

// For runs without a player (--autoplay): once the loading scene has read the
// saved progress, the swipe tutorial is switched off for this process only;
// the saved flag is left as the player left it.
class SkipTutorial : public platform::Component {
 public:
  void Update() override;
};
