/*
 * Checks when the game-over note shows its panel. One small scene is reused for a table of states,
 * and a single frame after each change must bring the panel to the expected visibility. It shows
 * only with the run over, the score booked and the main page still active.
 */
#include <gtest/gtest.h>

#include "platform/ui/Text.hpp"
#include "ui/GameOverNote.hpp"
#include "unit/core/ModulesFixture.hpp"

using platform::GameObject;

namespace {

class GameOverNoteTest : public ModulesTest {};

}  // namespace

TEST_F(GameOverNoteTest, ShowsABookedRunWhileNoPageOpenedAfterIt) {
  struct Case {
    const char* name;
    StatusGame status;
    bool booked, mainPageShown, shown;
  };
  const Case cases[] = {
      {"booked, the main page still up", StatusGame::over, true, true, true},
      {"crashed, the save-me offer running", StatusGame::over, false, true, false},
      {"booked, the result page opened", StatusGame::over, true, false, false},
      {"back in the menu", StatusGame::menu, false, true, false},
  };
  GameObject* main = engine->CreateGameObject("ContainMainGame");
  Modules::containMainGame = main;
  auto* note = engine->CreateGameObject("GameOverNote")->AddComponent<GameOverNote>();
  GameObject* panel = engine->CreateGameObject("Panel", &note->gameObject());
  note->panel = panel;
  note->textScore = engine->CreateGameObject("TextScore", panel)->AddComponent<platform::Text>();
  Modules::scorePlayer = 321;
  for (const Case& c : cases) {
    // Starts from the opposite state, so a note that did nothing would fail the row instead of
    // passing on what was left before.
    panel->SetActive(!c.shown);
    Modules::statusGame = c.status;
    Modules::showScorePlay = c.booked;
    main->SetActive(c.mainPageShown);
    Frames(1);
    EXPECT_EQ(panel->activeSelf(), c.shown) << c.name;
    if (c.shown) {
      EXPECT_EQ(note->textScore->text, "SCORE\n0000321") << c.name;
    }
  }
}
