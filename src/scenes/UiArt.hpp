#pragma once
#include <memory>

#include "platform/Math.hpp"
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
// The pause button's two bars, the resume triangle and the way home.
std::shared_ptr<platform::Sprite> Pause();
std::shared_ptr<platform::Sprite> Resume();
std::shared_ptr<platform::Sprite> Home();
// A key, as the game's price of a revive.
std::shared_ptr<platform::Sprite> Key();
// A thin ring: a countdown drawn as its radial fill.
std::shared_ptr<platform::Sprite> Ring();
// The player without a picture, and the score booster's rising arrow.
std::shared_ptr<platform::Sprite> Avatar();
std::shared_ptr<platform::Sprite> ScoreBooster();
// Menu icons: a coin, a gear (settings), a trophy (best score) and the share sign.
std::shared_ptr<platform::Sprite> Coin();
std::shared_ptr<platform::Sprite> Gear();
std::shared_ptr<platform::Sprite> Trophy();
// A copy of `sprite` in `tint`, for an image whose own colour is set by the game.
std::shared_ptr<platform::Sprite> Tinted(const std::shared_ptr<platform::Sprite>& sprite,
                                         platform::Color tint);
// A treasure chest: its body and its lid.
std::shared_ptr<platform::Sprite> Chest();
std::shared_ptr<platform::Sprite> Share();
// Mission items beside the trophy's cup: a heart and a crown.
std::shared_ptr<platform::Sprite> Heart();
std::shared_ptr<platform::Sprite> Crown();

}  // namespace UiArt
