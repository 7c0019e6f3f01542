#pragma once
#include <string>

#include "platform/Engine.hpp"

struct CharacterEntry;

// Builds the character prefabs: the root carries the physics body, the clip
// player and the HeroController with the template's tuning; its children are
// the body collider "myCollider", the probe point "pointCheckRay" and the figure.
namespace CharacterBuilder {

platform::Prefab Prefab(const CharacterEntry& entry);
// The chaser: its clip player and EnemyController with the chaser's clips, the
// probe point "pointRaycast" of its blob shadow and its figure.
platform::Prefab ChaserPrefab();
// The layers a character's blob shadow falls on: everything but the hero.
int ShadowLayers();
// The prefab of a shipped character code; a prefab that builds nothing when the
// code is unknown or the character data is faulty (logged).
platform::Prefab Prefab(const std::string& code);

}  // namespace CharacterBuilder
