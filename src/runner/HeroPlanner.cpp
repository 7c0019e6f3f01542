/*
 * Searches depth first, one simulated frame per level, for actions that keep the hero model alive
 * up to the horizon. Each level runs Step on a copy of the state and recurses, so backing out only
 * pops the path. States with no way through are remembered by a rounded key and not tried again,
 * and the node count in the shared plan bounds the work.
 */
#include "runner/HeroPlanner.hpp"

#include <cmath>
#include <cstdint>
#include <unordered_set>

namespace hero_model {

namespace {

std::uint64_t Mix(std::uint64_t h, std::int64_t v) {
  h ^= static_cast<std::uint64_t>(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  return h;
}

// Nearly equal values share a key: with unit 0.05, 1.01 and 1.02 both give 20.
std::int64_t Q(float value, float unit) { return static_cast<std::int64_t>(std::lround(value / unit)); }

std::uint64_t Key(const State& s, int gap) {
  std::uint64_t h = static_cast<std::uint64_t>(s.frame);
  h = Mix(h, Q(s.x, 0.05f));
  h = Mix(h, Q(s.y, 0.05f));
  h = Mix(h, Q(s.vy, 0.5f));
  h = Mix(h, static_cast<int>(s.v));
  h = Mix(h, Q(s.tb, 0.01f));
  h = Mix(h, Q(s.holdT, 1.0f / 120));
  h = Mix(h, Q(s.rollClip, 1.0f / 40));
  h = Mix(h, s.laneNew * 4 + s.laneOld);
  h = Mix(h, (s.moving ? 1 : 0) | (s.canJump ? 2 : 0) | (s.rolling ? 4 : 0) | (s.lifted ? 8 : 0) |
                 (s.carried ? 16 : 0));
  h = Mix(h, Q(s.holdTime, 1.0f / 120));
  h = Mix(h, Q(s.time, 0.001f));
  h = Mix(h, static_cast<int>(s.buffered));
  // Waits beyond the gap allow the same swipes: with a gap of 6, 6 and 40 count as one.
  h = Mix(h, std::min(s.sinceSwipe, gap));
  h = Mix(h, Q(s.pending, 0.001f));
  return h;
}

class Searcher {
 public:
  Searcher(const World& world, const PlanOptions& options, Plan& plan)
      : world_(world), options_(options), plan_(plan) {}

  bool Run(const State& state, int depth) {
    if (depth >= options_.horizon) return true;
    if (plan_.nodes >= options_.maxNodes) return false;
    const std::uint64_t key = Key(state, options_.minSwipeGap);
    if (failed_.count(key)) return false;
    const bool forced = depth < static_cast<int>(options_.forced.size());
    Action choices[5];
    int count = 0;
    if (forced) {
      // A forced action skips the gap and Accepts checks; Step buffers it if refused.
      choices[count++] = options_.forced[static_cast<std::size_t>(depth)];
    } else {
      const bool waitLast = options_.actFirst && depth == static_cast<int>(options_.forced.size());
      if (!waitLast) choices[count++] = Action::none;
      // Step zeroes sinceSwipe on the swipe's own frame, hence the minus one: with a gap of 6, a
      // swipe at depth 10 leaves 5 at depth 16, the next one allowed.
      if (state.sinceSwipe >= options_.minSwipeGap - 1 && depth % options_.decisionEvery == 0) {
        const Params& p = world_.params();
        // a lane change toward the middle first, then the jump and the roll
        const Action sides[2] = {state.laneOld > 0 ? Action::left : Action::right,
                                 state.laneOld > 0 ? Action::right : Action::left};
        for (Action side : sides) {
          const int lane = state.laneOld + (side == Action::left ? -1 : 1);
          if ((options_.allowEdge || (lane >= -1 && lane <= 1)) && Accepts(state, side, p))
            choices[count++] = side;
        }
        // A roll started in the air sets canJump, so Accepts alone would let a jump start there.
        if (state.v == State::Vertical::ground && Accepts(state, Action::up, p))
          choices[count++] = Action::up;
        if (Accepts(state, Action::down, p)) choices[count++] = Action::down;
      }
      if (waitLast) choices[count++] = Action::none;
    }
    for (int i = 0; i < count; ++i) {
      if (plan_.nodes >= options_.maxNodes) return false;
      State next = state;
      ++plan_.nodes;
      const StepResult r = Step(next, choices[i], world_, options_.margin, FrameSeconds(depth));
      path_.push_back(choices[i]);
      // Only a strictly deeper path replaces the kept one. A fatal frame counts too, with its
      // action.
      if (depth + 1 > plan_.deepest) {
        plan_.deepest = depth + 1;
        plan_.blocker = r.alive ? -1 : r.blocker;
        plan_.deepestState = next;
        deepestPath_ = path_;
      }
      if (!r.alive) {
        path_.pop_back();
        continue;
      }
      // On success the path stays unpopped, as Search takes the plan from it.
      if (Run(next, depth + 1)) return true;
      path_.pop_back();
    }
    // Running out of nodes does not prove a dead end, so such a state is not recorded.
    if (plan_.nodes < options_.maxNodes) failed_.insert(key);
    return false;
  }

  std::vector<Action> path_;
  std::vector<Action> deepestPath_;

 private:
  // 0 makes Step use the params' frame time.
  float FrameSeconds(int depth) const {
    const auto d = static_cast<std::size_t>(depth);
    return d < options_.frameSeconds.size() ? options_.frameSeconds[d] : 0;
  }

  const World& world_;
  const PlanOptions& options_;
  Plan& plan_;
  std::unordered_set<std::uint64_t> failed_;
};

}  // namespace

Plan Search(const World& world, const State& start, const PlanOptions& options) {
  Plan plan;
  plan.deepestState = start;
  Searcher searcher(world, options, plan);
  plan.found = searcher.Run(start, 0);
  plan.actions = plan.found ? std::move(searcher.path_) : std::move(searcher.deepestPath_);
  return plan;
}

}  // namespace hero_model
