#pragma once
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/Component.hpp"
#include "runner/HeroModel.hpp"

class HeroController;

// Plays the game as a player would: it looks at the track ahead, decides on
// what it saw at least `reactionTime` ago, and hands its swipes and the board's
// double tap to platform::Input, so they reach the hero through the main page's
// gestures like a player's keys. Between runs it taps the main page: back to
// the menu after a game over, then to play. It exists before the main page, so
// the page reads its input in the frame it was made.
class Autopilot : public platform::Component {
 public:
  float reactionTime = 0.15f;   // seconds between seeing and swiping
  float margin = 0.35f;         // the boxes grow by this in its plans
  float horizon = 2.5f;         // seconds planned ahead
  int maxNodes = 60000;         // frames simulated per plan at most
  int frameNodes = 20000;       // frames simulated by all the plans of one frame at most
  float swipeGap = 0.1f;        // seconds between two swipes at least
  float slack = 0.05f;          // seconds a swipe comes before the last moment it could
  float waitAfterGameOver = 1;  // seconds before the tap that goes back to the menu
  float waitInMenu = 0.5f;      // seconds before the tap that starts a run
  float pickupReachFrom = 8;    // pickups steered toward lie this far ahead at least
  float pickupReachTo = 60;     // and at most
  int swipes = 0;               // swipes made
  int boards = 0;               // boards ridden
  int nodesMost = 0;            // the most frames simulated in one frame's plans
  int framesOverBudget = 0;     // frames whose plans ran out of the frame's budget
  double secondsThinking = 0;   // wall time spent looking and planning (for benchmarks to leave out)

  void Update() override;
  void LateUpdate() override;

 private:
  struct Snapshot {
    std::int64_t frame = 0;
    double time = 0;  // Time::time when it was seen
    hero_model::State hero;
    hero_model::Params params;
    std::vector<hero_model::Box> boxes;
    std::vector<float> rollCuts;  // seconds from when it was seen until a timer ends a roll
  };

  void Drive(HeroController& hero);
  void Swipe(hero_model::Action action);
  // The lane change toward the pickup worth taking ahead: a power-up before a coin, the nearest first.
  hero_model::Action TowardPickup(const HeroController& hero) const;
  Snapshot Look(const HeroController& hero) const;

  std::deque<Snapshot> seen_;             // newest last
  std::vector<hero_model::Action> plan_;  // the last plan found, one action a frame from planFrom_
  std::int64_t planFrom_ = 0;
  std::deque<std::pair<std::int64_t, hero_model::Action>> made_;  // swipes made, by frame
  std::deque<std::pair<std::int64_t, float>> frameTimes_;         // the length of each recent frame
  float frameSeconds_ = 1.0f / 60.0f;
  std::int64_t frame_ = 0;
  std::int64_t lastSwipe_ = -1000;
  double waitingSince_ = -1;  // between runs, since when it waits to tap
  double stalledSince_ = -1;
};
