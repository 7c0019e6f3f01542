#include <gtest/gtest.h>

#include <vector>

#include "core/MainPageBase.hpp"
#include "core/PageController.hpp"
#include "flow/RunFlow.hpp"
#include "platform/Time.hpp"
#include "platform/ui/Image.hpp"
#include "runner/HeroController.hpp"
#include "services/ADSController.hpp"
#include "unit/core/ModulesFixture.hpp"

using platform::GameObject;

namespace {

struct CountingPage : PageController {
  int starts = 0;
  void CallStart() override { ++starts; }
};

struct CountingMainPage : MainPageBase {
  void ChangeAllLanguage() override {}
  int resets = 0;
  // Counts the call and passes it on to the real flow, so a test can check both that the menu was
  // asked to reset and that the run was cleared. A RunFlow must exist by then, which the fixture
  // ensures by creating it first.
  void ResetGame() override {
    ++resets;
    RunFlowBase::Instance()->ResetGame();
  }
};

// Takes the place of the real ad display and only counts the requests.
struct CountingAds : ADSController {
  int shown = 0;
  void ShowInterstitial() override { ++shown; }
};

}  // namespace

// The run flow and the page containers, each with its page on the child "MainCamera".
class RunFlowTest : public ModulesTest {
 protected:
  RunFlowTest() {
    flow = engine->CreateGameObject("RunFlow")->AddComponent<RunFlow>();
    mainPage = Container(Modules::containMainGame, "ContainMainGame")->AddComponent<CountingMainPage>();
    highScorePage = Container(Modules::containHighScore, "ContainHighScore")->AddComponent<CountingPage>();
    openBoxPage = Container(Modules::containOpenBox, "ContainOpenBox")->AddComponent<CountingPage>();
    resultPage = Container(Modules::containAchievement, "ContainAchievement")->AddComponent<CountingPage>();
    // Only the main page stays open, as during a run, so a page that is active afterwards was
    // opened by the flow.
    Modules::containHighScore->SetActive(false);
    Modules::containOpenBox->SetActive(false);
    Modules::containAchievement->SetActive(false);
  }

  // Puts the new container into its Modules slot but returns the child "MainCamera", because the
  // page component belongs on that child and not on the container.
  GameObject* Container(Modules::ObjectRef& slot, const char* name) {
    GameObject* container = engine->CreateGameObject(name);
    slot = container;
    return engine->CreateGameObject("MainCamera", container);
  }

  RunFlow* flow;
  CountingMainPage* mainPage;
  CountingPage* highScorePage;
  CountingPage* openBoxPage;
  CountingPage* resultPage;
};

// The price doubles with timeSaveMe, the number of revives so far: 3 - 1 leaves 2 keys, and 2 - 2
// leaves none. The third would cost 4, so 3 keys are not enough, and the refusal must leave keys,
// count, status and store as they were.
TEST_F(RunFlowTest, RevivesCost1Then2Then4KeysAndTheThirdIsRefusedWith3Keys) {
  Modules::totalKey = 3;
  Modules::statusGame = StatusGame::over;
  EXPECT_TRUE(flow->HandleReborn());
  EXPECT_EQ(Modules::totalKey, 2);
  // The revive set the status to play, so the next defeat has to be staged again.
  Modules::statusGame = StatusGame::over;
  EXPECT_TRUE(flow->HandleReborn());
  EXPECT_EQ(Modules::totalKey, 0);
  EXPECT_EQ(Read("SaveKey"), "0");

  Modules::totalKey = 3;
  Modules::statusGame = StatusGame::over;
  EXPECT_FALSE(flow->HandleReborn());
  EXPECT_EQ(Modules::totalKey, 3);
  EXPECT_EQ(Modules::timeSaveMe, 2);
  EXPECT_EQ(Modules::statusGame, StatusGame::over);
  EXPECT_EQ(Read("SaveKey"), "0");
}

TEST_F(RunFlowTest, HugeReviveCountIsUnaffordable) {
  Modules::totalKey = 1'000'000;
  // The price would be 2 to the power of 40, far beyond a 32-bit int. Cut to 32 bits it would be
  // 0, and the revive would look free.
  Modules::timeSaveMe = 40;
  EXPECT_FALSE(flow->HandleReborn());
  EXPECT_EQ(Modules::totalKey, 1'000'000);
}

