/*
 * Tracks whether a rewarded video can be shown and passes its result back to the requester. A show
 * request first refreshes the state from the provider, then either answers false or hands over a
 * wrapped callback.
 */
#include "services/ADSController.hpp"

#include "platform/Log.hpp"

ADSController::ADSController() { instance_ = this; }

ADSController* ADSController::Instance() { return instance_.get(); }

// No advertising service is connected yet, so nothing is loaded to show.
void ADSController::ShowInterstitial() { platform::Log("Interstitial: nothing loaded to show"); }

void ADSController::RequestRewardBasedVideo() {
  if (state_ == VideoState::showing) return;
  const RewardedVideoProvider* provider = rewardedProvider.get();
  state_ = provider && provider->Ready() ? VideoState::ready : VideoState::none;
}

void ADSController::ShowRewardBasedVideo(RewardedVideoProvider::Answer answer) {
  RequestRewardBasedVideo();
  if (state_ != VideoState::ready) {
    platform::Log(state_ == VideoState::showing
                      ? "velora: a rewarded video already shows; this one is not earned"
                      : "velora: no rewarded video to show");
    if (answer) answer(false);
    return;
  }
  // Set before Show, so a provider that answers within the call still leaves the state at none.
  state_ = VideoState::showing;
  platform::Ref<ADSController> self = this;
  rewardedProvider->Show([self, answer = std::move(answer)](bool earned) {
    // Cleared before the answer runs, so the answer may itself request another video.
    if (ADSController* ads = self.get()) ads->state_ = VideoState::none;
    if (answer) answer(earned);
  });
}
