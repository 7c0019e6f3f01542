#pragma once
#include "platform/Math.hpp"

// One prize of a mystery box: its kind (0 coins, 1 keys, 2 hoverboards, 3 head starts, 4 score
// boosters) and the amount paid.
struct BoxPrize {
  int kind = 0;
  int amount = 0;
};

// The draw and payment of mystery-box prizes.
class BoxPrizes {
 public:
  // The kind a roll of 0..99 gives: 40 % coins, 20 % keys, 15 % hoverboards, 15 % head starts, 10 % boosters.
  static int KindOf(int roll);
  // A kind drawn with the game's random numbers and an amount from its range, rounded to the nearest whole
  // number (ties to even).
  static BoxPrize Draw(const platform::Vector2 (&ranges)[5]);
  // Pays `prize` and saves it: coins at least 100, in whole hundreds; stocks capped at their limits;
  // totals never wrap. The amount becomes what the player is told.
  static void Pay(BoxPrize& prize);
};
