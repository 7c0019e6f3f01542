#pragma once
#include <memory>

#include "platform/Sprite.hpp"

// Pictures of the in-run interface, drawn in code: white shapes with a soft
// dark rim, tinted by the images that show them.
namespace UiArt {

// An arrow pointing left (the guide turns it).
std::shared_ptr<platform::Sprite> Arrow();
// The head start: a hover bike's double chevron on a round badge.
std::shared_ptr<platform::Sprite> HeadStart();
// The board: a tilted rounded deck.
std::shared_ptr<platform::Sprite> Board();
// A padlock.
std::shared_ptr<platform::Sprite> Lock();
// Timer icons of the power-ups.
std::shared_ptr<platform::Sprite> Sneaker();
std::shared_ptr<platform::Sprite> Magnet();
std::shared_ptr<platform::Sprite> Jetpack();
std::shared_ptr<platform::Sprite> XPoint();

}  // namespace UiArt
