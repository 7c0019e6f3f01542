#pragma once
#include <string>

#include "platform/Engine.hpp"

// The scene data of the items: the high rows' and effects' pools on the
// persistent object pool, the worn power-up models with their attraction
// areas, the board, the carried balloon and the multiplier's floating label.
namespace ItemsBuilder {

// The high-items component and its pools under `poolOthers`.
void BuildPools(platform::GameObject& poolOthers);
// Sets Modules' worn models (sneakers, magnet, jetpack, cable).
void WireWornModels();
platform::Prefab BoardModel();
// A board of the look `code` as the character page shows it: its deck and its fits, nothing more.
platform::Prefab BoardShowModel(const std::string& code);
platform::Prefab BalloonModel();
// The "+n" label of a multiplier gain (its text child "TextXPoint").
platform::Prefab AddPointLabel();

}  // namespace ItemsBuilder
