/*
 * Checks the shop's prices, its refusals and what a purchase changes. ShopRules works directly on
 * the static coins, levels and stocks in Modules, so each case sets these, buys, and compares both
 * the answer and the values left. Upgrades and single-use items follow different rules: a level
 * has a computed price, an item takes its price from the caller.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "core/Modules.hpp"
#include "core/TypeItems.hpp"
#include "meta/ShopRules.hpp"
#include "unit/core/ModulesFixture.hpp"

namespace {

using ShopRulesTest = ModulesTest;

TEST_F(ShopRulesTest, UpgradePricesDoubleFrom500UpTo256000) {
  // The price is 500 times two to the power of the level. Level 9 gives 500 * 512 = 256000, and
  // from there the cap holds.
  const int expected[] = {500, 1000, 2000, 4000, 8000, 16000, 32000, 64000, 128000, 256000, 256000};
  int allLevels = 0;
  for (int level = 0; level <= 10; ++level) {
    EXPECT_EQ(ShopRules::UpgradePrice(level), expected[level]) << "level " << level;
    // Level 10 is the top and has nothing left to buy, so only levels 0 to 9 are added: 500 * 1023
    // = 511500.
    if (level < 10) allLevels += ShopRules::UpgradePrice(level);
  }
  EXPECT_EQ(allLevels, 511500);
  EXPECT_EQ(ShopRules::UpgradePrice(1000), 256000) << "a level past the top keeps the cap";
  EXPECT_EQ(ShopRules::UpgradePrice(-5), 250);
}

TEST_F(ShopRulesTest, AnUpgradeIsRefusedAtTheTopWhateverTheCoinsAndWithTooFewCoinsBelowIt) {
  struct Case {
    const char* what;
    int level, coins;
    ShopAnswer answer;
    int levelAfter, coinsAfter;
  };
  // The level is tested before the coins, so even 100 coins at the top give maximumLevel. At level
  // 3 the price is 4000, one more than the 3999 held, and at level 9 300000 - 256000 leaves 44000.
  const Case cases[] = {
      {"exactly the price", 0, 500, ShopAnswer::bought, 1, 0},
      {"one coin short", 3, 3999, ShopAnswer::notEnoughCoin, 3, 3999},
      {"the last level", 9, 300000, ShopAnswer::bought, 10, 44000},
      {"at the top, rich", 10, 300000, ShopAnswer::maximumLevel, 10, 300000},
      {"at the top, poor", 10, 100, ShopAnswer::maximumLevel, 10, 100},
  };
  for (const Case& c : cases) {
    Modules::levelUpgradeRocket = c.level;
    Modules::totalCoin = c.coins;
    EXPECT_EQ(ShopRules::BuyUpgrade(0), c.answer) << c.what;
    EXPECT_EQ(Modules::levelUpgradeRocket, c.levelAfter) << c.what;
    EXPECT_EQ(Modules::totalCoin, c.coinsAfter) << c.what;
  }
  // The fields are cleared so that the values must come from the save. The last purchase was the
  // third case, and the two refusals after it have not altered what it saved.
  Modules::levelUpgradeRocket = Modules::totalCoin = 0;
  Modules::LoadDataSave();
  EXPECT_EQ(Modules::levelUpgradeRocket, 10) << "the level bought is saved";
  EXPECT_EQ(Modules::totalCoin, 44000);
  EXPECT_EQ(ShopRules::BuyUpgrade(6), ShopAnswer::unknown);
}

TEST_F(ShopRulesTest, EachLevelBoughtMakesItsPowerUpLastThreeSecondsLonger) {
  // Exactly enough for two levels, 500 + 1000, when the rocket starts at level 0. Two levels at
  // three seconds each add 6 to both x and y.
  Modules::totalCoin = 1500;
  const platform::Vector2 before = Modules::GetTimeItemUse(TypeItems::jetpack);
  ASSERT_EQ(ShopRules::BuyUpgrade(0), ShopAnswer::bought);
  ASSERT_EQ(ShopRules::BuyUpgrade(0), ShopAnswer::bought);
  const platform::Vector2 after = Modules::GetTimeItemUse(TypeItems::jetpack);
  EXPECT_FLOAT_EQ(after.x - before.x, 6);
  EXPECT_FLOAT_EQ(after.y - before.y, 6);
  EXPECT_EQ(Modules::GetTimeItemUse(TypeItems::magnet), Modules::timeUseMagnet) << "only the jetpack's level";
}

TEST_F(ShopRulesTest, SingleUseItemsStopAtTheirStockLimits) {
  struct Case {
    const char* what;
    int code, stock, coins, price;
    ShopAnswer answer;
    int stockAfter, coinsAfter;
  };
  // Here the coins are tested before the stock, the other way round from upgrades: with 10 coins
  // and a full stock the answer is notEnoughCoin. A refusal takes no coins.
  const Case cases[] = {
      {"a head start for exactly its price", 4, 2, 2500, 2500, ShopAnswer::bought, 3, 0},
      {"the tenth head start is the last", 4, 10, 9000, 2500, ShopAnswer::maximumNumber, 10, 9000},
      {"the seventh score booster is the last", 5, 7, 9000, 3000, ShopAnswer::maximumNumber, 7, 9000},
      {"coins are tested before the stock", 5, 7, 10, 3000, ShopAnswer::notEnoughCoin, 7, 10},
      {"a hoverboard", 2, 5, 2000, 1500, ShopAnswer::bought, 6, 500},
      {"the hoverboards' limit", 2, 9999, 2000, 1500, ShopAnswer::maximumNumber, 9999, 2000},
  };
  for (const Case& c : cases) {
    // The pointer leads to the live counter that BuyItem changes, so the same pointer serves to
    // set the stock and to read the result.
    int* stock = ShopRules::ItemStock(c.code);
    ASSERT_NE(stock, nullptr);
    *stock = c.stock;
    Modules::totalCoin = c.coins;
    EXPECT_EQ(ShopRules::BuyItem(c.code, c.price), c.answer) << c.what;
    EXPECT_EQ(*stock, c.stockAfter) << c.what;
    EXPECT_EQ(Modules::totalCoin, c.coinsAfter) << c.what;
  }
}

TEST_F(ShopRulesTest, AChestBoxTakesOnlyTheCoinsAndAddedStockNeverWraps) {
  Modules::totalCoin = 2000;
  Modules::totalMysteryBox = 0;
  EXPECT_EQ(ShopRules::BuyItem(ShopRules::itemChestBox, 2000), ShopAnswer::bought);
  EXPECT_EQ(Modules::totalCoin, 0);
  EXPECT_EQ(Modules::totalMysteryBox, 0) << "the box is opened at once, not stocked";
  EXPECT_EQ(ShopRules::BuyItem(ShopRules::itemChestBox, 1), ShopAnswer::notEnoughCoin);

  // The sum of 4,000,000,000 does not fit in an int, so the limit has to hold without the addition
  // overflowing.
  int stock = 2'000'000'000;
  ShopRules::AddCapped(stock, 2'000'000'000, INT_MAX);
  EXPECT_EQ(stock, INT_MAX);
  stock = 9;
  ShopRules::AddCapped(stock, 3, 10);
  EXPECT_EQ(stock, 10);
}

}  // namespace
