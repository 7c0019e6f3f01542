/*
 * Drives the dialogs that stand over a run: pause, settings, language list, time count and
 * save-me. SetUp taps through the menu until the status is play, so the tests begin in a live run;
 * FirstRunDialogs changes only the guide setting chosen there. Taps go to fixed screen points or
 * to objects found under a Canvas, and frames are let pass before the outcome is read from the
 * dialogs, Modules and Time::timeScale.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/Modules.hpp"
#include "localization/AllLanguages.hpp"
#include "platform/CallTarget.hpp"
#include "platform/GameObject.hpp"
#include "platform/Input.hpp"
#include "platform/Time.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/GameScenes.hpp"
#include "unit/scenes/GameScenesFixture.hpp"

using platform::GameObject;
using platform::Input;
using platform::Time;

namespace {

// The real scenes, a run begun from the menu.
class RunDialogs : public GameScenesTest {
 protected:
  virtual bool FirstRun() const { return false; }  // with the swipe guide
  // FirstRun is virtual and is called here, not in the constructor, where the override of a
  // derived class would not yet be in force. The guide setting is written before the tap that
  // starts the run.
  void SetUp() override {
    BootToMenu(2);
    Modules::gameGuide = FirstRun() ? "YES" : "NO";
    Tap({240, 400});  // tap to play
    // Stops at the first frame in play; the limit of 600 turns a run that never starts into a
    // failure instead of an endless loop.
    for (int i = 0; i < 600 && Modules::statusGame != StatusGame::play; ++i) Frames(1);
    ASSERT_EQ(Modules::statusGame, StatusGame::play);
  }
  // The time scale is static and the language test ends with the pause still open, so without this
  // the next test would start with time stopped.
  void TearDown() override { Time::timeScale = 1; }
  void Back() {
    Input::BackKey();
    Frames(1);
  }
  GameObject* Dialog(const char* name) const {
    for (GameObject* root : engine->roots())
      if (root->name == "Canvas")
        if (GameObject* dialog = root->Find(name)) return dialog;
    return nullptr;
  }
  bool Shown(const char* name) const { return Dialog(name)->activeInHierarchy(); }

  static constexpr platform::Vector2 pauseButton{52, 748}, settingsButton{240, 348}, homeButton{240, 250};
};

class FirstRunDialogs : public RunDialogs {
 protected:
  bool FirstRun() const override { return true; }
};

}  // namespace

TEST_F(RunDialogs, ThePauseButtonStopsTheRunAndTheSettingsOpenOverThePause) {
  Tap(pauseButton);
  ASSERT_TRUE(Shown("MessagePauseGame"));
  EXPECT_EQ(Time::timeScale, 0);
  Tap(settingsButton);
  Frames(30);
  EXPECT_TRUE(Shown("MessageSetting"));
  Back();
  Frames(30);
  EXPECT_FALSE(Shown("MessageSetting")) << "the back key closes the settings in front";
  EXPECT_TRUE(Shown("MessagePauseGame"));
  EXPECT_EQ(Time::timeScale, 0);
  // Leaving the pause does not resume at once: the time count shows first, and after 185 frames
  // the scale is 1 again.
  Back();
  EXPECT_TRUE(Shown("MessageTimeCount"));
  Frames(185);
  EXPECT_EQ(Time::timeScale, 1);
  EXPECT_FALSE(Shown("MessageTimeCount"));
  EXPECT_FALSE(Shown("MessagePauseGame"));
}

TEST_F(RunDialogs, SaveMeRevivesForAKeyAndATapAboveItEndsTheRunForItsPages) {
  Modules::totalKey = 3;
  Modules::bonusFirst = 1;
  Modules::scorePlayer = 1234;
  GameObject* saveMe = Dialog("MessageSaveMe");
  ASSERT_EQ(saveMe, Modules::mesSaveMeBox.get());
  auto crash = [&] {  // as the runner's save-me step opens it
    Modules::statusGame = StatusGame::over;
    saveMe->SetActive(true);
    platform::SendCall(*saveMe, "StartShowMessage");
    Frames(20);
  };
  crash();
  EXPECT_EQ(saveMe->Find("Panel/ButtonSaveMe/TextKey")->GetComponent<platform::Text>()->text, "1");
  Tap({240, 410});  // "Save me!"
  EXPECT_EQ(Modules::statusGame, StatusGame::play);
  EXPECT_EQ(Modules::totalKey, 2);
  Frames(30);
  EXPECT_FALSE(saveMe->activeSelf());

  crash();
  // The second rescue costs more than the first: 3 keys less 1 leave 2, and this one would take 2.
  // Declining it leaves both keys.
  EXPECT_EQ(saveMe->Find("Panel/ButtonSaveMe/TextKey")->GetComponent<platform::Text>()->text, "2");
  Tap({240, 760});  // above the panel
  EXPECT_FALSE(saveMe->activeSelf());
  EXPECT_EQ(Modules::totalKey, 2);
  // the run beat the best: the new best's page, then a tap to the result page with the run's score
  ASSERT_TRUE(Modules::containHighScore->activeSelf());
  EXPECT_FALSE(Modules::containMainGame->activeSelf());
  // The score may have grown in the revived run, so it is read after the end and rounded to the
  // whole number the pages show.
  const long long score = std::llround(Modules::scorePlayer);
  EXPECT_GE(score, 1234);
  Frames(30);
  EXPECT_EQ(
      Modules::containHighScore->Find("HighScorePage/TextHighScore")->GetComponent<platform::Text>()->text,
      std::to_string(score));
  Tap({240, 400});
  ASSERT_TRUE(Modules::containAchievement->activeSelf());
  Frames(30);
  EXPECT_EQ(
      Modules::containAchievement->Find("UI/Result/TextHighScore")->GetComponent<platform::Text>()->text,
      std::to_string(score));
  Back();  // the result page's Home
  EXPECT_TRUE(Modules::containMainGame->activeSelf());
  EXPECT_EQ(Modules::statusGame, StatusGame::menu);
}

// A language chosen from the settings over the pause dialog switches every
// text on the screen at once: none still shows a text of the table in another
// language.
TEST_F(FirstRunDialogs, ALanguageChosenOverThePauseSwitchesEveryShownTextAtOnce) {
  Tap(pauseButton);
  Tap(settingsButton);
  Frames(30);
  Press(*Dialog("MessageSetting")->Find("Panel/RowLanguage/Value"));
  Frames(30);
  ASSERT_TRUE(Shown("MessageListLanguage"));
  GameObject* rows = Dialog("MessageListLanguage")->Find("Panel/ScrollView/Content");
  GameObject* japanese = nullptr;
  // Destroyed rows can still be listed as children, so they are passed over.
  for (std::size_t i = 0; i < rows->childCount(); ++i)
    if (GameObject* row = rows->GetChild(i);
        !row->destroyed() && row->Find("Name")->GetComponent<platform::Text>()->text == "日本語")
      japanese = row;
  ASSERT_NE(japanese, nullptr);
  Press(*japanese);
  Frames(30);
  ASSERT_EQ(Modules::indexLanguage, 7);
  EXPECT_TRUE(Shown("MessagePauseGame"));

  std::vector<platform::Text*> texts;
  for (GameObject* root : engine->roots()) root->GetComponentsInChildren(texts);
  int checked = 0;
  for (const platform::Text* text : texts)
    for (const auto& [name, key] : AllLanguages::Keys())
      for (int language = 0; language < AllLanguages::languageCount; ++language)
        if (text->text == (*key)[language] && text->text != (*key)[7]) {
          ADD_FAILURE() << text->gameObject().name << " still reads \"" << text->text << "\" (" << name
                        << ")";
        } else if (text->text == (*key)[7] && language == 7) {
          ++checked;
        }
  // Guards against a pass with nothing compared.
  EXPECT_GE(checked, 5) << "the guide's, the pause dialog's and the settings' captions";
  EXPECT_EQ(engine->Find("TextGuide")->GetComponent<platform::Text>()->text,
            AllLanguages::playSwipeLeft()[7]);
}
