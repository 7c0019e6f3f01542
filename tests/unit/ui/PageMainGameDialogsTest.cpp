/*
 * Checks when the main page answers the back key and the pause button. The key pauses a run, opens
 * the settings in the menu and does nothing while a dialog shows; the button pauses only a run
 * that is in play and not online. The fixture starts a run with both dialogs closed. A pause
 * leaves its dialog open and the static time scale at 0, so tests that go on afterwards undo both
 * by hand.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/Input.hpp"
#include "platform/Time.hpp"
#include "ui/MessagePauseGame.hpp"
#include "ui/PageMainGame.hpp"
#include "unit/runner/RunnerFixture.hpp"

using platform::GameObject;
using platform::Input;
using platform::Time;

namespace {

// A settings dialog that counts its openings.
struct Settings : platform::Component, platform::CallTarget {
  int shown = 0;
  // The page's call arrives as an operation name. Only StartShowMessage is counted, so shown stays
  // 0 if the dialog gets a different call.
  bool ReceiveCall(std::string_view operation, const platform::CallArgument&) override {
    if (operation != "StartShowMessage") return false;
    ++shown;
    return true;
  }
};

// The main page in a run, with its pause and settings dialogs (closed).
class PageDialogs : public RunnerTest {
 protected:
  PageDialogs() {
    engine->Instantiate(
        {"ContainMainGame", [this](GameObject& container) {
           // The references are filled in while the container is built, so they are in place
           // before the page's first frame.
           page = engine->CreateGameObject("MainCamera", &container)->AddComponent<PageMainGame>();
           page->scene.containMainGame = &container;
           page->scene.mesPauseGame = Closed("MessagePauseGame");
           page->scene.mesPauseGame->AddComponent<MessagePauseGame>();
           page->scene.mesSetting = Closed("MessageSetting");
           settings = page->scene.mesSetting->AddComponent<Settings>();
         }});
    Frames(1);
    Ground();
    SpawnHero();
    StartRun();
  }
  // The time scale is static, so a test that ends paused would leave time stopped for the next
  // one.
  ~PageDialogs() override { Time::timeScale = 1; }

  GameObject* Closed(const std::string& name) {
    GameObject* dialog = engine->CreateGameObject(name);
    // New objects start active, and an open dialog would keep the back key from doing anything.
    dialog->SetActive(false);
    return dialog;
  }
  void Back() {
    Input::BackKey();
    Frames(1);
  }
  // Asks for both signs, because an open dialog over a running game, or stopped time without the
  // dialog, is no pause.
  bool Paused() const { return page->scene.mesPauseGame->activeSelf() && Time::timeScale == 0; }

  PageMainGame* page = nullptr;
  Settings* settings = nullptr;
};

}  // namespace

TEST_F(PageDialogs, TheBackKeyPausesARunAndOpensTheSettingsInTheMenu) {
  Back();
  EXPECT_TRUE(Paused());
  // Ends the pause without the resume countdown, so the menu half begins with no dialog showing
  // and time running.
  page->scene.mesPauseGame->SetActive(false);
  Time::timeScale = 1;
  Modules::statusGame = StatusGame::menu;
  Back();
  EXPECT_EQ(settings->shown, 1);
  EXPECT_TRUE(page->scene.mesSetting->activeSelf());
  EXPECT_FALSE(page->scene.mesPauseGame->activeSelf());
}

TEST_F(PageDialogs, TheBackKeyDoesNothingWhileAnyDialogShows) {
  using Slot = std::function<platform::Ref<GameObject>&(PageMainGame::SceneReferences&)>;
  // A slot returns the field itself and not a copy, so the loop can put an open dialog into it and
  // restore it later. Some fields belong to the page's scene references and others are static in
  // Modules; the latter ignore the argument.
  const std::pair<const char*, Slot> slots[] = {{"settings", [](auto& s) -> auto& {return s.mesSetting;
}
}
, {"save me", [](auto&) -> auto& {return Modules::mesSaveMeBox;
}
}
, {"not enough keys", [](auto&) -> auto& {return Modules::mesNotEnoughKey;
}
}
, {"first-play bonus", [](auto&) -> auto& {return Modules::bonusFirstBox;
}
}
, {"countdown", [](auto& s) -> auto& {return s.mesCountTime;
}
}
, {"languages", [](auto& s) -> auto& {return s.listLanguageBox;
}
}
, {"boards reward", [](auto& s) -> auto& {return s.getSkisBox;
}
}
, {"keys reward", [](auto& s) -> auto& {return s.getKeysBox;
}
}
, {"missions", [](auto& s) -> auto& {return s.missionsBox;
}
}
, {"challenge", [](auto& s) -> auto& {return s.challengeBox;
}
}
, {"rate", [](auto& s) -> auto& {return s.rateBox;
}
}
, {"share", [](auto& s) -> auto& {return s.shareFBBox;
}
}
, {"invite", [](auto& s) -> auto& {return s.inviteFBBox;
}
}
, {"network", [](auto& s) -> auto& {return s.networkBox;
}
}
, {"room", [](auto& s) -> auto& {return s.roomBox;
}
}
, {"find opponents", [](auto& s) -> auto& {return s.findOpponentsBox;
}
}
, {"online result", [](auto& s) -> auto& {return s.resultOnlineBox;
}
}
,
}
;
for (const auto& [name, slot] : slots) {
  platform::Ref<GameObject>& ref = slot(page->scene);
  // The settings slot already holds the fixture's dialog. It has to be put back, or the field
  // would be left with the object destroyed at the end of the pass.
  const platform::Ref<GameObject> before = ref;
  GameObject* open = engine->CreateGameObject(name);
  ref = open;
  // These are the two states in which the key otherwise acts: in play it would pause and in the
  // menu it would open the settings.
  for (StatusGame status : {StatusGame::play, StatusGame::menu}) {
    Modules::statusGame = status;
    Back();
    EXPECT_FALSE(page->scene.mesPauseGame->activeSelf()) << name;
    EXPECT_EQ(Time::timeScale, 1) << name;
  }
  EXPECT_EQ(settings->shown, 0) << name;
  if (before) {
    ref = before;
  } else {
    ref = nullptr;
  }
  engine->Destroy(open);
}
// The loop ends in the menu state, so play is set again. This last pause shows that the key still
// works and that it was the open dialogs that held it back.
Modules::statusGame = StatusGame::play;
Back();
EXPECT_TRUE(Paused()) << "with every dialog closed it pauses";
}

TEST_F(PageDialogs, ThePauseButtonPausesOnlyARunThatGoesOn) {
  struct Case {
    const char* name;
    StatusGame status;
    bool online, pauses;
  };
  for (const Case& c :
       {Case{"in play", StatusGame::play, false, true}, Case{"an online race", StatusGame::play, true, false},
        Case{"after the crash", StatusGame::over, false, false},
        Case{"in the menu", StatusGame::menu, false, false}}) {
    Modules::statusGame = c.status;
    Modules::startViewOnline = c.online;
    page->ButtonPauseGameClick();
    EXPECT_EQ(Paused(), c.pauses) << c.name;
    // Undone after each case, or the pause from the first would make the ones that must not pause
    // look paused.
    page->scene.mesPauseGame->SetActive(false);
    Time::timeScale = 1;
  }
  Modules::startViewOnline = false;
}

TEST_F(PageDialogs, APauseEndsTheTouchItCaught) {
  Input::PointerDown(0, {240, 400});
  Frames(1);
  // Makes sure the page has caught the touch; otherwise the checks below would hold even if a
  // pause ended nothing.
  ASSERT_TRUE(page->firstSwipe);
  page->ButtonPauseGameClick();
  Frames(1);
  EXPECT_FALSE(page->firstSwipe);
  Time::timeScale = 1;  // resumed with the finger still down
  // The same finger moves 220 to the right. Taken as a swipe, this would raise the swipe count and
  // could send the hero to another lane.
  Input::PointerMove(0, {460, 400});
  Frames(1);
  Input::PointerUp(0, {460, 400});
  Frames(1);
  EXPECT_EQ(hero->numberLaneNew, 0) << "the touch from before the pause swipes nothing";
  EXPECT_EQ(page->swipes, 0);
}
