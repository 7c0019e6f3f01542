/*
 * Plays the offer to revive after a crash to its possible ends: the keys are paid and the run goes
 * on, or the offer is declined or times out and the game is over. Crash sets the over state and
 * opens the dialog; the tests then act through the button, a touch outside the panel or passing
 * time, and read the outcome from Modules and from how often the result page was started. One
 * offer must have one outcome, since a second game over would bank the coins twice.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/MainPageBase.hpp"
#include "flow/RunFlow.hpp"
#include "platform/Input.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "ui/MessageSaveMe.hpp"
#include "unit/core/ModulesFixture.hpp"

using platform::GameObject;
using platform::Input;

namespace {

struct CountingPage : PageController {
  int starts = 0;
  void CallStart() override { ++starts; }
};

// The save-me dialog over a run that has just crashed, with the run flow and a
// result page that counts the game overs that open it.
class SaveMe : public ModulesTest {
 protected:
  SaveMe() {
    flow = engine->CreateGameObject("RunFlow")->AddComponent<RunFlow>();
    Modules::containMainGame = engine->CreateGameObject("ContainMainGame");
    GameObject* results = engine->CreateGameObject("ContainAchievement");
    Modules::containAchievement = results;
    resultPage = engine->CreateGameObject("MainCamera", results)->AddComponent<CountingPage>();
    results->SetActive(false);

    GameObject* canvas = engine->CreateGameObject("Canvas");
    // The dialog fills the canvas while the panel gets a size of its own, because the touch test
    // depends on whether a touch falls on the panel or beside it.
    canvas->AddComponent<platform::Canvas>();
    dialog = engine->CreateGameObject("MessageSaveMe", canvas);
    dialog->AddComponent<platform::RectTransform>()->Stretch();
    box = dialog->AddComponent<MessageSaveMe>();
    GameObject* panel = engine->CreateGameObject("Panel", dialog);
    auto* rect = panel->AddComponent<platform::RectTransform>();
    // Centred, the panel covers x from 40 to 440 and y from 190 to 610, so a touch at (240, 500)
    // is on it and one at (240, 760) is above it.
    rect->sizeDelta = {400, 420};  // the middle of a 480 x 800 screen
    box->panel = rect;
    box->iconCooldown = engine->CreateGameObject("IconCooldown", panel)->AddComponent<platform::Image>();
    box->textKey = engine->CreateGameObject("TextKey", panel)->AddComponent<platform::Text>();
    box->totalTextKey = engine->CreateGameObject("TextTotalKey", panel)->AddComponent<platform::Text>();
    box->textSaveMe = engine->CreateGameObject("TextSaveMe", panel)->AddComponent<platform::Text>();
    Modules::bonusFirst = 1;  // the first-play bonus is given
  }

  // A crash: the run is over and the dialog opens.
  void Crash() {
    // May be called again once the dialog has closed; the loops below use it for one crash after
    // another on the same box.
    Modules::statusGame = StatusGame::over;
    dialog->SetActive(true);
    box->StartShowMessage();
  }
  float Fill() const { return box->iconCooldown->fillAmount; }
  int GameOvers() const { return resultPage->starts; }

  RunFlow* flow = nullptr;
  CountingPage* resultPage = nullptr;
  GameObject* dialog = nullptr;
  MessageSaveMe* box = nullptr;
};

}  // namespace

TEST_F(SaveMe, TheFillEmptiesOverThreeSecondsOfPhysicsStepsAtAnyFrameRate) {
  // Each rate gets its own frame length, so the same time passes at all three: 1.5 s is 90 frames
  // at 60, 45 at 30 and 216 at 144.
  for (const float fps : {60.0f, 30.0f, 144.0f}) {
    Crash();
    Frames(static_cast<int>(1.5f * fps), 1 / fps);
    // Half of the three seconds leaves half the fill. The tolerance of 0.03 is 0.09 s, room for
    // physics steps that do not line up with the frames.
    EXPECT_NEAR(Fill(), 0.5f, 0.03f) << fps << " frames a second";
    EXPECT_TRUE(dialog->activeSelf());
    // With the first stretch this makes 3.1 s, just past the three seconds.
    Frames(static_cast<int>(1.6f * fps), 1 / fps);  // the step after the empty fill ends it
    EXPECT_FLOAT_EQ(Fill(), 0) << fps;
    EXPECT_FALSE(dialog->activeSelf()) << fps << ": the time is up";
    EXPECT_EQ(Modules::statusGame, StatusGame::over);
    EXPECT_TRUE(Modules::showScorePlay);
    // Cleared by hand, so the next rate has to set it again for its check to hold.
    Modules::showScorePlay = false;
  }
  EXPECT_EQ(GameOvers(), 3);
}

TEST_F(SaveMe, TappingSaveMeAfterTheFillEmptiedDoesNothing) {
  Modules::totalKey = 5;
  Crash();
  Frames(200);  // 3.3 s
  ASSERT_EQ(GameOvers(), 1);
  // Five keys would cover the price, so the unchanged total shows that it is the decided offer
  // which stops the revive, not a lack of keys.
  box->ButtonSaveMeClick();
  EXPECT_EQ(Modules::totalKey, 5);
  EXPECT_EQ(Modules::timeSaveMe, 0);
  EXPECT_EQ(Modules::statusGame, StatusGame::over) << "no revive after the game over";
  EXPECT_EQ(GameOvers(), 1);
}

TEST_F(SaveMe, ThePriceDoublesWithEveryReviveOfTheRun) {
  // 1 + 2 + 4 = 7, so the keys cover exactly three revives; the total shown goes 7, 6, 4 and ends
  // at 0. Nothing is reset between the crashes, because the price grows with the revives already
  // made in the run.
  Modules::totalKey = 7;
  for (const char* price : {"1", "2", "4"}) {
    Crash();
    EXPECT_EQ(box->textKey->text, price);
    EXPECT_EQ(box->totalTextKey->text, std::to_string(Modules::totalKey)) << "the keys owned";
    EXPECT_EQ(box->textSaveMe->text, "Save me!");
    Frames(30);
    box->ButtonSaveMeClick();
    EXPECT_EQ(Modules::statusGame, StatusGame::play) << price << " key(s) revive";
  }
  EXPECT_EQ(Modules::totalKey, 0);
  EXPECT_EQ(Read("SaveKey"), "0");
  EXPECT_EQ(GameOvers(), 0);
}

// Whatever comes first decides: later ones do nothing, so there is never a
// second game over nor a game over and a revive.
TEST_F(SaveMe, TheOfferIsDecidedOnce) {
  enum class Act { button, outside, timeUp };
  struct Case {
    const char* name;
    int keys;
    Act first, second;
    int gameOvers, revives;
  };
  // The order within a pair matters: the first act decides and the second must change nothing.
  // Five keys cover the first price of 1. With none the button itself ends in a game over, since
  // no dialog for missing keys is set here.
  const Case cases[] = {
      {"revive, then the time runs out", 5, Act::button, Act::timeUp, 0, 1},
      {"revive, then a tap outside", 5, Act::button, Act::outside, 0, 1},
      {"a tap outside, then the button", 5, Act::outside, Act::button, 1, 0},
      {"a tap outside twice", 5, Act::outside, Act::outside, 1, 0},
      {"the time runs out, then a tap outside", 5, Act::timeUp, Act::outside, 1, 0},
      {"too few keys, then a tap outside", 0, Act::button, Act::outside, 1, 0},
      {"too few keys, then the time runs out", 0, Act::button, Act::timeUp, 1, 0},
  };
  for (const Case& c : cases) {
    // Clears the revives and coins of the last case, but also what the constructor had put into
    // the static fields, so the bonus flag and both containers have to be given again.
    Modules::RestoreInitialValues();
    Modules::bonusFirst = 1;
    Modules::containMainGame = engine->CreateGameObject("ContainMainGame");
    // The page still hangs under its container, so its parent leads back to the object that the
    // static field has lost.
    Modules::containAchievement = resultPage->gameObject().parent();
    Modules::containAchievement->SetActive(false);
    resultPage->starts = 0;
    Modules::totalKey = c.keys;
    Modules::coinPlayer = 10;
    Crash();
    Frames(20);
    for (Act act : {c.first, c.second}) switch (act) {
        case Act::button:
          box->ButtonSaveMeClick();
          break;
        case Act::outside:
          box->PanelOutsideClick();
          break;
        case Act::timeUp:
          Frames(200);
          break;
      }
    // Another 3.3 s lets a timer that is still running expire, so the counts below also rule out a
    // late game over.
    Frames(200);
    EXPECT_EQ(GameOvers(), c.gameOvers) << c.name;
    EXPECT_EQ(Modules::timeSaveMe, c.revives) << c.name;
    // A game over banks the run's 10 coins and a revive banks none yet, as the run goes on; 20
    // would mean two game overs.
    EXPECT_EQ(Modules::totalCoin, 10 * c.gameOvers) << c.name << ": the coins are banked once";
    EXPECT_EQ(Modules::statusGame, c.revives ? StatusGame::play : StatusGame::over) << c.name;
  }
}

TEST_F(SaveMe, TooFewKeysOpenTheNotEnoughKeysDialogWhenTheSceneHasOne) {
  GameObject* buyKeys = engine->CreateGameObject("MessageBuyKeys");
  buyKeys->SetActive(false);
  Modules::mesNotEnoughKey = buyKeys;
  Modules::totalKey = 0;
  Crash();
  box->ButtonSaveMeClick();
  EXPECT_TRUE(buyKeys->activeSelf());
  // Longer than the three seconds of the offer, so its time limit would have struck by now if it
  // were still counting.
  Frames(200);
  EXPECT_EQ(GameOvers(), 0) << "the keys dialog decides what follows";
  EXPECT_EQ(Modules::statusGame, StatusGame::over);
}

TEST_F(SaveMe, ATouchOutsideThePanelDeclinesAndOneOnItDoesNot) {
  Crash();
  Input::PointerDown(0, {240, 500});  // on the panel
  Frames(1);
  Input::PointerUp(0, {240, 500});
  Frames(1);
  EXPECT_TRUE(dialog->activeSelf());
  EXPECT_EQ(GameOvers(), 0);
  // The press alone declines: the dialog is closed a frame before the release is sent.
  Input::PointerDown(0, {240, 760});  // above it
  Frames(1);
  EXPECT_FALSE(dialog->activeSelf());
  EXPECT_EQ(GameOvers(), 1);
  // Lifts the finger, so no touch is left down in the static Input.
  Input::PointerUp(0, {240, 760});
  Frames(1);
}