TEST_F(RunFlowTest, ReviveKeepsTheRunAndClearsItsTroubles) {
  GameObject* heroObject = engine->CreateGameObject("Hero");
  auto* hero = heroObject->AddComponent<HeroController>();
  hero->statusHero = StatusHero::fallA;
  Modules::mainCharacter = heroObject;
  Modules::panelCrackGlass = engine->CreateGameObject("Crack");
  Modules::totalKey = 5;
  Modules::statusGame = StatusGame::over;
  Modules::speedGame = 1.2f;
  Modules::scorePlayer = 512;
  Modules::coinPlayer = 40;
  Modules::xPointPlayer = 4;  // doubled from 2 by a running x-point
  Modules::numberXpoint = 2;
  // This and the enemy distance below start at values the revive must change, to 1 and 2, so
  // leaving them alone would be noticed.
  Modules::speedAddMoreUse = 0;
  Modules::distanceEnemy = 0;
  Modules::useSkis = Modules::usePower = Modules::useMagnet = Modules::useRocket = true;
  Modules::useJumper = Modules::useXPoint = Modules::useCable = Modules::useBonus = true;
  Modules::runGameOverEffect = Modules::getPointFirst = true;

  ASSERT_TRUE(flow->HandleReborn());

  EXPECT_EQ(Modules::speedGame, 1.2f);
  EXPECT_EQ(Modules::scorePlayer, 512);
  EXPECT_EQ(Modules::coinPlayer, 40);
  EXPECT_EQ(Modules::xPointPlayer, 2)
      << "the revive keeps the multiplier; only the ended x-point gives its share back";
  EXPECT_EQ(Modules::statusGame, StatusGame::play);
  // A revive puts the enemy at distance 2, while ResetGame starts a new run with 1.
  EXPECT_EQ(Modules::distanceEnemy, 2);
  EXPECT_EQ(Modules::timeSaveMe, 1);
  EXPECT_EQ(Modules::speedAddMoreUse, 1);
  for (bool flag : {Modules::useSkis, Modules::usePower, Modules::useMagnet, Modules::useRocket,
                    Modules::useJumper, Modules::useXPoint, Modules::useCable, Modules::useBonus})
    EXPECT_FALSE(flag);
  EXPECT_FALSE(Modules::runGameOverEffect);
  EXPECT_FALSE(Modules::getPointFirst);
  EXPECT_FALSE(Modules::panelCrackGlass->activeSelf());
  EXPECT_EQ(hero->statusHero, StatusHero::run);
  // The first revive costs one key, 5 - 1, and the new amount is saved at once.
  EXPECT_EQ(Read("SaveKey"), "4");
}

TEST_F(RunFlowTest, GameOverOpensTheNextPage) {
  struct Case {
    float score;
    int boxes;
    const char* page;
    float best;
  };
  // A new best score comes first, then unopened boxes, then the result page. The last row has both
  // a new best and a box, and the high-score page wins.
  const Case cases[] = {
      {150, 0, "high score", 150},
      {100, 0, "result", 100},  // equal to the best is no new best
      {100, 2, "open box", 100},
      {150, 1, "high score", 150},  // the box page follows from the high-score page
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    // HandleGameOver closes the main page and opens another, so the pages are put back before each
    // case.
    Modules::containMainGame->SetActive(true);
    for (auto* container :
         {&Modules::containHighScore, &Modules::containOpenBox, &Modules::containAchievement})
      (*container)->SetActive(false);
    highScorePage->starts = openBoxPage->starts = resultPage->starts = 0;
    // With the key gone, an empty read later proves that a score which is no new best was not
    // saved.
    store().DeleteKey("SaveScore");
    Modules::totalScore = 100;
    Modules::scorePlayer = c.score;
    Modules::totalMysteryBox = c.boxes;
    Modules::nextPageOpenBox = "";

    flow->HandleGameOver();

    const std::string page = c.page;
    EXPECT_FALSE(Modules::containMainGame->activeSelf());
    EXPECT_EQ(Modules::containHighScore->activeSelf(), page == "high score");
    EXPECT_EQ(Modules::containOpenBox->activeSelf(), page == "open box");
    EXPECT_EQ(Modules::containAchievement->activeSelf(), page == "result");
    EXPECT_EQ(highScorePage->starts, page == "high score" ? 1 : 0);
    EXPECT_EQ(openBoxPage->starts, page == "open box" ? 1 : 0);
    EXPECT_EQ(resultPage->starts, page == "result" ? 1 : 0);
    // Opened straight from the game over, the box page is told to go on to the result page. On the
    // other routes the text stays empty.
    EXPECT_EQ(Modules::nextPageOpenBox, page == "open box" ? "ShowAchievement" : "");
    EXPECT_EQ(Modules::totalScore, c.best);
    EXPECT_EQ(Read("SaveScore"), page == "high score" ? "150" : "");
    EXPECT_TRUE(Modules::showScorePlay);
  }
}

