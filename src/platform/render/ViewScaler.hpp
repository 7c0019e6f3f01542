#pragma once
#include <array>
#include <vector>

namespace platform::render {

// Decides the side, in screen pixels, of the blocks the 3D view is drawn in,
// from the time each frame keeps the machine busy, judged a second of frames
// at a time. Frames that run over the budget make the blocks a pixel larger,
// up to the coarsest side; frames with room for a finer view make them a pixel
// smaller, down to the screen's own pixels.
//
// Whether a finer view has room is foreseen from what that step cost when it
// was taken either way (how much longer the finer view's frames were, the most
// seen), a guess until then or once the last change was a minute ago, and it must fit the budget with
// some to spare. A finer view that soon ran over the budget all the same is
// held back longer each time, so the view does not keep changing.
class ViewScaler {
 public:
  ViewScaler() { cost_.fill(kGuessedCost); }
  // The sides the blocks may take: 1 to `coarsest`, starting at `start`. The
  // same range again changes nothing; another one starts afresh.
  void SetRange(int start, int coarsest);
  // A budget of 0 keeps the view at its start.
  void SetBudget(float milliseconds);
  // Takes the busy time of a finished frame; true when that changed scale().
  bool Frame(float milliseconds);
  // The side of the blocks for the next frame.
  int scale() const { return scale_; }
  // The median busy time of the frames last judged.
  float median() const { return median_; }

  static constexpr int kFramesJudged = 60;
  static constexpr int kFinest = 1, kCoarsest = 8;
  // A finer view is taken when its frames are foreseen to take at most this
  // share of the budget.
  static constexpr float kRoom = 0.85f;
  // How much longer a finer view's frames are guessed to be before it is tried.
  static constexpr float kGuessedCost = 1.4f;
  // A coarsening within kSoon judgements of a refinement doubles the hold.
  static constexpr int kSoon = 8, kLongestHold = 64;

 private:
  void Change(int to);

  float budget_ = 0;
  std::vector<float> frames_;  // since the last judgement
  int start_ = 1, coarsest_ = 1, scale_ = 1;
  float median_ = 0;
  // cost_[s]: the frames at side s - 1 over those at side s, the most measured.
  std::array<float, kCoarsest + 1> cost_;
  int from_ = 0;            // the side before the last change, until the first judgement after it
  float fromMedian_ = 0;    // the median that made it
  bool refined_ = false;    // the last change made the view finer
  int judged_ = kSoon + 1;  // judgements since the last change (none yet: long ago)
  int hold_ = 1;            // judgements a coarsened view keeps before it may refine
};

}  // namespace platform::render
