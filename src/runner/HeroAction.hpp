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

// The swipe that makes `action` (not none).
constexpr platform::SwipeDirection ToSwipeDirection(HeroAction action) {
  switch (action) {
    case HeroAction::right:
      return platform::SwipeDirection::right;
    case HeroAction::up:
      return platform::SwipeDirection::up;
    case HeroAction::down:
      return platform::SwipeDirection::down;
    case HeroAction::none:
    case HeroAction::left:
      break;
  }
  return platform::SwipeDirection::left;
}
