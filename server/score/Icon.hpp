#pragma once
#include <string>

namespace score {

// The game's 256 × 256 icon as PNG bytes, drawn here: a road of three lanes running to the
// horizon under a coin.
std::string IconPng();

}  // namespace score
