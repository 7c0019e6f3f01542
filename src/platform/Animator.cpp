/*
 * Runs a state machine on a clock of its own. Each Step takes at most one trigger transition, then
 * spends the given seconds moving through the current state and its successors, firing events on
 * the way, and finally writes the pose and calls the curve. Enter is the one place where the
 * current state changes; it resets the time and counts a generation, by which FireEvents notices
 * that an event's call moved the animator.
 */
#include "platform/Animator.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/GameObject.hpp"
#include "platform/Time.hpp"

namespace platform {

namespace {

float Ease(float t) { return t * t * (3 - 2 * t); }

}  // namespace

void Animator::AddState(AnimatorState state) {
  states_.push_back(std::move(state));
  // FireEvents walks the list from front to back, so this order makes events of one step fire by
  // time.
  std::sort(states_.back().events.begin(), states_.back().events.end(),
            [](const AnimatorEvent& a, const AnimatorEvent& b) { return a.time < b.time; });
  std::sort(states_.back().keys.begin(), states_.back().keys.end(),
            [](const AnimatorKey& a, const AnimatorKey& b) { return a.time < b.time; });
  if (states_.size() == 1) Enter(0);
}

void Animator::AddTransition(const std::string& from, const std::string& trigger, const std::string& to) {
  transitions_.push_back({from, trigger, to});
}

// Triggers form a set: setting one twice before it is taken still gives a single transition.
void Animator::SetTrigger(const std::string& trigger) { triggers_.insert(trigger); }
void Animator::ResetTrigger(const std::string& trigger) { triggers_.erase(trigger); }

const AnimatorState* Animator::FindState(const std::string& name) const {
  for (const AnimatorState& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

bool Animator::Play(const std::string& state) {
  for (std::size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == state) {
      Enter(i);
      return true;
    }
  return false;
}

const std::string& Animator::currentStateName() const {
  static const std::string none;
  return states_.empty() ? none : states_[current_].name;
}

void Animator::Enter(std::size_t index) {
  current_ = index;
  time_ = 0;
  entered_ = true;
  // Counted even when the same state is entered again, which the index alone would not show.
  ++generation_;
}

void Animator::Update() { Step(unscaledTime ? Time::unscaledDeltaTime : Time::deltaTime); }

void Animator::Step(float seconds) {
  if (states_.empty()) return;
  // one trigger transition per step: the current state's own first, then any-state ones
  const std::string& name = states_[current_].name;
  const Transition* taken = nullptr;
  // A transition whose target state does not exist is passed over, and its trigger stays set.
  for (int pass = 0; pass < 2 && !taken; ++pass)
    for (const Transition& t : transitions_)
      if ((pass == 0 ? t.from == name : t.from.empty()) && triggers_.count(t.trigger) && FindState(t.to)) {
        taken = &t;
        break;
      }
  if (taken) {
    triggers_.erase(taken->trigger);
    Play(taken->to);
  }

  float left = std::max(seconds, 0.0f);
  // Time left over is carried into the next state: a loop of 1 s at 0.9 s, stepped by 0.3 s, ends
  // at 0.2 s. The limit of 64 rounds keeps very short states from holding up the frame.
  for (int guard = 0; guard < 64; ++guard) {
    const AnimatorState& state = states_[current_];
    // The start of the interval is excluded, so a freshly entered state starts from minus
    // infinity; otherwise its events at time 0 would never fire.
    const float from = entered_ ? -std::numeric_limits<float>::infinity() : time_;
    entered_ = false;
    const bool ends = state.duration > 0 && (state.loop || !state.next.empty());
    const float room = ends ? state.duration - time_ : std::numeric_limits<float>::infinity();
    const float advance = std::min(left, room);
    time_ += advance;
    left -= advance;
    // The pose and curve are skipped too, and the rest of the step's seconds is dropped.
    if (!FireEvents(from, time_)) return;  // an event moved the animator elsewhere
    if (!ends || time_ < state.duration) break;
    if (state.loop) {
      Enter(current_);
    } else if (!Play(state.next)) {
      // With no such next state, the animator holds the end of this one.
      time_ = state.duration;
      break;
    }
    if (left <= 0) {
      // the next state's entry events are due on the next step; its pose shows now
      break;
    }
  }
  ApplyKeys();
  const AnimatorState& state = states_[current_];
  if (state.curve)
    state.curve(state.duration > 0 ? Ease(std::clamp(time_ / state.duration, 0.0f, 1.0f)) : 1.0f);
}

bool Animator::FireEvents(float from, float to) {
  const std::uint64_t generation = generation_;
  const std::size_t state = current_;
  for (std::size_t i = 0; i < states_[state].events.size(); ++i) {
    const AnimatorEvent& e = states_[state].events[i];
    if (e.time > from && e.time <= to && e.call) {
      e.call();
      // Checked after each call, since the call may have played a state, destroyed this component
      // or disabled it.
      if (generation != generation_ || destroyed() || !enabled()) return false;
    }
  }
  return true;
}

void Animator::ApplyKeys() const {
  const AnimatorState& state = states_[current_];
  if (state.keys.empty()) return;
  const auto& keys = state.keys;
  // The last key stands unless the loop finds a key that time has not passed.
  AnimatorKey pose = keys.back();
  if (time_ <= keys.front().time) {
    pose = keys.front();
  } else {
    for (std::size_t i = 1; i < keys.size(); ++i) {
      if (time_ > keys[i].time) continue;
      const float span = keys[i].time - keys[i - 1].time;
      const float t = span > 0 ? Ease((time_ - keys[i - 1].time) / span) : 1.0f;
      pose.position = glm::mix(keys[i - 1].position, keys[i].position, t);
      pose.eulerAngles = glm::mix(keys[i - 1].eulerAngles, keys[i].eulerAngles, t);
      break;
    }
  }
  transform().localPosition = pose.position;
  transform().SetLocalEulerAngles(pose.eulerAngles);
}

}  // namespace platform
