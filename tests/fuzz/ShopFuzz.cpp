/*
 * Throws arbitrary bytes at the shop reader and aborts if a shop it accepts breaks a rule: item
 * codes 2 to 5 cost more than zero, goods have three-character codes, and prize ranges neither
 * start below zero nor run backwards.
 */
#include <cstdlib>

#include "fuzz/FuzzInput.hpp"
#include "meta/ShopData.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> errors;
  if (const auto file = ParseInput(data, size, "shop.json", errors)) {
    const auto shop = ShopData::Read(*file);
    CheckVerdict(shop, errors);
    if (shop) {
      for (int code = 2; code <= 5; ++code)
        if (shop->ItemPrice(code) <= 0) std::abort();
      for (const auto* goods : {&shop->characters, &shop->boards})
        for (const ShopData::Good& good : *goods)
          if (good.code.size() != 3 || good.cost < 0 || good.note < 0) std::abort();
      for (const auto& range : shop->prizeRanges)
        if (!(range.x <= range.y) || range.x < 0) std::abort();
    }
  }
  return 0;
}
