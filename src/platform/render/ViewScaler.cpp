/*
 * Collects busy times in windows of 60 frames and compares each window's median with the budget,
 * so a lone slow frame changes nothing.
 */
#include "platform/render/ViewScaler.hpp"

#include <algorithm>

namespace platform::render {

void ViewScaler::SetBudget(float milliseconds) {
  budget_ = std::max(milliseconds, 0.0f);
  frames_.clear();
  if (budget_ == 0) coarser_ = 0;
}

bool ViewScaler::Frame(float milliseconds) {
  if (budget_ == 0) return false;
  frames_.push_back(milliseconds);
  if (frames_.size() < kFramesJudged) return false;
  std::nth_element(frames_.begin(), frames_.begin() + kFramesJudged / 2, frames_.end());
  median_ = frames_[kFramesJudged / 2];
  frames_.clear();
  ++judged_;
  if (coarser_ == 0 && median_ > budget_) {
    // Refined, then over budget at the 5th judgement: a hold of 1 becomes 2, up to 64 at most.
    if (judged_ <= kSoon) hold_ = std::min(hold_ * 2, kLongestHold);
    coarser_ = 1;
  } else if (coarser_ == 1 && judged_ >= hold_ && median_ < budget_ * kWithin) {
    coarser_ = 0;
  } else {
    return false;
  }
  judged_ = 0;
  return true;
}

}  // namespace platform::render
