#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.hpp"

namespace platform {
class Mesh;
}
struct BoardLook;
struct LevelData;
struct SetupMeshHoverboard;

// The look of characters and boards: procedural low-poly figures and boards built from data.
namespace CharacterArt {

// The bone a ridden board hangs from: a child of the character's root at its feet.
inline constexpr const char* boneSkis = "BoneSkis";

// Adds the figure of the look `code` under `root` (feet at the root's origin, facing +z):
// the bones Hips, Body, Head, ArmLeft, ArmRight, LegLeft, LegRight and BoneSkis.
void BuildFigure(platform::GameObject& root, const std::string& code);

// Adds the board carried on the back to a built figure of the look `code`; null when it has no body.
platform::GameObject* AddBackBoard(platform::GameObject& root, const std::string& code);

// Adds three stars circling over the head of a built figure, the look of a daze; null without a head.
platform::GameObject* AddDazeStars(platform::GameObject& root);

// The mesh of a board, nose toward +z, its deck's top at the origin's height.
std::shared_ptr<platform::Mesh> BoardMesh(const BoardLook& board);
// The look of every board of data/characters/boards.json, in file order.
const std::vector<SetupMeshHoverboard>& BoardLooks();
// A board's deck "Deck" under `parent`: the first board's look until it starts,
// then the chosen board's (codeSkisUse) whenever its look-changing child is enabled.
platform::GameObject* AddDeck(platform::GameObject& parent);

// The parked police car of the menu scenery, drawn as the level's police car
// obstacle without its colliders, its light bar flashing now and then; a
// prefab that builds nothing when the level has no police car.
platform::Prefab PoliceCarPrefab(const LevelData& level);

// A blob shadow of `radius` lying flat at its origin.
platform::Prefab ShadowPrefab(float radius);

}  // namespace CharacterArt
