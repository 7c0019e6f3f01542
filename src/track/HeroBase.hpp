#pragma once
#include "platform/Math.hpp"
#include "track/StatusHero.hpp"

// The hero as the track sees it. The hero's controller implements it; the
// track finds it on Modules::mainCharacter.
class HeroBase {
 public:
  // Height of the ground under the hero's line (x = 0); 0 when none is found.
  virtual float GetGroundNear() const = 0;
  // The hero's coarse state and the position of its current lane, which the chaser replays.
  virtual StatusHero GetStatusHero() const = 0;
  virtual platform::Vector3 GetOldPoint() const = 0;

 protected:
  ~HeroBase() = default;
};
