#pragma once
#include <vector>

#include "core/Modules.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "ui/PageMainGame.hpp"

class ChallengeController;
class MissionsController;

// The missions and challenges of the scenes: the goal items, the letters, the
// prize icons, the two dialogs and the in-run panels.
namespace GoalArt {

// One entry per goal item: its icon and the model its pickups wear.
std::vector<ListMissionsClass> MissionItems();
// The letters A to Z and their models.
std::vector<ListChallengeClass> Letters();
// Prize icons by prize kind: coins, keys, hoverboards, head starts, score boosters.
Modules::PictureList PrizeIcons();

// The dialogs, hidden, over the canvas; the controllers beside the page get their widgets.
void BuildMissionsDialog(platform::Engine& engine, platform::GameObject& canvas,
                         MissionsController& controller);
void BuildChallengeDialog(platform::Engine& engine, platform::GameObject& canvas,
                          ChallengeController& controller);
// The mission and challenge panels of a run and the prize panel.
void BuildRunPanels(platform::Engine& engine, platform::GameObject& play,
                    PageMainGame::SceneReferences& refs);

}  // namespace GoalArt
