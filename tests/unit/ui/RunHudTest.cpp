#include "ui/RunHud.hpp"

#include <gtest/gtest.h>

#include "core/Modules.hpp"
#include "ui/PageMainGame.hpp"
#include "unit/scenes/GameScenesFixture.hpp"

namespace {

// The real main scene's display, drawn from the run's state with the track standing (the menu)
// and no hero move: nothing but the state tells it what to show.
class RunHudTest : public GameScenesTest {
 protected:
  void SetUp() override {
    BootToMenu(0);
    auto* page = dynamic_cast<PageMainGame*>(Modules::MainPage());
    ASSERT_TRUE(page && page->hud);
    hud = page->hud.get();
  }
  RunHud* hud = nullptr;
};

TEST_F(RunHudTest, DrawsTheScoreAndCoinsOfTheStateEveryFrame) {
  Modules::scorePlayer = 1234.4f;
  Modules::coinPlayer = 56;
  Frames(1);
  EXPECT_EQ(hud->parts.textScorePlay->text, "0001234");
  EXPECT_EQ(hud->parts.textCoinPlay->text, "56");

  Modules::scorePlayer = 0;
  Modules::coinPlayer = 0;
  Frames(1);
  EXPECT_EQ(hud->parts.textScorePlay->text, "0000000");
  EXPECT_EQ(hud->parts.textCoinPlay->text, "0");
}

TEST_F(RunHudTest, ARisingMultiplierShowsOnceItsLabelHasFlownAFallingOneAtOnce) {
  Frames(1);
  EXPECT_EQ(hud->parts.textXPointPlay->text, "x1");
  Modules::xPointPlayer = 3;
  Frames(18);
  EXPECT_EQ(hud->parts.textXPointPlay->text, "x1") << "the \"+n\" label is still on its way";
  Frames(1);
  EXPECT_EQ(hud->parts.textXPointPlay->text, "x3") << "0.3 s after the rise";
  Modules::xPointPlayer = 2;
  Frames(1);
  EXPECT_EQ(hud->parts.textXPointPlay->text, "x2");
}

}  // namespace
