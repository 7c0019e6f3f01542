/*
 * Converts item kinds to and from text through one table indexed by the enum's value.
 */
#include "core/TypeItems.hpp"

#include <array>

namespace {
// The order must match the enum's numbers: index 4 is "jetpack" because TypeItems::jetpack is 4.
constexpr std::array<std::string_view, 20> names = {
    "coin",       "key",          "sneaker",   "magnet",     "jetpack",     "trampoline", "xpoint",
    "hoverboard", "scoreBooster", "headStart", "mysteryBox", "hoverbike",   "balloon",    "missions",
    "challenge",  "nextGate",     "roadBonus", "boxBonus",   "startTunner", "endTunner"};
}  // namespace

std::string_view ToString(TypeItems type) { return names[static_cast<std::size_t>(type)]; }

// The match is exact, including case.
std::optional<TypeItems> TypeItemsFromString(std::string_view name) {
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<TypeItems>(i);
  return std::nullopt;
}
