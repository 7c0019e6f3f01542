#pragma once
#include <vector>

namespace platform::render {

// Decides whether the 3D view, where it is already drawn in blocks, is drawn in
// blocks one pixel larger a side, from the time each frame keeps the machine
// busy, judged a second of frames at a time. Frames that run over the budget
// coarsen the view; frames well within it refine it again, but only after as
// many judgements as the hold, which doubles each time a refined view soon had
// to be coarsened again, so the view does not keep changing.
class ViewScaler {
 public:
  // A budget of 0 never coarsens.
  void SetBudget(float milliseconds);
  // Takes the busy time of a finished frame; true when that changed coarser().
  bool Frame(float milliseconds);
  // Extra pixels a block side for the next frame: 0 or 1.
  int coarser() const { return coarser_; }
  // The median busy time of the frames last judged.
  float median() const { return median_; }

  static constexpr int kFramesJudged = 60;
  // A median above the budget coarsens, below budget * kWithin refines: the
  // coarser view costs a seventh to a third less at a phone's size.
  static constexpr float kWithin = 0.7f;
  // A coarsening within kSoon judgements of a refinement doubles the hold.
  static constexpr int kSoon = 8, kLongestHold = 64;

 private:
  float budget_ = 0;
  std::vector<float> frames_;  // since the last judgement
  int coarser_ = 0;
  float median_ = 0;
  int judged_ = kSoon + 1;  // judgements since the last change (none yet: long ago)
  int hold_ = 1;    // judgements a coarsened view keeps before it may refine
};

}  // namespace platform::render
