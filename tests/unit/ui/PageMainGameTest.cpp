/*
 * Plays the main page from the menu into a run with simulated input and checks what the player
 * would see and when. Tests write their saved values first and boot afterwards, because the page
 * takes its totals and flags from the store at launch. From there a tap leads from the menu
 * through the start phase to play, and the helpers count frames until such a state is reached; 60
 * frames make a second. Some tests run more than one round, ending a run by setting the status to
 * over before resetting the page.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Modules.hpp"
#include "core/TypeItems.hpp"
#include "localization/AllLanguages.hpp"
#include "platform/Animator.hpp"
#include "platform/GameObject.hpp"
#include "platform/Input.hpp"
#include "platform/RenderSettings.hpp"
#include "platform/Time.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"
#include "runner/CameraController.hpp"
#include "scenes/GameScenes.hpp"
#include "track/EnemyController.hpp"
#include "ui/ButtonItemBuy.hpp"
#include "ui/PageMainGame.hpp"
#include "ui/RunHud.hpp"
#include "unit/scenes/GameScenesFixture.hpp"

using platform::GameObject;
using platform::Input;
using platform::Vector3;

namespace {

// The real scenes up to the menu, played through the real input.
class MainPage : public GameScenesTest {
 protected:
  // Fixes a 3 : 5 screen but does not boot: each test first decides what the store holds.
  void SetUp() override {
    Input::Reset();
    Input::screenWidth = 480;
    Input::screenHeight = 800;
  }
  // The scenes are destroyed before the static render and input state they use is reset.
  void TearDown() override {
    engine.reset();
    platform::RenderSettings::Reset();
    Input::Reset();
  }
  // Can be called again in one test after the engine has been replaced; it then points `page` at
  // the new scene's page.
  void Boot() {
    BootToMenu(0);
    page = dynamic_cast<PageMainGame*>(Modules::MainPage());
    ASSERT_NE(page, nullptr);
    Frames(90);  // the opening panel has gone
  }
  // Frames until `done`, at most `limit`; the frames it took (limit + 1: never).
  template <class Done>
  int FramesUntil(Done done, int limit = 600) {
    // Runs a frame before the first check, so a condition that is already true still costs one
    // frame and the result is never 0. Callers compare the result with the limit they passed: with
    // a limit of 40, a timeout returns 41 and ASSERT_LE(..., 40) fails.
    for (int frames = 1; frames <= limit; ++frames) {
      Frames(1);
      if (done()) return frames;
    }
    return limit + 1;
  }
  int UntilPlay() {
    // Uses the default limit, so a run that does not begin returns 601 after ten simulated
    // seconds.
    return FramesUntil([] { return Modules::statusGame == StatusGame::play; });
  }
  GameObject& Menu(const std::string& path) const {
    // Paths are relative to the menu's container. EXPECT is used because a fatal gtest assertion
    // cannot stand in a function that returns a reference.
    GameObject* object = page->scene.containUIMenu->Find(path);
    EXPECT_NE(object, nullptr) << path;
    return *object;
  }
  // An unset reference yields a readable placeholder, so a comparison fails with a message and
  // does not crash.
  static std::string Text(const PageMainGame::TextRef& text) { return text ? text->text : "(none)"; }
  // The in-run item buttons shown: code and height.
  static std::vector<std::pair<std::string, float>> ItemButtons() {
    // The result keeps the order of the holder's children, and the comparison with the expected
    // list depends on it. Children already marked destroyed are left out, since they can still be
    // in the holder; a missing holder gives an empty list.
    std::vector<std::pair<std::string, float>> shown;
    GameObject* holder = Modules::containButtonBuy.get();
    for (std::size_t i = 0; holder && i < holder->childCount(); ++i)
      if (GameObject* child = holder->GetChild(i); !child->destroyed())
        shown.emplace_back(child->GetComponent<ButtonItemBuy>()->codeItem,
                           child->transform().localPosition.y);
    return shown;
  }
  // The "+n" labels under `parent`.
  static std::vector<std::string> Pops(const PageMainGame::ObjectRef& parent) {
    // Filters destroyed children as above, so a finished pop no longer counts.
    std::vector<std::string> labels;
    for (std::size_t i = 0; parent && i < parent->childCount(); ++i)
      if (GameObject* child = parent->GetChild(i); !child->destroyed())
        labels.push_back(child->Find("TextXPoint")->GetComponent<platform::Text>()->text);
    return labels;
  }

  PageMainGame* page = nullptr;
};

}  // namespace

// The best score is padded to seven digits, the other totals are shown as they are. The rest
// presses each menu button in turn and checks that none of them is taken for the tap that starts a
// run.
TEST_F(MainPage, TheMenuShowsTheSavedTotalsAndItsButtonsKeepTheMenu) {
  Saved("SaveScore", "1234");
  Saved("SaveCoin", "56");
  Saved("SaveSkis", "7");
  Saved("SaveKey", "3");
  Boot();
  EXPECT_EQ(Text(page->scene.textBestScore), "0001234");
  EXPECT_EQ(Text(page->scene.textTotalCoin), "56");
  EXPECT_EQ(Text(page->scene.textTotalSkis), "7");
  EXPECT_EQ(Text(page->scene.textTotalKeys), "3");
  EXPECT_EQ(Text(page->scene.textTapToPlay), "Tap to play");

  // pages and dialogs that are not in the game yet open nothing, and a press on them is no tap to play
  for (const char* button : {"ButtonShare"}) {
    // 70 frames are as long as the camera test allows between a tap and the start phase, so a
    // press wrongly taken for a tap to play would show in the status by then.
    Press(Menu(button));
    Frames(70);
    EXPECT_EQ(Modules::statusGame, StatusGame::menu) << button;
    EXPECT_TRUE(page->scene.containUIMenu->activeInHierarchy()) << button;
    EXPECT_TRUE(Modules::containMainGame->activeInHierarchy()) << button;
    EXPECT_TRUE(page->CheckNoMessageShow()) << button;
  }
  // TOP RUN opens the result page over the menu's place, and its Home brings the menu back as it was
  Press(Menu("ButtonTopRun"));
  // The result page takes the menu's place and is not laid over it, so the menu has to be inactive
  // while it shows.
  EXPECT_TRUE(Modules::containAchievement->activeSelf());
  EXPECT_FALSE(page->scene.containUIMenu->activeInHierarchy());
  Modules::containAchievement->Find("UI/ButtonHome")->GetComponent<platform::Button>()->Click();
  EXPECT_FALSE(Modules::containAchievement->activeSelf());
  EXPECT_TRUE(page->scene.containUIMenu->activeInHierarchy());
  EXPECT_EQ(Modules::statusGame, StatusGame::menu);
  // those that are open over the menu
  const std::pair<const char*, const PageMainGame::ObjectRef*> dialogs[] = {
      {"ButtonSettings", &page->scene.mesSetting},    {"ButtonRate", &page->scene.rateBox},
      {"ButtonKeys", &page->scene.getKeysBox},        {"ButtonBoards", &page->scene.getSkisBox},
      {"ButtonMissions", &page->scene.missionsBox},   {"ButtonChallenge", &page->scene.challengeBox},
      {"ButtonOnline", &page->scene.findOpponentsBox}};
  // Each dialog is switched off again before the next press, since an open one would lie over the
  // menu's buttons.
  for (const auto& [button, dialog] : dialogs) {
    Press(Menu(button));
    EXPECT_TRUE((*dialog)->activeInHierarchy()) << button;
    (*dialog)->SetActive(false);
  }
  EXPECT_EQ(Modules::statusGame, StatusGame::menu);
  // Comes last because the shop replaces the whole main page, leaving no menu to press.
  Press(Menu("ButtonShop"));
  EXPECT_TRUE(Modules::containShopItem->activeInHierarchy());
  EXPECT_FALSE(Modules::containMainGame->activeInHierarchy());
}

// The rows along the bottom share the screen's width, on a phone's narrower
// shape as on the 3 : 5 window they were drawn for.
TEST_F(MainPage, TheMenuRowsFitSideBySideOnEveryScreenShape) {
  Boot();
  const std::vector<std::vector<const char*>> rows = {
      {"ButtonMissions", "ButtonChallenge"}, {"ButtonTopRun", "ButtonHero", "ButtonShop", "ButtonOnline"}};
  // The sizes are handed straight to the placement, so the shapes are tried without changing the
  // simulated screen or booting again.
  const std::pair<int, int> screens[] = {{480, 800}, {1080, 1920}, {1080, 2340}, {720, 1280}, {800, 800}};
  for (const auto& [width, height] : screens) {
    for (const auto& row : rows) {
      // Holds the right edge of the previous button. Starting at 0, the screen's left edge, it
      // makes the first button prove that it begins inside the screen.
      float right = 0;
      for (const char* name : row) {
        platform::UiPlacement at;
        ASSERT_TRUE(platform::PlaceOnScreen(Menu(name), width, height, at)) << name;
        // Both corners are converted to screen pixels, so neighbours are compared in one
        // coordinate space whatever their anchors are.
        const float left = at.ToScreen(at.rectMin).x, end = at.ToScreen(at.rectMax).x;
        EXPECT_GT(left, right) << name << " on " << width << "x" << height << ": apart from its neighbour";
        // Fitting must not come from shrinking the buttons away: each keeps more than 15 % of the
        // width, which is 72 px on 480 and 162 px on 1080.
        EXPECT_GT(end - left, 0.15f * width) << name << " on " << width << "x" << height;
        right = end;
      }
      EXPECT_LT(right, width) << row.back() << " on " << width << "x" << height << ": within the screen";
    }
  }
}

// Follows one tap through both phases: the camera's move, during which the status is still menu,
// and the start clip, which ends in play.
TEST_F(MainPage, ATapSwingsTheCameraThenTheStartClipPlaysAndHandsOverToPlay) {
  Saved("SaveGameGuide", "NO");  // the first run's guide has its own test
  Boot();
  auto* camera = page->gameObject().GetComponent<platform::Animator>();
  ASSERT_NE(camera, nullptr);
  Input::Tap();
  // Half a second is inside the camera's move; the next wait allows up to 40 more frames for its
  // end.
  Frames(30);
  EXPECT_EQ(Modules::statusGame, StatusGame::menu) << "the camera is on its way";
  EXPECT_FALSE(page->scene.containUIMenu->activeSelf()) << "the menu's controls are gone at the tap";
  EXPECT_TRUE(camera->IsInState("CameraMenuStart"));
  ASSERT_LE(FramesUntil([] { return Modules::statusGame == StatusGame::start; }, 40), 40);

  // the start clip: the runner walks back from its display point, the chaser runs up to it
  GameObject* hero = Modules::mainCharacter.get();
  // The tolerance allows for the runner having already moved a little in the frame that ended the
  // wait.
  EXPECT_NEAR(hero->transform().position().z, page->pointShowHero.z, 0.2f);
  EXPECT_EQ(page->pointHeroTarget.z, 0) << "where it stood in the menu";
  auto* chaser = page->createEnemyLeft->GetComponent<EnemyController>();
  EXPECT_EQ(page->pointEnemyLeftTarget.x, chaser->pointX);
  EXPECT_EQ(page->pointEnemyLeftTarget.z, chaser->pointZNear);
  const float clip = page->timeAniStart;
  EXPECT_NEAR(clip, 1.8f, 1e-4f) << "the shipped runner's start clip";
  const Vector3 before = chaser->transform().position();
  Frames(1);
  // Bounds the chaser's step by its speed: 7.5 units a second is 0.125 per frame, plus a little
  // for rounding. A jump straight to the target would exceed it.
  EXPECT_LE(glm::distance(chaser->transform().position(), before), 7.5f / 60 + 1e-4f);

  // play begins when the clip has run, with the runner exactly on its place
  const int frames = UntilPlay();
  // 1.8 s is 108 frames; the tolerance of 0.05 s allows three frames either way, which covers the
  // frame already spent above.
  EXPECT_NEAR(frames / 60.0f, clip, 0.05f);
  // Compared exactly, unlike the start position: the runner must be set onto the target at the
  // end, as the sum of many small steps would seldom land on it.
  EXPECT_EQ(hero->transform().position().z, page->pointHeroTarget.z);
  EXPECT_EQ(chaser->transform().position().z, chaser->pointZNear);
  EXPECT_TRUE(page->scene.containUIPlay->activeSelf());
  EXPECT_EQ(CameraController::Main()->objectFollow.get(), hero) << "the camera has handed over";
}

// Play needs two things, the end of the clip and the end of the camera's move. Here the clip
// finishes first and the camera is held back on purpose.
TEST_F(MainPage, TheStartWaitsForACameraStillInItsMove) {
  Saved("SaveGameGuide", "NO");
  Boot();
  auto* camera = page->gameObject().GetComponent<platform::Animator>();
  page->StartMainGame();  // as the end of the camera's move calls it, while the camera is held in the menu
                          // pose
  EXPECT_EQ(Modules::statusGame, StatusGame::start);
  // 2.5 s, well past the 1.8 s clip, so the camera is all that is left to wait for.
  Frames(150);
  EXPECT_EQ(Modules::statusGame, StatusGame::start) << "the clip has run, the camera has not";
  // Puts the animator into the state the waiting start looks for. With a look every 0.1 s, or 6
  // frames, the handover fits into the 8 allowed.
  camera->Play("CameraMenuRun");
  EXPECT_LE(UntilPlay(), 8) << "the rig looks every 0.1 s";
}

// Runs twice in one session: first with the guide, then as an online race, which must switch the
// guide off and bring the chaser's distance back from 2 to 1.
TEST_F(MainPage, TheFirstRunShowsTheGuideAndKeepsTheChaserAwayAnOnlineRaceClearsIt) {
  Boot();
  // Nothing was saved, so this is the value a new player starts with; the tests that save "NO" do
  // so to skip the guide.
  ASSERT_EQ(Modules::gameGuide, "YES");
  Input::Tap();
  // Four seconds cover the camera's move and the start clip together.
  ASSERT_LE(UntilPlay(), 240);
  EXPECT_TRUE(Modules::panelGameGuide->activeSelf());
  EXPECT_EQ(Modules::panelGameGuide->Find("TextGuide")->GetComponent<platform::Text>()->text, "Swipe left");
  EXPECT_EQ(Modules::distanceEnemy, 2);
  EXPECT_FALSE(Modules::allowUseHoverbike);

  Modules::statusGame = StatusGame::over;
  page->ReturnToMenu();
  Input::Tap();
  ASSERT_LE(FramesUntil([] { return Modules::statusGame == StatusGame::start; }, 120), 120);
  // Set in the start phase, before play begins, because the change to play is where the race is
  // expected to clear the guide.
  Modules::startViewOnline = true;  // the race's start handshake has run
  ASSERT_LE(UntilPlay(), 240);
  EXPECT_EQ(Modules::gameGuide, "NO");
  EXPECT_FALSE(Modules::panelGameGuide->activeSelf());
  EXPECT_EQ(Modules::distanceEnemy, 1);
  EXPECT_FALSE(page->scene.buttonPause->interactable) << "no pause in a race";
}

// A lone button sits at height 0 whichever kind it is. With both kinds in stock the head start
// keeps 0 and the booster moves up to 120. The number of items in stock does not change the number
// of buttons.
TEST_F(MainPage, TheItemButtonsStackTheHeadStartUnderTheScoreBooster) {
  Saved("SaveGameGuide", "NO");
  Boot();
  using Buttons = std::vector<std::pair<std::string, float>>;
  const struct {
    int headStarts, boosters;
    Buttons shown;
  } cases[] = {
      {0, 0, {}},
      {1, 0, {{"headStart", 0}}},
      {0, 2, {{"scoreBooster", 0}}},
      {2, 3, {{"headStart", 0}, {"scoreBooster", 120}}},
  };
  for (const auto& c : cases) {
    // The stock is set before the reset and the tap, as the buttons are built for the run that
    // follows.
    Modules::totalHeadStart = c.headStarts;
    Modules::totalScoreBooster = c.boosters;
    page->ResetGame();
    Input::Tap();
    ASSERT_LE(UntilPlay(), 240);
    EXPECT_EQ(ItemButtons(), c.shown) << c.headStarts << " head starts, " << c.boosters << " boosters";
    // Ends the run so that the next case can reset the page and start from a tap again.
    Modules::statusGame = StatusGame::over;
  }
}

// Gains are noticed by a check that repeats every two seconds in the menu. The order is what
// matters: first the "+n" label with the old total beside it, then the new total with the label
// gone.
TEST_F(MainPage, NewBoardsAndKeysPopTheirCountInTheMenuThenTheTotalFollows) {
  Boot();
  ASSERT_EQ(Text(page->scene.textSkis), std::to_string(Modules::totalSkis)) << "the totals it opens with";
  // Remembered so the expected texts are relative to whatever the launch loaded.
  const int boards = Modules::totalSkis, keys = Modules::totalKey;
  Modules::totalSkis = boards + 2;  // a reward in the menu
  Modules::totalKey = keys - 1;     // keys spent
  // 130 frames are just over one two-second interval, enough to catch the next check wherever in
  // the interval the change fell.
  ASSERT_LE(FramesUntil([&] { return !Pops(page->scene.parentSkis).empty(); }, 130), 130) << "every 2 s";
  EXPECT_EQ(Pops(page->scene.parentSkis), std::vector<std::string>{"+2"});
  EXPECT_TRUE(Pops(page->scene.parentKey).empty()) << "a loss pops nothing";
  EXPECT_EQ(Text(page->scene.textSkis), std::to_string(boards)) << "the total follows the pop";
  Frames(20);
  EXPECT_EQ(Text(page->scene.textSkis), std::to_string(boards + 2));
  EXPECT_EQ(Text(page->scene.textKey), std::to_string(keys - 1));
  EXPECT_TRUE(Pops(page->scene.parentSkis).empty()) << "the pop is gone";
  // Three seconds contain at least one further check, which must find nothing new.
  Frames(180);
  EXPECT_TRUE(Pops(page->scene.parentSkis).empty()) << "once";

  Input::Tap();
  ASSERT_LE(FramesUntil([] { return Modules::statusGame == StatusGame::start; }, 120), 120);
  // A gain outside the menu: another full interval passes below and must bring no pop.
  Modules::totalSkis += 1;
  Frames(130);
  EXPECT_TRUE(Pops(page->scene.parentSkis).empty()) << "only in the menu";
}

// Covers both ends of the wait: a list that does not come, where the player's own best is shown,
// and one that is there at the first look.
TEST_F(MainPage, TheRivalCheckWaitsFiveSecondsForTheListThenShowsThePlayersBest) {
  Saved("SaveGameGuide", "NO");
  Boot();
  Input::Tap();
  ASSERT_LE(UntilPlay(), 240);
  Modules::fbHighScore.clear();  // no list comes
  GameObject* marker = page->hud->parts.panelHighScoreNow.get();
  const int frames = FramesUntil([&] { return marker->activeSelf(); }, 600);
  // One second plus five retries makes 6 s, or 360 frames, give or take 6. An early fallback would
  // fail as surely as a late one.
  EXPECT_NEAR(frames / 60.0f, 6, 0.1f) << "1 s after play, then five retries a second apart";
  EXPECT_EQ(marker->Find("TextHighScore")->GetComponent<platform::Text>()->text,
            AllLanguages::Get(AllLanguages::playHighScore(), 0));
  EXPECT_EQ(Modules::totalScoreNow, Modules::totalScore);

  // a list that arrives in time names the nearest rival above the player's best
  Modules::statusGame = StatusGame::over;
  page->ReturnToMenu();
  Input::Tap();
  ASSERT_LE(UntilPlay(), 240);
  // The three lists run in parallel: index 1 is "ann" with 500. Of 900 and 500 the lower is the
  // nearer target, so her name and score are expected.
  Modules::fbHighScore = {900, 500};
  Modules::fbNameEnemy = {"far", "ann"};
  Modules::fbAvatarEnemy = {"Null", "Null"};
  // The first look comes a second after play begins, so 70 frames suffice; needing a retry would
  // go beyond them.
  ASSERT_LE(FramesUntil([&] { return marker->activeSelf(); }, 70), 70);
  // The name is shown in capitals, while the list keeps it as it came.
  EXPECT_EQ(marker->Find("TextHighScore")->GetComponent<platform::Text>()->text, "ANN");
  EXPECT_EQ(Modules::totalScoreNow, 500);
}

// Builds a small panel of its own and hands it to the page, so the lines can be read back
// directly. The two texts sit under the panel's second child, one for each localized word.
TEST_F(MainPage, TheBonusRoadBannerShowsTheLocalizedLinesUntilTheReset) {
  Boot();
  GameObject* panel = engine->CreateGameObject("TextEffectBonus");
  panel->SetActive(false);
  engine->CreateGameObject("Glow", panel);
  GameObject* lines = engine->CreateGameObject("Lines", panel);
  auto* top = engine->CreateGameObject("Top", lines)->AddComponent<platform::Text>();
  auto* bottom = engine->CreateGameObject("Bottom", lines)->AddComponent<platform::Text>();
  page->scene.panelTextEffectBonus = panel;
  // A language other than the default, so text left over from the start could not pass.
  Modules::indexLanguage = 2;

  page->ShowMessageBonusRoad();
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(top->text, AllLanguages::playBonus()[2]);
  EXPECT_EQ(bottom->text, AllLanguages::playRoad()[2]);

  page->ResetGame();
  EXPECT_FALSE(panel->activeSelf());
}

// Calls the same method twice on hand-made panels, before and after the two data fields are set,
// so the difference can come from the data alone.
TEST_F(MainPage, ThePopUpsOfAnEmptyMissionAndChallengeStayHidden) {
  Boot();
  GameObject* missions = engine->CreateGameObject("PanelMissions");
  GameObject* challenge = engine->CreateGameObject("PanelChallenge");
  missions->SetActive(false);
  challenge->SetActive(false);
  page->scene.panelMissions = missions;
  page->scene.panelChallenge = challenge;
  page->ShowMissionsChallenge();
  EXPECT_FALSE(missions->activeSelf());
  EXPECT_FALSE(challenge->activeSelf());
  Modules::dataMissionsUse = "M1";
  Modules::dataChallengeUse = "C1";
  page->ShowMissionsChallenge();
  EXPECT_TRUE(missions->activeSelf());
  EXPECT_TRUE(challenge->activeSelf());
  // 125 frames are just over 2 s: late enough for the challenge to have gone, while the missions
  // panel must still be there.
  Frames(125);
  EXPECT_TRUE(missions->activeSelf());
  EXPECT_FALSE(challenge->activeSelf()) << "the challenge hides itself after 2 s";
}

// Changing the index alone updates no caption; ChangeAllLanguage() applies it. Each row pairs a
// label with its table, and text and font are both checked at index 3.
TEST_F(MainPage, EveryCaptionFollowsTheLanguage) {
  Boot();
  Modules::indexLanguage = 3;
  page->ChangeAllLanguage();
  const std::pair<PageMainGame::TextRef, const AllLanguages::Texts&> captions[] = {
      {page->scene.textTapToPlay, AllLanguages::menuTapToPlay()},
      {page->scene.textButMission, AllLanguages::menuMissions()},
      {page->scene.textButChallenge, AllLanguages::menuChallenge()},
      {page->scene.textButTopRun, AllLanguages::menuTopRun()},
      {page->scene.textButHero, AllLanguages::menuHero()},
      {page->scene.textButShop, AllLanguages::menuShop()},
      {page->scene.textButOnline, AllLanguages::menuOnline()},
      {page->scene.textNoteGetFree, AllLanguages::menuGetFree()},
  };
  for (const auto& [text, texts] : captions) {
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, texts[3]);
    EXPECT_EQ(text->font, AllLanguages::FontA(3));
  }
}

// The launch in progress counts as well: 2 earlier launches make this the third, so the dialog is
// offered, while 1 makes it the second and it is not. A player who has already rated is not asked
// even after 5.
TEST_F(MainPage, TheRateDialogIsOfferedFromTheThirdLaunchOverAnEmptyMenuOnly) {
  const struct {
    int launchesBefore;
    const char* rated;
    bool offered;
  } cases[] = {{1, "0", false}, {2, "0", true}, {5, "1", false}};
  for (const auto& c : cases) {
    store().SetInt("SaveTotalUseGame", c.launchesBefore);
    Saved("SaveRateGame", c.rated);
    // The 90 frames in Boot() outlast the one-second delay of the offer, so the answer is settled
    // on return.
    Boot();  // a second after the menu is up
    EXPECT_EQ(page->scene.rateBox->activeSelf(), c.offered) << c.launchesBefore << " launches before";
    // not over another dialog
    page->scene.rateBox->SetActive(false);
    // Opens the settings first and then resets the page; 70 frames again outlast the delay, and
    // the offer must stay away.
    page->scene.mesSetting->SetActive(true);
    page->ResetGame();
    Frames(70);
    EXPECT_FALSE(page->scene.rateBox->activeSelf());
    // A fresh launch for the next case. The old scenes go before the static values are restored;
    // the store survives, which is why each case writes both of its keys. `page` points to a
    // destroyed object until Boot() sets it again.
    engine.reset();
    Modules::RestoreInitialValues();
    engine = std::make_unique<platform::Engine>();
  }
}
