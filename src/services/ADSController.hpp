#pragma once
#include <functional>

#include "platform/Component.hpp"
#include "platform/Ref.hpp"
#include "services/RewardedVideoProvider.hpp"

// Full-screen advertisements. Instance() is the component created last, or null. Rewarded videos come
// from the provider the scene gives it (another network's provider can take its place).
class ADSController : public platform::Component {
 public:
  enum class VideoState { none, ready, showing };

  ADSController();
  static ADSController* Instance();

  // Shows a loaded interstitial advertisement.
  virtual void ShowInterstitial();
  platform::Ref<RewardedVideoProvider> rewardedProvider;
  // Asks the provider for a video; the state tells whether one is ready.
  void RequestRewardBasedVideo();
  VideoState rewardState() const { return state_; }
  // Shows a rewarded video and later calls `answer` once with whether it was watched to the end. A
  // request while a video shows, or without a provider, is answered false at once; the reward travels
  // with its own request, so each answer goes to its own caller.
  void ShowRewardBasedVideo(RewardedVideoProvider::Answer answer);

 private:
  static inline platform::Ref<ADSController> instance_;
  VideoState state_ = VideoState::none;
};
