#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Modules.hpp"
#include "platform/GameObject.hpp"
#include "platform/Input.hpp"
#include "platform/ui/RectTransform.hpp"
#include "scenes/GameScenes.hpp"
#include "unit/core/ModulesFixture.hpp"

// The real scenes, loaded through the loading screen up to the menu, and
// mouse presses into the real input path.
class GameScenesTest : public ModulesTest {
 protected:
  // Loads "Loading" and waits for the main page; `settle` frames more after it.
  void BootToMenu(int settle) {
    std::vector<std::string> errors;
    ASSERT_TRUE(RegisterGameScenes(*engine, errors));
    ASSERT_TRUE(engine->LoadScene("Loading"));
    for (int i = 0; i < 60 * 30 && !Modules::MainPage(); ++i) Frames(1);
    ASSERT_NE(Modules::MainPage(), nullptr);
    Frames(settle);
  }
  // A click held for a few frames, as a mouse makes.
  void Tap(platform::Vector2 at) {
    platform::Input::PointerDown(0, at);
    Frames(5);
    platform::Input::PointerUp(0, at);
    Frames(1);
  }
  // A click on the middle of an interface object.
  void Press(const platform::GameObject& object) {
    platform::UiPlacement placement;
    ASSERT_TRUE(platform::PlaceOnScreen(object, platform::Input::screenWidth, platform::Input::screenHeight,
                                        placement));
    Tap(placement.ToScreen((placement.rectMin + placement.rectMax) * 0.5f));
  }
};
