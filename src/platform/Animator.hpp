#pragma once
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/Component.hpp"
#include "platform/Math.hpp"

namespace platform {

// A pose of the animated object's local transform at a time of its state.
struct AnimatorKey {
  float time = 0;
  Vector3 position{0, 0, 0};
  Vector3 eulerAngles{0, 0, 0};
};

// A call made when the state's time passes `time` (0: on entering the state).
struct AnimatorEvent {
  float time = 0;
  std::function<void()> call;
};

// One state of an Animator. A state without keys leaves the transform alone.
struct AnimatorState {
  std::string name;
  float duration = 0;             // seconds; 0 holds the state until a trigger leaves it
  bool loop = false;              // restart after `duration` (events fire again)
  std::string next;               // entered when `duration` has run out (not looping); "" stays
  std::vector<AnimatorKey> keys;  // eased between neighbours, held before the first and after the last
  std::vector<AnimatorEvent> events;
  // Called after every step with the eased share of `duration` gone (0 to 1;
  // 1 for a state without a duration): fades, scales and colours follow it.
  std::function<void(float)> curve;
};

// A small state machine for UI and camera objects: named states with durations,
// transform keys and events; named triggers that move between states. A trigger
// stays set until a transition takes it (or ResetTrigger clears it). Runs in
// Update, in scaled time unless `unscaledTime`; a disabled animator neither
// advances nor takes triggers, and leaves the transform to others.
class Animator : public Component {
 public:
  bool unscaledTime = false;

  // The first state added is the one the animator starts in.
  void AddState(AnimatorState state);
  // `trigger` moves from state `from` to state `to`; `from` "" means from any state.
  void AddTransition(const std::string& from, const std::string& trigger, const std::string& to);

  void SetTrigger(const std::string& trigger);
  void ResetTrigger(const std::string& trigger);
  bool GetTrigger(const std::string& trigger) const { return triggers_.count(trigger) != 0; }
  // Enters `state` at once (time 0); false when there is no such state.
  bool Play(const std::string& state);

  // The current state's name ("" when the animator has no state).
  const std::string& currentStateName() const;
  bool IsInState(const std::string& state) const { return currentStateName() == state; }
  float stateTime() const { return time_; }
  const AnimatorState* FindState(const std::string& name) const;

  void Update() override;
  // Advances by `seconds` now (Update calls it with the frame time).
  void Step(float seconds);

 private:
  struct Transition {
    std::string from, trigger, to;
  };
  void Enter(std::size_t index);
  // False when an event left the state (or disabled the animator) on the way.
  bool FireEvents(float from, float to);
  void ApplyKeys() const;

  std::vector<AnimatorState> states_;
  std::vector<Transition> transitions_;
  std::set<std::string> triggers_;
  std::size_t current_ = 0;
  float time_ = 0;
  bool entered_ = false;          // the entry events of the current state are still due
  std::uint64_t generation_ = 0;  // counts state entries
};

}  // namespace platform
