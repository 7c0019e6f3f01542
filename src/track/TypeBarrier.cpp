/*
 * Converts the two obstacle enums to and from their text names, using each enum value as an index
 * into a name table.
 */
#include "track/TypeBarrier.hpp"

#include <array>

namespace {
// The order must follow the enumerators' values: slowSpeed is 3, so its name sits at index 3.
constexpr std::array<std::string_view, 4> barrierNames = {"normal", "alwaysFall", "neverFall", "slowSpeed"};
constexpr std::array<std::string_view, 4> fallingNames = {"front", "back", "backScene", "policeCatch"};
}  // namespace

std::string_view ToString(TypeBarrier type) { return barrierNames[static_cast<std::size_t>(type)]; }
std::string_view ToString(TypeFalling type) { return fallingNames[static_cast<std::size_t>(type)]; }

std::optional<TypeBarrier> TypeBarrierFromString(std::string_view name) {
  for (std::size_t i = 0; i < barrierNames.size(); ++i)
    if (barrierNames[i] == name) return static_cast<TypeBarrier>(i);
  // Matching is exact and case-sensitive; an unknown name gives no value.
  return std::nullopt;
}

std::optional<TypeFalling> TypeFallingFromString(std::string_view name) {
  for (std::size_t i = 0; i < fallingNames.size(); ++i)
    if (fallingNames[i] == name) return static_cast<TypeFalling>(i);
  return std::nullopt;
}
