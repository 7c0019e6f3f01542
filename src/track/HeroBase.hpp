#pragma once

// The hero as the track sees it. The hero's controller implements it; the
// track finds it on Modules::mainCharacter.
class HeroBase {
 public:
  // Height of the ground under the hero's line (x = 0); 0 when none is found.
  virtual float GetGroundNear() const = 0;

 protected:
  ~HeroBase() = default;
};