// Keys, skis and head starts picked up in a run change only the members, so the game over has to
// write them. Coins are counted apart and are added first: 100 + 25.
TEST_F(RunFlowTest, GameOverBanksCoinsAndSavesStockPickedUpInTheRun) {
  Modules::totalCoin = 100;
  Modules::coinPlayer = 25;
  Modules::totalKey = 12;
  Modules::totalSkis = 7;
  Modules::totalHeadStart = 4;
  flow->HandleGameOver();
  EXPECT_EQ(Modules::totalCoin, 125);
  EXPECT_EQ(Read("SaveCoin"), "125");
  EXPECT_EQ(Read("SaveKey"), "12");
  EXPECT_EQ(Read("SaveSkis"), "7");
  EXPECT_EQ(Read("SaveHeadStart"), "4");
}

TEST_F(RunFlowTest, EverySecondGameOverShowsAnInterstitial) {
  auto* ads = engine->CreateGameObject("Ads")->AddComponent<CountingAds>();
  // The flow reaches the ads through Instance(), so the counts mean something only if that is the
  // counting object.
  ASSERT_EQ(ADSController::Instance(), ads);
  std::vector<int> shownAfter;
  for (int i = 0; i < 6; ++i) {
    flow->HandleGameOver();
    shownAfter.push_back(ads->shown);
  }
  // The number rises after the second, fourth and sixth game over; the first one shows nothing.
  EXPECT_EQ(shownAfter, (std::vector<int>{0, 1, 1, 2, 2, 3}));
}

// An abandoned run is booked like a finished one: 300 beats the best score of 100, and 10 + 5
// coins are saved. It then goes to the menu through the main page's reset, without opening the
// result page.
TEST_F(RunFlowTest, AbandoningARunBooksItAndReturnsToTheMenu) {
  for (bool fromPause : {true, false}) {
    SCOPED_TRACE(fromPause ? "pause dialog" : "online result dialog");
    mainPage->resets = 0;
    platform::Time::timeScale = 0;
    Modules::statusGame = StatusGame::play;
    Modules::totalScore = 100;
    Modules::scorePlayer = 300;
    Modules::totalCoin = 10;
    Modules::coinPlayer = 5;
    Modules::totalKey = 9;
    Modules::totalSkis = 8;
    Modules::totalHeadStart = 2;
    Modules::autoTapPlay = true;

    flow->AbandonRun(fromPause);

    // The pause dialog stops time, so leaving from it has to start time again. Coming from the
    // online result, the flow does not touch the time scale, and the 0 set above remains.
    EXPECT_EQ(platform::Time::timeScale, fromPause ? 1.0f : 0.0f);
    EXPECT_EQ(Modules::totalScore, 300);
    EXPECT_EQ(Read("SaveScore"), "300");
    EXPECT_EQ(Read("SaveCoin"), "15");
    EXPECT_EQ(Read("SaveKey"), "9");
    EXPECT_EQ(Read("SaveSkis"), "8");
    EXPECT_EQ(Read("SaveHeadStart"), "2");
    EXPECT_FALSE(Modules::autoTapPlay);
    EXPECT_EQ(mainPage->resets, 1);
    EXPECT_EQ(Modules::statusGame, StatusGame::menu);
    EXPECT_EQ(Modules::scorePlayer, 0);
    EXPECT_EQ(resultPage->starts, 0);
  }
  // The second case leaves time stopped, and timeScale is static, so it would carry over into
  // later tests.
  platform::Time::timeScale = 1;
}

