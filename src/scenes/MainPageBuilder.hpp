#pragma once
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "ui/PageMainGame.hpp"
#include "ui/RunHud.hpp"

// The main page's controls: the menu with its totals and buttons to the other
// pages and dialogs, and the in-run display. Each fills its references in `refs`.
namespace MainPageBuilder {

// The menu under `menu`: best score, coins, boards and keys, the page buttons and "Tap to play".
void BuildMenu(platform::Engine& engine, platform::GameObject* menu, PageMainGame::SceneReferences& refs);
// The in-run display under `play`: score, coins, multiplier, its "+n" labels and the next score to
// beat in `hud`; the race opponent's panel in `refs`.
void BuildHud(platform::Engine& engine, platform::GameObject* play, PageMainGame::SceneReferences& refs,
              RunHud::Parts& hud);

}  // namespace MainPageBuilder
