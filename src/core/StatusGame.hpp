/*
 * Numbers the game states and gives each a constant name. ToString has no default case, so a
 * compiler can warn when a new state lacks one; a number outside the enum, which a cast can
 * produce, gives "unknown".
 */
#pragma once
#include <string_view>

// The game status in Modules::statusGame; it gates what every component does.
enum class StatusGame {
  menu = 0,
  start = 1,
  play = 2,
  pause = 3,
  flyScene = 4,
  over = 5,
  bonusEffect = 6,
  stop = 7,
};

constexpr std::string_view ToString(StatusGame status) {
  switch (status) {
    case StatusGame::menu:
      return "menu";
    case StatusGame::start:
      return "start";
    case StatusGame::play:
      return "play";
    case StatusGame::pause:
      return "pause";
    case StatusGame::flyScene:
      return "flyScene";
    case StatusGame::over:
      return "over";
    case StatusGame::bonusEffect:
      return "bonusEffect";
    case StatusGame::stop:
      return "stop";
  }
  return "unknown";
}
