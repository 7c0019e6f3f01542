#pragma once
#include "platform/Component.hpp"

// Holds the rivals shown during a run (names, avatars and scores of the next
// scores to beat). Sits on Modules::listResources.
class LoadListEnemy : public platform::Component {
 public:
  // Reloads the rival list; called by every run reset.
  void CallStart();
};
