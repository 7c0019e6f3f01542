/*
 * Carries out purchases on the counters kept in Modules. A purchase finds its counter by code,
 * checks the limit and the coins, takes the price through Pay, raises the counter by one and saves
 * it. The lookup and save switches are keyed by the same codes, so a new code has to be added to
 * each of them.
 */
#include "meta/ShopRules.hpp"

#include <algorithm>
#include <cmath>

#include "core/Modules.hpp"
#include "core/SaveLoadData.hpp"

// Level 0 costs 250 x 2 = 500 and level 1 costs 1000. Level 9 reaches 250 x 1024 = 256000, which
// is maxCost, and the price stays there for higher levels.
int ShopRules::UpgradePrice(int level) {
  // past the cap the doubling is not worked out (a level from a faulty save could overflow it)
  const int exponent = std::clamp(level + 1, 0, 30);
  // The cap is applied while the value is still a float: 250 x 2^30 would not fit an int.
  return static_cast<int>(std::min(std::ldexp(250.0f, exponent), maxCost));
}

int* ShopRules::UpgradeLevel(int codeUpgrade) {
  switch (codeUpgrade) {
    case 0:
      return &Modules::levelUpgradeRocket;
    case 1:
      return &Modules::levelUpgradePower;
    case 2:
      return &Modules::levelUpgradeMagnet;
    case 3:
      return &Modules::levelUpgradeXPoint;
    case 4:
      return &Modules::levelUpgradeCable;
    case 5:
      return &Modules::levelUpgradeSkis;
    default:
      return nullptr;
  }
}

void ShopRules::SaveUpgradeLevel(int codeUpgrade) {
  switch (codeUpgrade) {
    case 0:
      Modules::SaveLevelRocket();
      break;
    case 1:
      Modules::SaveLevelPower();
      break;
    case 2:
      Modules::SaveLevelMagnet();
      break;
    case 3:
      Modules::SaveLevelXPoint();
      break;
    case 4:
      Modules::SaveLevelCable();
      break;
    case 5:
      Modules::SaveLevelSkis();
      break;
    default:
      break;
  }
}

int* ShopRules::ItemStock(int codeItem) {
  switch (codeItem) {
    case itemHoverboard:
      return &Modules::totalSkis;
    case itemHeadStart:
      return &Modules::totalHeadStart;
    case itemScoreBooster:
      return &Modules::totalScoreBooster;
    default:
      return nullptr;
  }
}

int ShopRules::ItemLimit(int codeItem) {
  switch (codeItem) {
    case itemHoverboard:
      return Modules::maxHoverboard;
    case itemHeadStart:
      return Modules::maxHeadstart;
    case itemScoreBooster:
      return Modules::maxScorebooster;
    default:
      return 0;
  }
}

void ShopRules::SaveItemStock(int codeItem) {
  switch (codeItem) {
    case itemHoverboard:
      Modules::SaveSkis();
      break;
    case itemHeadStart:
      Modules::SaveHeadStart();
      break;
    case itemScoreBooster:
      Modules::SaveScoreBooster();
      break;
    default:
      break;
  }
}

// A negative price is refused because subtracting it would add coins.
bool ShopRules::Pay(int price) {
  if (price < 0 || price > Modules::totalCoin) return false;
  Modules::totalCoin -= price;
  Modules::SaveCoin();
  return true;
}

void ShopRules::AddCapped(int& stock, int amount, int limit) {
  // With a stock of 8, an amount of 5 and a limit of 10 the result is 10. A stock already above
  // the limit is brought down to it.
  stock = std::min(Modules::AddClamped(stock, amount), limit);
}

ShopAnswer ShopRules::BuyUpgrade(int codeUpgrade) {
  int* level = UpgradeLevel(codeUpgrade);
  if (!level) return ShopAnswer::unknown;
  if (*level >= Modules::maxLevelItem) return ShopAnswer::maximumLevel;
  // Kept in a named variable so that it lives until the return, across both the coin save and the
  // level save.
  const auto saves = SaveLoadData::SaveTogether();
  // The price comes from the level before it is raised.
  if (!Pay(UpgradePrice(*level))) return ShopAnswer::notEnoughCoin;
  *level += 1;
  SaveUpgradeLevel(codeUpgrade);
  return ShopAnswer::bought;
}

ShopAnswer ShopRules::BuyItem(int codeItem, int price) {
  int* stock = ItemStock(codeItem);
  // The chest box has no stock counter, so a null here does not yet mean an unknown code.
  if (!stock && codeItem != itemChestBox) return ShopAnswer::unknown;
  // Coins are checked before the limit, the reverse of BuyUpgrade: a full stock with too few coins
  // answers notEnoughCoin.
  if (price > Modules::totalCoin) return ShopAnswer::notEnoughCoin;
  if (stock && *stock >= ItemLimit(codeItem)) return ShopAnswer::maximumNumber;
  const auto saves = SaveLoadData::SaveTogether();
  if (!Pay(price)) return ShopAnswer::notEnoughCoin;
  if (stock) {
    *stock += 1;
    SaveItemStock(codeItem);
  }
  return ShopAnswer::bought;
}
