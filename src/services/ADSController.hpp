#pragma once
#include "platform/Component.hpp"
#include "platform/Ref.hpp"

// Full-screen advertisements. Instance() is the component created last, or null.
class ADSController : public platform::Component {
 public:
  ADSController();
  static ADSController* Instance();

  // Shows a loaded interstitial advertisement.
  virtual void ShowInterstitial();

 private:
  static inline platform::Ref<ADSController> instance_;
};
