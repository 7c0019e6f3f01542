#pragma once
#include <functional>

#include "platform/Component.hpp"
#include "platform/Ref.hpp"

// Full-screen advertisements. Instance() is the component created last, or null.
class ADSController : public platform::Component {
 public:
  ADSController();
  static ADSController* Instance();

  // Shows a loaded interstitial advertisement.
  virtual void ShowInterstitial();
  // Shows a rewarded video; `answer` hears once whether it was watched to the end (false when
  // none can be shown). The reward travels with its own request.
  virtual void ShowRewardBasedVideo(std::function<void(bool rewarded)> answer);

 private:
  static inline platform::Ref<ADSController> instance_;
};
