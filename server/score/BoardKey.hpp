#pragma once
#include <compare>
#include <cstdint>
#include <string>

namespace score {

enum class Board { world, country, race };
// All time, or the scores reached since the UTC day's 00:00 or the ISO week's Monday 00:00.
enum class Period { all, day, week };

// A board as a request names it: `country` only for the country board, `start` the first day of the
// period (days since 1970-01-01) when it is not all time.
struct BoardKey {
  Board board = Board::world;
  Period period = Period::all;
  std::int64_t start = 0;
  std::string country;
  auto operator<=>(const BoardKey&) const = default;
};

// The first day (days since 1970-01-01, UTC) of the period holding `now` (microseconds since then); 0 for
// all.
std::int64_t PeriodStart(Period period, std::int64_t now);

}  // namespace score
