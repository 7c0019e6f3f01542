#pragma once

// What a purchase answered.
enum class ShopAnswer { bought, notEnoughCoin, maximumNumber, maximumLevel, unknown };

// The shop's rules over the shared balances, stocks and levels: every change is saved at once, and
// a purchase that is refused changes nothing.
class ShopRules {
 public:
  // Single-use item codes.
  static constexpr int itemHoverboard = 2, itemChestBox = 3, itemHeadStart = 4, itemScoreBooster = 5;
  static constexpr int upgradeCount = 6;  // codes 0 jetpack .. 5 hoverboard
  static constexpr float maxCost = 256000;

  // The price of the level after `level`: 250 x 2^(level+1), at most maxCost.
  static int UpgradePrice(int level);
  // The level counter of upgrade code 0..5, or null.
  static int* UpgradeLevel(int codeUpgrade);
  // The stock counter of a single-use code and its limit; null (and 0) for the chest box.
  static int* ItemStock(int codeItem);
  static int ItemLimit(int codeItem);

  // The next level of an upgrade: "Maximum level" at the top whatever the balance, else "Not
  // enough coin" when the price is above the coins.
  static ShopAnswer BuyUpgrade(int codeUpgrade);
  // One single-use item at `price`. The chest box only takes the coins: the caller opens it.
  static ShopAnswer BuyItem(int codeItem, int price);
  // Takes `price` coins and saves them; false, with nothing changed, when the coins are fewer.
  static bool Pay(int price);
  // Adds to a stock, capped at `limit` (and never wrapping); the caller saves.
  static void AddCapped(int& stock, int amount, int limit);

 private:
  static void SaveUpgradeLevel(int codeUpgrade);
  static void SaveItemStock(int codeItem);
};
