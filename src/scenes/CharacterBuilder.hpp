#pragma once
#include <string>

#include "platform/Engine.hpp"

struct CharacterEntry;

// Builds the character prefabs: the root carries the physics body, the clip
// player and the HeroController with the template's tuning; its children are
// the body collider "myCollider", the probe point "pointCheckRay" and the figure.
namespace CharacterBuilder {

platform::Prefab Prefab(const CharacterEntry& entry);
// A pose model of a character (`field` "modelIdelStun", "modelIdelWin" or "modelIdelLose"): its
// figure alone, without body or controller, holding the pose's clip in a loop; dazed, it has stars
// circling over its head. A prefab that builds the plain figure when the data has no such pose.
platform::Prefab PoseModel(const CharacterEntry& entry, const std::string& field);
// The chaser: its clip player and EnemyController with the chaser's clips, the
// probe point "pointRaycast" of its blob shadow and its figure.
platform::Prefab ChaserPrefab();
// The layers a character's blob shadow falls on: everything but the hero.
int ShadowLayers();
// The prefab of a shipped character code; a prefab that builds nothing when the
// code is unknown or the character data is faulty (logged).
platform::Prefab Prefab(const std::string& code);

}  // namespace CharacterBuilder
