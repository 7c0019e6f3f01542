#pragma once
#include <array>
#include <string>
#include <vector>

#include "core/StatusGame.hpp"
#include "core/TypeItems.hpp"
#include "platform/Component.hpp"
#include "platform/Ref.hpp"

// Keeps the tally of a session's runs for the headless summary: runs started,
// each death with its kind and the distance of its run, the best score, the
// items taken, the seconds each timed power-up was on, the highest multiplier and the scenes the track
// went through.
class RunRecorder : public platform::Component {
 public:
  static constexpr std::size_t kinds = static_cast<std::size_t>(TypeItems::endTunner) + 1;

  struct Death {
    int run = 0;
    std::string kind;  // the TypeFalling name, "caught" (by the chaser after a stumble) or "outOfWorld"
    double distance = 0;
  };

  int runs = 0;
  std::vector<Death> deaths;
  float scoreBest = 0;
  std::array<long long, kinds> taken{};  // by TypeItems value
  // Seconds of game time each timed power-up was on during the runs, by TypeItems value: the board,
  // sneakers, magnet, jetpack, multiplier and hover-bike (the kinds an upgrade lengthens).
  std::array<double, kinds> seconds{};
  static constexpr TypeItems timed[] = {TypeItems::hoverboard, TypeItems::sneaker, TypeItems::magnet,
                                        TypeItems::jetpack,    TypeItems::xpoint,  TypeItems::hoverbike};
  int xPointMax = 1;
  std::vector<int> scenes;  // the track's scene index at each change during the runs, the first scene first
  std::string hero, board;  // the character and board codes of the last run ("" before one)

  // The recorder of the session, if one records.
  static RunRecorder* Instance();
  // Counts an item taken, when a recorder records.
  static void Took(TypeItems kind);

  void Awake() override;
  void LateUpdate() override;

 private:
  StatusGame last_ = StatusGame::menu;
  double runStart_ = 0;
  static inline platform::Ref<RunRecorder> instance_;
};
