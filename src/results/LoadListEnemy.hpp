#pragma once
#include <optional>
#include <string>

#include "platform/Component.hpp"
#include "results/ScoreRequests.hpp"

// Holds the rivals shown during a run (names, avatars and scores of the next
// scores to beat). Sits on Modules::listResources.
class LoadListEnemy : public platform::Component {
 public:
  // Reloads the rival list; called by every run reset.
  void CallStart();

  ScoreRequests requests;

 private:
  // Once the post is done, fetches the country list.
  void PostScoreWorld();
  // Keeps the rivals scoring at least the best score, in the server's order.
  static void TakeRivals(const std::optional<std::string>& answer);
};
