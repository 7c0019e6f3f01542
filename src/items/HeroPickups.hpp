#pragma once
#include "platform/Component.hpp"
#include "platform/Engine.hpp"

class HeroController;
class ItemInformation;

// On the hero beside its controller: takes the pickups whose triggers the
// hero's collider enters, in play. Each kind's own step runs first (a
// trampoline or bonus road sets the hero's height and stays on the track, a
// balloon is carried, a gate turns the camera, tunnel markers lock the head
// start), then the eaten effect, the pickup's reset and the item's effect.
class HeroPickups : public platform::Component {
 public:
  platform::Prefab balloonModel;  // the balloon the hero carries up

  void OnTriggerEnter(platform::Collider& other) override;
  // Takes `item` as if the hero had touched it (a pull's arrival counts coins itself).
  void Take(ItemInformation& item);

 private:
  HeroController* Hero() const;
  void CarryBalloon(HeroController& hero, const ItemInformation& item);
  void FollowGate(HeroController& hero, const ItemInformation& item) const;
};
