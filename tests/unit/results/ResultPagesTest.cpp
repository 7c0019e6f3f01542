// The pages after a run as the scene builds them: the new-high-score page, the result page and
// its boards.
#include <gtest/gtest.h>

#include "core/PageController.hpp"
#include "flow/RunFlow.hpp"
#include "meta/ListCharacterUse.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "results/PageAchievement.hpp"
#include "results/PageHighScore.hpp"
#include "scenes/ResultPages.hpp"
#include "unit/core/ModulesFixture.hpp"

using platform::GameObject;

namespace {

// Takes the place of the box page's controller and counts how often the page is started.
struct CountingPage : PageController {
  int starts = 0;
  void CallStart() override { ++starts; }
};

// Gives "(none)" when the object or its text component is missing, so a wrong path shows up as a
// failed comparison and not as a null access.
std::string TextOf(const GameObject& root, const std::string& path) {
  const GameObject* o = root.Find(path);
  const auto* text = o ? o->GetComponent<platform::Text>() : nullptr;
  return text ? text->text : "(none)";
}

}  // namespace

class ResultPagesTest : public ModulesTest {
 protected:
  // Publishes the pages through the global Modules fields, where the page flow looks for them. The
  // RunFlow component is created here because Open() goes through RunFlowBase::Instance().
  ResultPagesTest() {
    engine->CreateGameObject("RunFlow")->AddComponent<RunFlow>();
    Modules::containMainGame = engine->CreateGameObject("ContainMainGame");
    Modules::containHighScore = ResultPages::BuildHighScorePage(*engine);
    Modules::containAchievement = ResultPages::BuildResultPage(*engine);
    GameObject* box = engine->CreateGameObject("ContainOpenBox");
    boxPage = engine->CreateGameObject("MainCamera", box)->AddComponent<CountingPage>();
    // The box page starts out hidden, so finding it active later means that the flow opened it.
    box->SetActive(false);
    Modules::containOpenBox = box;
    highScore = Modules::containHighScore->Find("MainCamera")->GetComponent<PageHighScore>();
    result = Modules::containAchievement->Find("MainCamera")->GetComponent<PageAchievement>();
  }

  void Open(const Modules::ObjectRef& page) {
    RunFlowBase::Instance()->OpenPage(page);
    Frames(30);  // the count-ups run their course
  }

  CountingPage* boxPage = nullptr;
  PageHighScore* highScore = nullptr;
  PageAchievement* result = nullptr;
};

TEST_F(ResultPagesTest, ABoardNumbersTheLinesItKeepsAndShadesEveryOtherRow) {
  BoardList& board = result->listWorld;
  // The blank line and the one without fields are dropped before numbering, so B gets index 2 and
  // not 4.
  board.Build(*result, std::string("A;Null;900\n\nno fields\nB;Null;800\n"), false);
  ASSERT_EQ(board.rows(), 2u);
  GameObject* content = board.panelTop->Find("Content");
  const GameObject& first = *content->GetChild(0);
  const GameObject& second = *content->GetChild(1);
  EXPECT_EQ(TextOf(first, "Index"), "1");
  EXPECT_EQ(TextOf(first, "Name"), "A");
  EXPECT_EQ(TextOf(second, "Index"), "2") << "a malformed line shifts no row";
  EXPECT_EQ(TextOf(second, "Score"), "800");
  EXPECT_EQ(second.GetComponent<platform::Image>()->color, BoardList::colorListLine);
  EXPECT_NE(first.GetComponent<platform::Image>()->color, BoardList::colorListLine);
  EXPECT_FALSE(board.panelLoading->activeSelf());

  // an answer without data keeps the rows and shows the loading text
  board.Build(*result, std::string("null"), false);
  EXPECT_EQ(board.rows(), 2u);
  EXPECT_TRUE(board.panelLoading->activeSelf());

  // an answer with no row is an empty board, which says so instead of loading for ever
  board.Build(*result, std::string(""), false);
  EXPECT_EQ(board.rows(), 0u);
  ASSERT_TRUE(board.panelLoading->activeSelf());
  EXPECT_EQ(TextOf(*board.panelLoading, "TextLoading"), "No one here yet");
}

