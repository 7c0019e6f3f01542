#pragma once
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"

// The pages after a run: the new-high-score page and the result page with its leaderboards. Each is
// a root canvas of its own, built hidden, drawn over the menu's, with the character's stage (a
// camera, a light and the model) inside it and its controller on the child "MainCamera".
namespace ResultPages {

platform::GameObject* BuildHighScorePage(platform::Engine& engine);
platform::GameObject* BuildResultPage(platform::Engine& engine);

}  // namespace ResultPages
