#pragma once
#include <string>

#include "platform/Engine.hpp"

// The look of characters: procedural low-poly figures built from data.
namespace CharacterArt {

// Adds the figure of the character `code` under `root` (feet at the root's origin, facing +z).
void BuildFigure(platform::GameObject& root, const std::string& code);

// Adds the board carried on the back to a built figure; null when it has no body.
platform::GameObject* AddBackBoard(platform::GameObject& root);

// A blob shadow of `radius` lying flat at its origin.
platform::Prefab ShadowPrefab(float radius);

}  // namespace CharacterArt