TEST_F(ResultPagesTest, AfterARunTheResultShowsItsScoreAndCoinsAndDoublesTheCoinsOnce) {
  Modules::showScorePlay = true;
  Modules::scorePlayer = 1234.4f;
  Modules::coinPlayer = 40;
  // 140 is the total with the run's 40 already in it, so doubling adds another 40 and gives 180,
  // while the run's own figure goes from 40 to 80.
  Modules::totalCoin = 140;  // the run's coins are already banked
  Modules::totalScore = 5000;
  Open(Modules::containAchievement);
  EXPECT_EQ(result->textHighScore->text, "1234");
  EXPECT_EQ(result->textHighCoin->text, "40");
  EXPECT_EQ(result->textCoin->text, "140");
  // Opening the page uses the flag up, which is why the second opening below shows the best score
  // and the totals.
  EXPECT_FALSE(Modules::showScorePlay);
  ASSERT_TRUE(result->doubleCoin->interactable);

  result->CallReward(false);  // the video was not watched to the end
  EXPECT_EQ(Modules::totalCoin, 140);
  result->CallReward(true);
  result->CallReward(true);  // a second answer pays nothing
  Frames(30);
  EXPECT_EQ(Modules::totalCoin, 180);
  // The doubled total must also be in the saved data, not just in memory.
  EXPECT_EQ(Read("SaveCoin"), "180");
  EXPECT_EQ(result->textHighCoin->text, "80");
  EXPECT_FALSE(result->doubleCoin->interactable);

  // opened again from a menu: the best and the totals, nothing to double
  Open(Modules::containAchievement);
  EXPECT_EQ(result->textHighScore->text, "5000");
  EXPECT_EQ(result->textHighCoin->text, "180");
  EXPECT_FALSE(result->doubleCoin->interactable);
}

TEST_F(ResultPagesTest, TheCharacterStandsDazedAfterARunAndIdlesWhenThePageIsOpenedFromAMenu) {
  auto* characters = engine->CreateGameObject("Characters")->AddComponent<ListCharacterUse>();
  ListCharacterUse::Template hero;
  // The template needs the code of the hero in use to be chosen. Its two models build nothing and
  // differ only in name, which is how the test tells them apart.
  hero.code = Modules::codeHeroUse;
  hero.model = {"Idle", [](GameObject&) {}};
  hero.modelIdelStun = {"Dazed", [](GameObject&) {}};
  characters->listHeroUse.push_back(hero);
  characters->Publish();
  // Set for the first opening only; the second one finds the flag cleared and so counts as opened
  // from a menu.
  Modules::showScorePlay = true;
  Open(Modules::containAchievement);
  ASSERT_TRUE(result->mainCharacter);
  EXPECT_EQ(result->mainCharacter->name, "Dazed");
  Open(Modules::containAchievement);
  ASSERT_TRUE(result->mainCharacter);
  EXPECT_EQ(result->mainCharacter->name, "Idle") << "opened from a menu";
  // A count of three also shows that the dazed model was removed before the idle one was added.
  EXPECT_EQ(result->mainCharacter->parent()->childCount(), 3u)
      << "the page's camera, its interface and one model";
}

TEST_F(ResultPagesTest, ExactlyOneBoardShowsAtATimeWithItsPeriodsOnTheWorldAndCountryBoards) {
  Open(Modules::containAchievement);
  using Board = PageAchievement::Board;
  // Reads the four panels themselves and not board(), so the page's own idea of the current board
  // can be compared with what is visible.
  const auto shown = [&] {
    std::vector<Board> boards;
    if (result->parentListFriend->activeSelf()) boards.push_back(Board::friends);
    if (result->listCountry.parentList->activeSelf()) boards.push_back(Board::country);
    if (result->listWorld.parentList->activeSelf()) boards.push_back(Board::world);
    if (result->listMultiplayer.parentList->activeSelf()) boards.push_back(Board::race);
    return boards;
  };
  EXPECT_EQ(shown(), std::vector<Board>{Board::world});
  // The world board is showing at the start, so its tab comes last; clicked first, it would change
  // nothing.
  for (const char* tab : {"BoardFriends", "BoardCountry", "BoardRace", "BoardWorld"}) {
    SCOPED_TRACE(tab);
    Modules::containAchievement->Find(std::string("UI/") + tab)->GetComponent<platform::Button>()->Click();
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown().front(), result->board());
    EXPECT_EQ(result->panelPeriods->activeSelf(),
              result->board() == Board::world || result->board() == Board::country)
        << "the periods are the world's and the country's";
  }
}

