#pragma once
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "ui/PageMainGame.hpp"

// The online race's dialogs and panels: the quick match, the room list, the room, the opponent's
// panel in the run, the win/lose banner and the result dialog, and the manager that holds the
// connection to the room service.
namespace OnlineDialogs {

void Build(platform::Engine& engine, platform::GameObject& canvas, PageMainGame::SceneReferences& refs);

}  // namespace OnlineDialogs
