#pragma once
#include "platform/Component.hpp"
#include "platform/Ref.hpp"

// What the subsystems below the online race call of it: the hero at the save-me step of a race
// and when it falls out of the world. The race's manager derives from this and the main scene
// holds it. Instance() is the one created last, or null in a scene without a race.
class RaceBase : public platform::Component {
 public:
  RaceBase();
  static RaceBase* Instance();

  // Leaves the room, if in one: during a race that loses it here and wins it for the opponent.
  virtual void CancelRoom() = 0;
  // The end of the race on this device: the live view gone, the name list empty.
  virtual void ResetRoom() = 0;

 private:
  static inline platform::Ref<RaceBase> instance_;
};
