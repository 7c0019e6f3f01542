#pragma once
#include <functional>

#include "platform/Component.hpp"

// A network that shows rewarded videos, as a component of the scene. It answers each Show once: true when the
// video ran to its end (the reward is earned), false when it was closed early or could not be shown.
class RewardedVideoProvider : public platform::Component {
 public:
  using Answer = std::function<void(bool earned)>;
  // Whether a video is ready to show now.
  virtual bool Ready() const = 0;
  virtual void Show(Answer answer) = 0;
};
