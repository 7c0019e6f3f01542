#pragma once
#include "items/TypeItems.hpp"
#include "platform/Component.hpp"

// One pickup on the track. Collection, magnet and reveal come with the pickups
// themselves; for now a pickup prepares for a new placement by showing itself.
class ItemInformation : public platform::Component {
 public:
  TypeItems typeItems = TypeItems::coin;

  // Prepares the pickup for a new placement of its segment.
  void CallStart();
  // Puts the pickup back to its inert state (a revive clears it from the way).
  void ResetItem();
};
