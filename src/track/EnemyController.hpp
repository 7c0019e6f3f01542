#pragma once
#include "platform/Component.hpp"

// The chaser. For now only the restart a revive calls; the chase follows.
class EnemyController : public platform::Component {
 public:
  // Starts following the runner again; `firstStart` is false after a revive.
  void ReStart(bool firstStart);
};
