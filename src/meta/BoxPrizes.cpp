/*
 * Handles a mystery-box prize in two separate steps: Draw picks a kind and an amount and leaves
 * the player's totals alone, and Pay adds the amount to the total of that kind and saves it at
 * once.
 */
#include "meta/BoxPrizes.hpp"

#include <algorithm>

#include "core/Modules.hpp"
#include "meta/ShopRules.hpp"
#include "platform/Random.hpp"

int BoxPrizes::KindOf(int roll) {
  if (roll < 40) return 0;
  if (roll < 60) return 1;
  if (roll < 75) return 2;
  if (roll < 90) return 3;
  return 4;
}

BoxPrize BoxPrizes::Draw(const platform::Vector2 (&ranges)[5]) {
  BoxPrize prize;
  prize.kind = KindOf(platform::Random::Range(0, 100));
  // The kind is the index, so the caller's five ranges must stand in kind order.
  const platform::Vector2 range = ranges[prize.kind];
  prize.amount = platform::Random::RoundToInt(platform::Random::Range(range.x, range.y));
  return prize;
}

void BoxPrizes::Pay(BoxPrize& prize) {
  switch (prize.kind) {
    case 0:
      // Small amounts rise to 100 first, then round to a hundred: 40 pays 100, 260 pays 300, and
      // 250 pays 200 because 2.5 ties to even.
      prize.amount =
          platform::Random::RoundToInt(static_cast<float>(std::max(prize.amount, 100)) / 100) * 100;
      Modules::totalCoin = Modules::AddClamped(Modules::totalCoin, prize.amount);
      Modules::SaveCoin();
      break;
    case 1:
      Modules::totalKey = Modules::AddClamped(Modules::totalKey, prize.amount);
      Modules::SaveKey();
      break;
    case 2:
      ShopRules::AddCapped(Modules::totalSkis, prize.amount, Modules::maxHoverboard);
      Modules::SaveSkis();
      break;
    case 3:
      ShopRules::AddCapped(Modules::totalHeadStart, prize.amount, Modules::maxHeadstart);
      Modules::SaveHeadStart();
      break;
    case 4:
      ShopRules::AddCapped(Modules::totalScoreBooster, prize.amount, Modules::maxScorebooster);
      Modules::SaveScoreBooster();
      break;
    default:
      break;
  }
}
