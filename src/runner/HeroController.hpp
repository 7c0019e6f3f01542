#pragma once
#include "platform/Component.hpp"
#include "runner/StatusHero.hpp"

// The component on the running character (Modules::mainCharacter). For now it
// carries only what a revive uses; movement, collisions and power-ups follow.
class HeroController : public platform::Component {
 public:
  StatusHero statusHero = StatusHero::run;

  // Clears every worn power-up item before a revive.
  void ResetItemUse();
  // Starts a run: called when play begins and by a revive.
  void ReStart();
  // Height of the track surface under the runner.
  float GetGroundNear() const;
};
