/*
 * Checks that the score, coin and multiplier texts follow the shared values in Modules. Each test
 * writes those values, lets the fixture run some frames, then reads the texts back from the
 * display's parts.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/Modules.hpp"
#include "ui/PageMainGame.hpp"
#include "ui/RunHud.hpp"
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
  // The fraction is not shown, and zeros pad the score to seven digits; coins get no padding.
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

TEST_F(RunHudTest, ARisingMultiplierShowsItsLabelThenTheValueAFallingOneAtOnce) {
  platform::GameObject* labels = hud->parts.containEffectAddPoint.get();
  ASSERT_NE(labels, nullptr);
  // Looks the label up afresh at each call and passes over one that is destroyed but still listed
  // as a child.
  const auto label = [&]() -> std::string {
    for (std::size_t i = 0; i < labels->childCount(); ++i)
      if (platform::GameObject* text = labels->GetChild(i)->Find("TextXPoint"); text && !text->destroyed())
        return text->GetComponent<platform::Text>()->text;
    return "";
  };
  Frames(1);
  EXPECT_EQ(hud->parts.textXPointPlay->text, "x1");
  EXPECT_EQ(label(), "");

  // The label shows the difference, 3 - 1 = 2, not the new value.
  Modules::xPointPlayer = 3;
  Frames(1);
  EXPECT_EQ(label(), "+2");
  // The label came up in the frame before; 17 more keep it and the 18th ends it, 18 / 60 = 0.3 s
  // at 60 frames a second.
  Frames(17);
  EXPECT_EQ(hud->parts.textXPointPlay->text, "x1") << "the \"+2\" label is still on its way";
  Frames(1);
  EXPECT_EQ(hud->parts.textXPointPlay->text, "x3") << "0.3 s after the rise";
  EXPECT_EQ(label(), "") << "and the label is gone";

  Modules::xPointPlayer = 2;
  Frames(1);
  EXPECT_EQ(hud->parts.textXPointPlay->text, "x2");
  EXPECT_EQ(label(), "") << "no label for a fall";
}

}  // namespace
