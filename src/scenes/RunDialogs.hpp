#pragma once
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "ui/PageMainGame.hpp"

// The dialogs around a run and what opens them: the HUD's pause button, the
// pause dialog with its resume countdown, the save-me dialog after a crash and
// the note of a booked run.
namespace RunDialogs {

// Builds them on `canvas` (the pause button and the note in the in-run
// controls) and sets their references in `refs`.
void Build(platform::Engine& engine, platform::GameObject& canvas, PageMainGame::SceneReferences& refs);
// The countdown's number: it pops in at every second of unscaled time and
// counts down at the end of each.
platform::Prefab CountNumber();

}  // namespace RunDialogs
