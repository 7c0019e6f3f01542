/*
 * Numbers the item kinds and declares their conversion to and from text; the numbers index the
 * name table, so they must stay contiguous from 0.
 */
#pragma once
#include <optional>
#include <string_view>

// Item kinds; the same values name the item timer panels.
enum class TypeItems {
  coin = 0,
  key = 1,
  sneaker = 2,
  magnet = 3,
  jetpack = 4,
  trampoline = 5,
  xpoint = 6,
  hoverboard = 7,
  scoreBooster = 8,
  headStart = 9,
  mysteryBox = 10,
  hoverbike = 11,
  balloon = 12,
  missions = 13,
  challenge = 14,
  nextGate = 15,
  roadBonus = 16,
  boxBonus = 17,
  startTunner = 18,
  endTunner = 19
};

std::string_view ToString(TypeItems type);
std::optional<TypeItems> TypeItemsFromString(std::string_view name);
