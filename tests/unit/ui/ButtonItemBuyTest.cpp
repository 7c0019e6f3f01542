/*
 * Tests the two item buttons shown during a run, the head start and the score booster, together
 * with the tutorial steps that involve them. The fixture builds the guide panel and the buttons by
 * hand, starts a run and stocks three head starts and two boosters. A click or a use of the board
 * then changes stock, guide step and panel in Modules, and the tests read the effect there, in the
 * saved values and on the widgets. Tests set the guide and the permission for the head start
 * themselves before they act.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/GameGuide.hpp"
#include "localization/AllLanguages.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "ui/ButtonItemBuy.hpp"
#include "unit/runner/RunnerFixture.hpp"

using platform::GameObject;

namespace {

// A running hero with the guide panel and the in-run buttons of the main page.
class ItemButtons : public RunnerTest {
 protected:
  ItemButtons() {
    GameObject* guide = engine->CreateGameObject("PanelGameGuide");
    Modules::panelGameGuide = guide;
    guideText = engine->CreateGameObject("TextGuide", guide)->AddComponent<platform::Text>();
    engine->CreateGameObject("ArrowGuide", guide);
    guideIcon = engine->CreateGameObject("IconItemBuy", guide)->AddComponent<platform::Image>();
    // Has to exist before the Button calls below, which hang their objects under it.
    Modules::containButtonBuy = engine->CreateGameObject("ContainButtonBuy");
    headStart = Button("headStart");
    scoreBooster = Button("scoreBooster");
    Ground();
    SpawnHero();
    StartRun();
    Modules::totalHeadStart = 3;
    Modules::totalScoreBooster = 2;
  }

  // Builds the child objects by name, as the lock and the number are looked up: Number, and
  // IconLock with Lock as its first child.
  ButtonItemBuy* Button(const std::string& code) {
    GameObject* object = engine->CreateGameObject(code, Modules::containButtonBuy.get());
    engine->CreateGameObject("Number", object)->AddComponent<platform::Text>();
    GameObject* lock = engine->CreateGameObject("IconLock", object);
    lock->AddComponent<platform::Image>();
    engine->CreateGameObject("Lock", lock);
    auto* button = object->AddComponent<ButtonItemBuy>();
    button->codeItem = code;
    // Starts unlocked, so a lock seen later was put there by the test's own action.
    button->ShowLock(false);
    return button;
  }
  // The lock has two parts, the icon's image and its child object, and counts as shown only when
  // both are on.
  static bool Locked(const ButtonItemBuy* button) {
    GameObject* lock = button->gameObject().Find("IconLock");
    return lock->GetComponent<platform::Image>()->enabled() && lock->GetChild(0)->activeSelf();
  }
  // The tutorial waiting at `step`.
  void Guide(int step) {
    Modules::gameGuide = "YES";
    // Reset comes before the step is written, so the requested step stands whatever the reset
    // leaves behind.
    GameGuide::Reset();
    Modules::stepGuide = step;
  }

  platform::Text* guideText = nullptr;
  platform::Image* guideIcon = nullptr;
  ButtonItemBuy* headStart = nullptr;
  ButtonItemBuy* scoreBooster = nullptr;
};

}  // namespace

TEST_F(ItemButtons, TheLockShowsOnTheHeadStartWhileItIsForbidden) {
  // Starts as allowed, so the call below is a real change of state.
  Modules::allowUseHoverbike = true;
  Modules::SetAllowHoverbike(false);
  EXPECT_TRUE(Locked(headStart));
  EXPECT_FALSE(Locked(scoreBooster)) << "the score booster has no lock";
  headStart->ButtonClick();
  EXPECT_EQ(Modules::totalHeadStart, 3) << "a forbidden head start does nothing";
  Modules::SetAllowHoverbike(true);
  EXPECT_FALSE(Locked(headStart));
}

TEST_F(ItemButtons, DuringTheGuideTheHeadStartWorksOnlyAtItsStepAndEndsTheGuide) {
  Modules::allowUseHoverbike = true;
  // At these steps neither button may react, although stock and permission would allow it.
  for (int step : {0, 4}) {
    Guide(step);
    headStart->ButtonClick();
    scoreBooster->ButtonClick();
    EXPECT_FALSE(Modules::useCable) << "step " << step;
  }
  EXPECT_EQ(Modules::totalScoreBooster, 2) << "no score booster while the guide is on";

  Guide(GameGuide::stepHeadStart);
  headStart->ButtonClick();
  EXPECT_TRUE(Modules::useCable);
  // One of three is spent, and the new count must reach the saved value and the button's label as
  // well.
  EXPECT_EQ(Modules::totalHeadStart, 2);
  EXPECT_EQ(Read("SaveHeadStart"), "2");
  EXPECT_EQ(headStart->gameObject().Find("Number")->GetComponent<platform::Text>()->text, "2");
  EXPECT_EQ(guideText->text, AllLanguages::playBeginMove()[0]);
  EXPECT_FALSE(guideIcon->enabled());
  EXPECT_EQ(Read("SaveGameGuide"), "NO");
  // 50 frames are 0.83 s, still within the second; with 20 more it is 1.17 s and the panel has
  // gone.
  Frames(50);
  EXPECT_TRUE(Modules::panelGameGuide->activeSelf());
  Frames(20);
  EXPECT_FALSE(Modules::panelGameGuide->activeSelf()) << "the guide leaves a second later";
}

TEST_F(ItemButtons, TheBoardEndsTheGuideWhenNoHeadStartIsLeft) {
  // One board for each pass of the loop, so a missing board cannot be the reason for a failure.
  Modules::totalSkis = 2;
  for (int headStarts : {1, 0}) {
    Guide(GameGuide::stepBoard);
    Modules::totalHeadStart = headStarts;
    // The first pass leaves the board in use and the head start allowed. Both are cleared so that
    // the second pass has to set off from the same state.
    Modules::useSkis = false;
    Modules::allowUseHoverbike = false;
    hero->UseSkis();
    EXPECT_TRUE(Modules::useSkis) << headStarts;
    EXPECT_EQ(Modules::stepGuide, GameGuide::stepHeadStart);
    // The stock decides how the guide goes on: with one head start left it explains that next,
    // with none it says goodbye and is saved as finished.
    if (headStarts > 0) {
      EXPECT_EQ(Modules::gameGuide, "YES") << "the head start is next";
      EXPECT_EQ(guideText->text, AllLanguages::playUseHoverbike()[0]);
      EXPECT_TRUE(guideIcon->enabled());
      EXPECT_TRUE(Modules::allowUseHoverbike);
    } else {
      EXPECT_EQ(Read("SaveGameGuide"), "NO");
      EXPECT_EQ(guideText->text, AllLanguages::playBeginMove()[0]);
      Frames(70);
      EXPECT_FALSE(Modules::panelGameGuide->activeSelf());
    }
  }
}

TEST_F(ItemButtons, WithoutABoardInStockTheDoubleTapStillPassesTheBoardStep) {
  Guide(GameGuide::stepBoard);
  // The gesture is what the guide teaches, so it counts even when there is nothing to ride.
  Modules::totalSkis = 0;
  hero->UseSkis();
  EXPECT_FALSE(Modules::useSkis);
  EXPECT_EQ(Modules::stepGuide, GameGuide::stepHeadStart);
  EXPECT_EQ(guideText->text, AllLanguages::playUseHoverbike()[0]);
  // The step has already passed, so this call is an ordinary use with an empty stock.
  hero->UseSkis();
  EXPECT_FALSE(Modules::useSkis) << "and no board comes from nowhere";
}

TEST_F(ItemButtons, TheScoreBoosterAddsToTheMultiplierAndClosesWhenSpent) {
  Modules::gameGuide = "NO";
  scoreBooster->ButtonClick();
  scoreBooster->ButtonClick();
  // The third click finds the stock empty and must not count: a multiplier of 1 plus two boosters
  // is 3, not 4.
  scoreBooster->ButtonClick();
  EXPECT_EQ(Modules::xPointPlayer, 3) << "two in stock, two spent";
  EXPECT_EQ(Modules::totalScoreBooster, 0);
  Frames(20);

  Modules::statusGame = StatusGame::over;
  // Allowed on purpose, so the status alone has to stop the click.
  Modules::allowUseHoverbike = true;
  headStart->ButtonClick();
  EXPECT_EQ(Modules::totalHeadStart, 3) << "nothing after a crash";
}

TEST_F(ItemButtons, SpendingOneItemDropsTheOtherButtonsOffTheScreen) {
  Modules::gameGuide = "NO";
  Modules::allowUseHoverbike = true;
  headStart->transform().localPosition = {0, 0, 0};
  // The two buttons start at different known heights, which makes it clear which of them moved.
  scoreBooster->transform().localPosition = {0, 120, 0};
  headStart->ButtonClick();
  // Two frames are enough to see that the fall has begun; the two seconds further down let it
  // finish.
  Frames(2);
  EXPECT_LT(scoreBooster->transform().localPosition.y, 120) << "the score booster falls";
  EXPECT_EQ(headStart->transform().localPosition.y, 0) << "the button used stays";
  Frames(120);
  EXPECT_FALSE(scoreBooster->gameObject().activeSelf()) << "gone once off the screen";
  EXPECT_TRUE(headStart->gameObject().activeSelf());
}
