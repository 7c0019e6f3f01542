#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/Math.hpp"

namespace platform {
class DataFile;
}

// What coins buy and what is given away (data/characters/shop.json): the prices of the single-use
// items, the price, description and badge of every character and board, the box prizes' ranges and
// the free rewards' waits.
struct ShopData {
  // A character or board on sale: its code, price in coins, description index and badge ("" none).
  struct Good {
    std::string code;
    int cost = 10000;
    int note = 0;
    std::string badge;
  };
  // Prices of the single-use items by shop code (2 hoverboard, 3 chest box, 4 head start, 5 score booster).
  int priceHoverboard = 2000, priceChestBox = 1500, priceHeadStart = 2000, priceScoreBooster = 3000;
  std::vector<Good> characters, boards;
  // Amount ranges of the box prizes: coins, keys, hoverboards, head starts, score boosters.
  platform::Vector2 prizeRanges[5] = {{200, 1500}, {1, 3}, {1, 3}, {1, 2}, {1, 2}};
  // Seconds between two free rewards of each dialog, and the length of the rewarded house card.
  int cooldownKeys = 300, cooldownBoards = 300;
  int rewardSeconds = 5;

  // The price of single-use item `codeItem`; 0 for another code.
  int ItemPrice(int codeItem) const;
  // The entry of `code`, or null.
  static const Good* Find(const std::vector<Good>& goods, const std::string& code);

  // Every fault is appended to the file's errors as "file: field: what is wrong"; the result is
  // empty when there is any.
  static std::optional<ShopData> Read(const platform::DataFile& file);
  static std::optional<ShopData> Load(const std::filesystem::path& file, std::vector<std::string>& errors);
};
