#include "platform/render/ViewScaler.hpp"

#include <algorithm>

namespace platform::render {

void ViewScaler::SetRange(int start, int coarsest) {
  coarsest = std::clamp(coarsest, kFinest, kCoarsest);
  start = std::clamp(start, kFinest, coarsest);
  if (start == start_ && coarsest == coarsest_) return;
  start_ = start;
  coarsest_ = coarsest;
  scale_ = start;
  frames_.clear();
  cost_.fill(kGuessedCost);
  from_ = 0;
  refined_ = false;
  judged_ = kSoon + 1;
  hold_ = 1;
}

void ViewScaler::SetBudget(float milliseconds) {
  budget_ = std::max(milliseconds, 0.0f);
  frames_.clear();
  from_ = 0;
  if (budget_ == 0) scale_ = start_;
}

void ViewScaler::Change(int to) {
  if (to > scale_ && refined_ && judged_ <= kSoon) hold_ = std::min(hold_ * 2, kLongestHold);
  refined_ = to < scale_;
  from_ = scale_;
  fromMedian_ = median_;
  scale_ = to;
  judged_ = 0;
}

bool ViewScaler::Frame(float milliseconds) {
  if (budget_ == 0) return false;
  frames_.push_back(milliseconds);
  if (frames_.size() < kFramesJudged) return false;
  std::nth_element(frames_.begin(), frames_.begin() + kFramesJudged / 2, frames_.end());
  median_ = frames_[kFramesJudged / 2];
  frames_.clear();
  ++judged_;
  const auto at = [this](int side) -> float& { return cost_[static_cast<std::size_t>(side)]; };
  if (from_ != 0 && fromMedian_ > 0 && median_ > 0) {
    // What the last step cost, the finer side's frames over the coarser's, at
    // most the share of pixels the finer side has more. A step taken as the
    // scene or the machine's load changed may seem cheap: the dearest seen holds.
    const int finer = std::min(from_, scale_), coarser = std::max(from_, scale_);
    const float pixels = static_cast<float>(coarser * coarser) / static_cast<float>(finer * finer);
    const float cost = from_ < scale_ ? fromMedian_ / median_ : median_ / fromMedian_;
    at(coarser) = std::clamp(std::max(cost, at(coarser)), 1.0f, pixels);
  }
  // A cost measured long ago may no longer hold: the guess again.
  if (judged_ >= kLongestHold) at(scale_) = std::min(at(scale_), kGuessedCost);
  from_ = 0;
  if (median_ > budget_ && scale_ < coarsest_) {
    Change(scale_ + 1);
  } else if (scale_ > kFinest && judged_ >= hold_ && median_ * at(scale_) <= budget_ * kRoom) {
    Change(scale_ - 1);
  } else {
    return false;
  }
  return true;
}

}  // namespace platform::render
