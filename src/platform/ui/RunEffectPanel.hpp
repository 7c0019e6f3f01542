#pragma once
#include "platform/Component.hpp"

namespace platform {

// A full-screen transition panel with an Animator: with startOpen it plays
// "TriOpen" as it starts and is destroyed timeRun seconds later; CallClose
// plays "TriClose".
class RunEffectPanel : public Component {
 public:
  bool startOpen = true;
  float timeRun = 1.1f;

  void Start() override;
  void CallClose();
};

}  // namespace platform