TEST_F(ResultPagesTest, TheHighScorePageGoesOnToTheBoxesThenTheResultAndTheBackKeyIsATap) {
  struct Case {
    const char* what;
    int boxes;
    bool backKey;
    bool toBoxes;
  };
  // Boxes waiting lead to the box page, none lead straight to the result. The third case repeats
  // the second with the back key in place of the tap.
  for (const Case& c : {Case{"boxes taken", 2, false, true}, Case{"no box", 0, false, false},
                        Case{"the back key", 0, true, false}}) {
    SCOPED_TRACE(c.what);
    Modules::totalMysteryBox = c.boxes;
    // All three rounds share the same pages and globals, so what the previous round left behind is
    // cleared first.
    Modules::nextPageOpenBox = "";
    boxPage->starts = 0;
    Open(Modules::containHighScore);
    EXPECT_FALSE(Modules::containMainGame->activeSelf());
    if (c.backKey) {
      // The key press is only noted here; the page reacts to it in the next frame.
      platform::Input::BackKey();
      Frames(1);
    } else {
      highScore->TapToContinue();
    }
    EXPECT_FALSE(Modules::containHighScore->activeSelf());
    EXPECT_EQ(Modules::containOpenBox->activeSelf(), c.toBoxes);
    EXPECT_EQ(Modules::containAchievement->activeSelf(), !c.toBoxes);
    EXPECT_EQ(boxPage->starts, c.toBoxes ? 1 : 0);
    // The box page is left the name of the step that follows it; without boxes the field stays
    // empty.
    EXPECT_EQ(Modules::nextPageOpenBox, c.toBoxes ? "ShowAchievement" : "");
  }
}

TEST_F(ResultPagesTest, AroundMeSwitchesTheBoardsToThePlayersPlaceAndItsRowShowsUnderThem) {
  Open(Modules::containAchievement);
  Modules::containAchievement->Find("UI/Boards/AroundMe")->GetComponent<platform::Button>()->Click();
  EXPECT_TRUE(result->aroundMe);
  EXPECT_EQ(result->aroundMeImage->color, result->colorTabChosen);

  // The first line holds the player's place and score, the others one row each, starting with its
  // place. After 497 the next row should be 498, so the one with 499 ends the list and two rows
  // remain.
  const auto place =
      ScoreRequests::ParsePlace("500;95000\n496;A;Null;95040\n497;B;Null;95030\n499;gap;Null;1\n");
  ASSERT_TRUE(place);
  EXPECT_EQ(place->rows.size(), 2u) << "a row that does not follow on ends the rows";
  BoardList& board = result->listWorld;
  // The rows keep the places they came with, 496 and 497, where Build() numbers them from 1.
  board.BuildAround(*result, *place, false);
  board.ShowMe(place);
  GameObject* content = board.panelTop->Find("Content");
  EXPECT_EQ(TextOf(*content->GetChild(0), "Index"), "496");
  EXPECT_EQ(TextOf(*content->GetChild(1), "Index"), "497");
  ASSERT_TRUE(board.rowMe->activeSelf());
  EXPECT_EQ(TextOf(*board.rowMe, "Index"), "500");
  EXPECT_EQ(TextOf(*board.rowMe, "Score"), "95000");
  // Place 0 is a valid answer for a player who is not on the board, so it parses and hides the
  // row. The text in the next check does not parse at all and gives an empty result.
  board.ShowMe(ScoreRequests::ParsePlace("0;0\n"));
  EXPECT_FALSE(board.rowMe->activeSelf()) << "not on the board";
  EXPECT_FALSE(ScoreRequests::ParsePlace("store unavailable\n")) << "no place in a fault's text";
}
