#pragma once
#include <vector>

#include "runner/HeroModel.hpp"

// A search for swipes that carry the hero model through the boxes ahead.
namespace hero_model {

struct PlanOptions {
  int horizon = 120;                // frames to survive
  int minSwipeGap = 6;              // frames between two swipes (a hand swipes about ten times a second)
  int decisionEvery = 1;            // swipes only on every n-th frame of the search
  int maxNodes = 200000;            // frames simulated before the search gives up
  float margin = 0;                 // boxes are inflated by this for the contact test
  bool allowEdge = false;           // swipes toward lane ±2
  bool actFirst = false;            // on the first frame after the forced ones, a swipe before doing nothing
  std::vector<Action> forced;       // the swipes of the first frames, already made
  std::vector<float> frameSeconds;  // the length of the first frames, where known (then the world's)
};

struct Plan {
  bool found = false;
  std::vector<Action>
      actions;       // one per frame from the start, forced ones first (not found: the furthest path)
  int deepest = 0;   // the furthest frame any path reached
  int blocker = -1;  // the box that ended the furthest path (-1: none or the ground gave way)
  State deepestState;
  int nodes = 0;
};

// Depth first, doing nothing where nothing is needed: the first plan found
// makes each swipe as late as it can (but for the first one with `actFirst`).
Plan Search(const World& world, const State& start, const PlanOptions& options);

}  // namespace hero_model
