#pragma once
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "ui/PageMainGame.hpp"

struct ShopData;

// What the game gives away: the mystery-box page, the two free-reward dialogs with the rewarded house
// card behind the advertising service, the first-play bonus and the not-enough-keys dialog.
namespace RewardDialogs {

void Build(platform::Engine& engine, platform::GameObject& canvas, PageMainGame::SceneReferences& refs,
           const ShopData& data);

}  // namespace RewardDialogs
