#pragma once
#include <cstdint>
#include <deque>
#include <vector>

#include "core/StatusGame.hpp"
#include "platform/Component.hpp"
#include "runner/HeroModel.hpp"

class HeroController;

// Plays the game as a player would: it looks at the track ahead, decides on
// what it saw at least `reactionTime` ago, and swipes through the hero's four
// swipe entry points (and the board's double tap). After a game over it taps
// the main page and starts the next run. While it plays the tutorial is
// skipped (gameGuide "NO" in memory; the saved flag stays the player's), so
// its runs meet the real track.
class Autopilot : public platform::Component {
 public:
  float reactionTime = 0.15f;   // seconds between seeing and swiping
  float margin = 0.35f;         // the boxes grow by this in its plans
  float horizon = 2.5f;         // seconds planned ahead
  int maxNodes = 60000;         // frames simulated per plan at most
  float swipeGap = 0.1f;        // seconds between two swipes at least
  float waitAfterGameOver = 1;  // seconds before the tap that goes back to the menu
  int swipes = 0;               // swipes made
  int boards = 0;               // boards ridden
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
  };

  void Drive(HeroController& hero);
  void Swipe(HeroController& hero, hero_model::Action action);
  Snapshot Look(const HeroController& hero) const;

  std::deque<Snapshot> seen_;                                     // newest last
  std::deque<std::pair<std::int64_t, hero_model::Action>> made_;  // swipes made, by frame
  std::deque<std::pair<std::int64_t, float>> frameTimes_;         // the length of each recent frame
  float frameSeconds_ = 1.0f / 60.0f;
  std::int64_t frame_ = 0;
  std::int64_t lastSwipe_ = -1000;
  StatusGame last_ = StatusGame::menu;
  double overSince_ = -1;
  double stalledSince_ = -1;
};
