#pragma once
#include "core/TypeItems.hpp"
#include "platform/Component.hpp"
#include "track/PickupBase.hpp"

// One pickup on the track. Collection, magnet and reveal come with the pickups
// themselves; for now a pickup prepares for a new placement by showing itself.
class ItemInformation : public platform::Component, public PickupBase {
 public:
  TypeItems typeItems = TypeItems::coin;

  void CallStart() override;
  // Puts the pickup back to its inert state (a revive clears it from the way).
  void ResetItem();
};
