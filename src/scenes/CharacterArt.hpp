#pragma once
#include <string>

#include "platform/Engine.hpp"

// The look of characters: procedural low-poly figures built from data.
namespace CharacterArt {

// Adds the figure of the character `code` under `root` (feet at the root's origin, facing +z).
void BuildFigure(platform::GameObject& root, const std::string& code);

// A blob shadow of `radius` lying flat at its origin.
platform::Prefab ShadowPrefab(float radius);

}  // namespace CharacterArt
