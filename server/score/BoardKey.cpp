#include "BoardKey.hpp"

namespace score {

std::int64_t PeriodStart(Period period, std::int64_t now) {
  constexpr std::int64_t kMicrosecondsADay = 86'400'000'000;
  const std::int64_t day = now / kMicrosecondsADay - (now % kMicrosecondsADay < 0 ? 1 : 0);
  // 1970-01-01 was a Thursday: its week began three days before
  const std::int64_t weekday = ((day + 3) % 7 + 7) % 7;
  return period == Period::all ? 0 : period == Period::day ? day : day - weekday;
}

}  // namespace score
