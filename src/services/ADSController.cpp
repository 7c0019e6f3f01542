#include "services/ADSController.hpp"

#include "platform/Log.hpp"

ADSController::ADSController() { instance_ = this; }

ADSController* ADSController::Instance() { return instance_.get(); }

// No advertising service is connected yet, so nothing is loaded to show.
void ADSController::ShowInterstitial() { platform::Log("Interstitial: nothing loaded to show"); }

// Nor a video to reward.
// NOLINTNEXTLINE(performance-unnecessary-value-param): an override keeps the answer for later
void ADSController::ShowRewardBasedVideo(std::function<void(bool rewarded)> answer) {
  platform::Log("Rewarded video: nothing loaded to show");
  if (answer) answer(false);
}
