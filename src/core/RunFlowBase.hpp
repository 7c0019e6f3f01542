#pragma once
#include "platform/Component.hpp"
#include "platform/Math.hpp"
#include "platform/Ref.hpp"

// What the subsystems below the run flow call of it: the main page its reset,
// the hero the game over and the clearing of the way. The run flow derives
// from this and the main scene holds it. Instance() is the one created last,
// or null in a scene without a run flow.
class RunFlowBase : public platform::Component {
 public:
  RunFlowBase();
  static RunFlowBase* Instance();

  // Puts the per-run state back before every run and on every return to the menu.
  virtual void ResetGame() = 0;
  // Books the run and opens the next page.
  virtual void HandleGameOver() = 0;
  // Resets and hides every barrier and pickup whose collider lies in the sphere.
  virtual void ClearWayAround(const platform::Vector3& center, float radius) = 0;
  // Hides the high coin rows and their power-ups.
  virtual void ResetHighItems() = 0;

 private:
  static inline platform::Ref<RunFlowBase> instance_;
};
