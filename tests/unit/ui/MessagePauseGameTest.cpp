/*
 * Checks the ways out of an open pause dialog: the back key gives the run back through a
 * countdown, the home button books score and coins and returns to the menu, and neither happens by
 * the key while a settings dialog shows in front. The fixture builds just the objects these paths
 * touch and leaves the dialog open with the time scale at 0, so a test starts from a paused run.
 * Results are read from the static Modules fields, the saved values and Time::timeScale.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/MainPageBase.hpp"
#include "flow/RunFlow.hpp"
#include "platform/Input.hpp"
#include "platform/Time.hpp"
#include "platform/ui/DialogAnimation.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/RunDialogs.hpp"
#include "ui/MessagePauseGame.hpp"
#include "ui/MessageTimeCount.hpp"
#include "unit/core/ModulesFixture.hpp"

using platform::GameObject;
using platform::Input;
using platform::Time;

namespace {

struct CountingPage : PageController {
  int starts = 0;
  void CallStart() override { ++starts; }
};

struct CountingMainPage : MainPageBase {
  int resets = 0;
  void ChangeAllLanguage() override {}
  // Counts the reset and still hands it to the run flow, so the state found after a return to the
  // menu is the flow's own work.
  void ResetGame() override {
    ++resets;
    RunFlowBase::Instance()->ResetGame();
  }
};

// A run with the pause dialog open over it, its countdown dialog and the
// scene's countdown number; the run flow with the main page and a result page.
class Pause : public ModulesTest {
 protected:
  Pause() {
    engine->CreateGameObject("RunFlow")->AddComponent<RunFlow>();
    GameObject* main = engine->CreateGameObject("ContainMainGame");
    Modules::containMainGame = main;
    mainPage = engine->CreateGameObject("MainCamera", main)->AddComponent<CountingMainPage>();
    GameObject* results = engine->CreateGameObject("ContainAchievement");
    Modules::containAchievement = results;
    resultPage = engine->CreateGameObject("MainCamera", results)->AddComponent<CountingPage>();
    // Closed from the start, so a container found active later means that the result page was
    // opened.
    results->SetActive(false);

    dialog = engine->CreateGameObject("MessagePauseGame");
    pause = dialog->AddComponent<MessagePauseGame>();
    pause->textGoHome = engine->CreateGameObject("Home", dialog)->AddComponent<platform::Text>();
    platform::AddDialogAnimation(*dialog);
    countdown = engine->CreateGameObject("MessageTimeCount");
    count = countdown->AddComponent<MessageTimeCount>();
    count->textStartIn = engine->CreateGameObject("TextStartIn", countdown)->AddComponent<platform::Text>();
    countdown->SetActive(false);
    pause->countTimeResume = countdown;
    pause->effectCount = RunDialogs::CountNumber();

    // Comes last, when the references are set: the first test reads the stopped time and the HOME
    // caption with no frame in between.
    Modules::statusGame = StatusGame::play;
    pause->ShowMessageBox();
  }

  // The countdown's number as shown, or "" without one.
  std::string Number() const {
    // Children already marked destroyed are passed over, so a number that has been replaced is not
    // read in place of the current one.
    for (std::size_t i = 0; i < countdown->childCount(); ++i)
      if (GameObject* child = countdown->GetChild(i); !child->destroyed() && child->name == "EffectCount")
        return child->GetComponent<platform::Text>()->text;
    return "";
  }

  CountingMainPage* mainPage = nullptr;
  CountingPage* resultPage = nullptr;
  GameObject* dialog = nullptr;
  MessagePauseGame* pause = nullptr;
  GameObject* countdown = nullptr;
  MessageTimeCount* count = nullptr;
};

}  // namespace

TEST_F(Pause, TheBackKeyResumesThroughAThreeTwoOneCountdownInUnscaledTime) {
  EXPECT_EQ(Time::timeScale, 0);
  EXPECT_EQ(pause->textGoHome->text, "HOME");
  Frames(30);
  Input::BackKey();
  Frames(1);
  EXPECT_TRUE(countdown->activeSelf());
  EXPECT_EQ(count->textStartIn->text, "Resume in");
  std::vector<std::string> shown;
  int pausedFrames = 0;
  // Ends as soon as the time scale leaves 0. The 400 frames are a cap, so a countdown that never
  // finishes fails the checks below instead of hanging.
  for (int frame = 0; frame < 400 && Time::timeScale == 0; ++frame) {
    // A restarted countdown would end only about 90 + 180 = 270 frames in and show 3 again after
    // 2, which both checks after the loop would catch.
    if (frame == 90) {  // halfway: a second resume, by the key and by the button
      Input::BackKey();
      pause->ButtonCloseClick();
    }
    Frames(1);
    ++pausedFrames;
    // A number stays for many frames, so it is recorded only when it changes.
    if (const std::string n = Number(); !n.empty() && (shown.empty() || shown.back() != n))
      shown.push_back(n);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1"}));
  EXPECT_NEAR(pausedFrames, 180, 2) << "three seconds, the second resume changed nothing";
  EXPECT_EQ(Time::timeScale, 1);
  EXPECT_FALSE(countdown->activeSelf());
  EXPECT_FALSE(dialog->activeSelf()) << "the pause dialog closed into the countdown";
  Frames(2);
  EXPECT_EQ(Number(), "") << "the number is gone";
}

TEST_F(Pause, HomeBooksTheRunWithoutAResultPage) {
  struct Case {
    const char* name;
    float score, best, bestAfter;
    const char* saved;
  };
  // 520.4 beats 300: the field keeps the fraction while the save holds the whole number 520. 120
  // does not, so both stay at 300.
  for (const Case& c :
       {Case{"above the best", 520.4f, 300, 520.4f, "520"}, Case{"below the best", 120, 300, 300, "300"}}) {
    // Both cases share one fixture, so each pass puts back the best score, the coins and the
    // status the last one changed, and opens the dialog that the home button closed.
    Modules::totalScore = c.best;
    Saved("SaveScore", "300");
    Modules::scorePlayer = c.score;
    Modules::totalCoin = 50;
    Modules::coinPlayer = 12;
    Modules::statusGame = StatusGame::play;
    dialog->SetActive(true);
    pause->ShowMessageBox();
    const int resets = mainPage->resets;
    pause->ButtonHomeClick();
    EXPECT_FLOAT_EQ(Modules::totalScore, c.bestAfter) << c.name;
    EXPECT_EQ(Read("SaveScore"), c.saved) << c.name;
    // The coins are added whatever the score did: 50 + 12 = 62 in both cases.
    EXPECT_EQ(Modules::totalCoin, 62) << c.name;
    EXPECT_EQ(Read("SaveCoin"), "62") << c.name;
    EXPECT_EQ(resultPage->starts, 0) << c.name;
    EXPECT_FALSE(Modules::containAchievement->activeSelf()) << c.name;
    EXPECT_EQ(mainPage->resets, resets + 1) << c.name << ": back to the menu";
    EXPECT_EQ(Modules::statusGame, StatusGame::menu) << c.name;
    EXPECT_FALSE(dialog->activeSelf()) << c.name;
    EXPECT_EQ(Time::timeScale, 1) << c.name;
  }
}

TEST_F(Pause, TheBackKeyIsTheSettingsDialogsWhileItShowsOverThePause) {
  // A new object is active at once, so assigning it is enough for the settings to count as
  // showing.
  GameObject* settings = engine->CreateGameObject("MessageSetting");
  pause->settingBox = settings;
  Input::BackKey();
  Frames(1);
  EXPECT_FALSE(countdown->activeSelf());
  EXPECT_EQ(Time::timeScale, 0);
  settings->SetActive(false);
  Input::BackKey();
  Frames(1);
  EXPECT_TRUE(countdown->activeSelf()) << "with the settings closed the back key resumes";
}