TEST_F(RunFlowTest, ResetGamePutsTheRunBackAndClearsTheScreen) {
  GameObject* guide = engine->CreateGameObject("Guide");
  Modules::panelGameGuide = guide;
  auto* guideText = engine->CreateGameObject("TextGuide", guide)->AddComponent<platform::Text>();
  GameObject* arrow = engine->CreateGameObject("ArrowGuide", guide);
  arrow->transform().SetLocalEulerAngles({0, 0, 90});
  auto* icon = engine->CreateGameObject("IconItemBuy", guide)->AddComponent<platform::Image>();
  // Hides the parts of the guide, so that finding them active later shows that the reset brought
  // them back.
  for (std::size_t i = 0; i < guide->childCount(); ++i) guide->GetChild(i)->SetActive(false);
  Modules::containButtonBuy = engine->CreateGameObject("Buttons");
  GameObject* button = engine->CreateGameObject("Button", Modules::containButtonBuy.get());
  Modules::panelCrackGlass = engine->CreateGameObject("Crack");

  Modules::statusGame = StatusGame::over;
  Modules::speedGame = 1.4f;
  Modules::coinPlayer = 7;
  Modules::scorePlayer = 70;
  Modules::xPointPlayer = 6;
  Modules::useMagnet = true;
  Modules::allowUseHoverbike = false;
  Modules::distanceEnemy = 0;
  Modules::timeSaveMe = 3;
  Modules::totalMysteryBox = 2;
  Modules::pitchCoin = 0.8f;
  Modules::oldTime = 5;
  Modules::stepGuide = 3;
  Modules::startViewOnline = true;

  flow->ResetGame();

  EXPECT_EQ(Modules::statusGame, StatusGame::menu);
  EXPECT_EQ(Modules::speedGame, 0.78f);
  EXPECT_EQ(Modules::coinPlayer, 0);
  EXPECT_EQ(Modules::scorePlayer, 0);
  EXPECT_EQ(Modules::xPointPlayer, 1);
  EXPECT_FALSE(Modules::useMagnet);
  EXPECT_TRUE(Modules::allowUseHoverbike);
  EXPECT_EQ(Modules::distanceEnemy, 1);
  EXPECT_EQ(Modules::timeSaveMe, 0);
  EXPECT_EQ(Modules::totalMysteryBox, 2) << "boxes not yet opened are kept for the next box page";
  EXPECT_EQ(Modules::pitchCoin, 0.95f);
  EXPECT_EQ(Modules::oldTime, 0);
  EXPECT_FALSE(Modules::startViewOnline);
  EXPECT_FALSE(Modules::panelCrackGlass->activeSelf());
  EXPECT_TRUE(button->destroyed());

  // The guide is not marked as done here, so the reset returns it to its first step, with that
  // step's text and the arrow turned back from 90 degrees to 0.
  EXPECT_EQ(Modules::stepGuide, 0);
  for (std::size_t i = 0; i < guide->childCount(); ++i) EXPECT_TRUE(guide->GetChild(i)->activeSelf());
  EXPECT_EQ(guideText->text, "Swipe left");
  EXPECT_EQ(arrow->transform().localEulerAngles(), platform::Vector3(0, 0, 0));
  // The object is active like its siblings, but its Image component is switched off, so no icon is
  // drawn.
  EXPECT_FALSE(icon->enabled());
}

TEST_F(RunFlowTest, ResetGameLeavesTheGuideAloneOnceItIsDone) {
  GameObject* guide = engine->CreateGameObject("Guide");
  Modules::panelGameGuide = guide;
  auto* guideText = engine->CreateGameObject("TextGuide", guide)->AddComponent<platform::Text>();
  guideText->text = "Swipe up";
  // "NO" marks the guide as finished. The reset must then leave both its text and its step
  // untouched.
  Modules::gameGuide = "NO";
  Modules::stepGuide = 2;
  flow->ResetGame();
  EXPECT_EQ(guideText->text, "Swipe up");
  EXPECT_EQ(Modules::stepGuide, 2);
}

// A run counts as under way in every status but the menu, and the save-me dialog still belongs to
// it. Once HandleGameOver has booked the run, closing must not add its coins again, although the
// status is over in both rows.
TEST_F(RunFlowTest, ClosingTheGameBooksTheRunUnderWayOnce) {
  struct Case {
    const char* what;
    StatusGame status;
    bool gameOverFirst;
    bool books;
  };
  const Case cases[] = {
      {"on the menu", StatusGame::menu, false, false},
      {"during the start animation", StatusGame::start, false, true},
      {"in play", StatusGame::play, false, true},
      {"paused", StatusGame::pause, false, true},
      {"in a flight", StatusGame::flyScene, false, true},
      {"on the save-me dialog", StatusGame::over, false, true},
      {"after the game over", StatusGame::over, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts a new run, so a booking made for the row before does not block this one.
    flow->ResetGame();
    Modules::totalCoin = 10;
    Modules::totalScore = 100;
    Modules::coinPlayer = 5;
    Modules::scorePlayer = 300;
    Modules::statusGame = c.status;
    if (c.gameOverFirst) flow->HandleGameOver();
    // Read after the optional game over, so it is 15 in that row and 10 in the others. The check
    // below then sees only what closing adds.
    const int coinsBefore = Modules::totalCoin;

    EXPECT_EQ(flow->BookRunOnClose(), c.books);
    EXPECT_EQ(Modules::totalCoin, coinsBefore + (c.books ? 5 : 0));
    // A second close request must find nothing left to book, or the 5 coins would be added twice.
    EXPECT_FALSE(flow->BookRunOnClose()) << "booked twice";
    if (c.books || c.gameOverFirst) {
      EXPECT_EQ(Read("SaveCoin"), "15");
      EXPECT_EQ(Read("SaveScore"), "300");
    }
    EXPECT_EQ(Modules::statusGame, c.status) << "closing leaves the run where it was";
    // Empties the store, so the next row cannot pass on the 15 coins or the score saved by this
    // one.
    store().DeleteAll();
  }
}
