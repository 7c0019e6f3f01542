#pragma once
#include <cstdint>

#include "platform/Input.hpp"

// A swipe of the hero, numbered as the buffered swipe `addMoreMove` holds it.
enum class HeroAction : std::uint8_t { none, left, right, up, down };

constexpr HeroAction ToHeroAction(platform::SwipeDirection direction) {
  switch (direction) {
    case platform::SwipeDirection::left:
      return HeroAction::left;
    case platform::SwipeDirection::right:
      return HeroAction::right;
    case platform::SwipeDirection::up:
      return HeroAction::up;
    case platform::SwipeDirection::down:
      return HeroAction::down;
  }
  return HeroAction::none;
}
