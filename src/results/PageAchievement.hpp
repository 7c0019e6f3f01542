#pragma once
#include <vector>

#include "core/PageController.hpp"
#include "items/EffectUpScore.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Math.hpp"
#include "platform/Ref.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "results/BoardList.hpp"
#include "results/ScoreRequests.hpp"

// The result page: after a run its score and coins (with a rewarded video that doubles the coins,
// once), opened from a menu the best score and the total coins; the character, and the boards of
// friends, the player's country, the world and the online race, one shown at a time.
class PageAchievement : public PageController {
 public:
  enum class Board { friends, country, world, race };
  using Period = ScoreRequests::Period;

  platform::Ref<platform::Text> textKey, textCoin, textHighScore, textHighCoin;
  platform::Ref<EffectUpScore> effectHighScore, effectHighCoin;
  platform::Ref<platform::Button> doubleCoin;
  platform::Ref<platform::Image> doubleCoinImage;
  platform::Ref<platform::Text> textDoubleCoin;
  platform::Color colorBlinkCoinA{0.55f, 0.58f, 0.66f, 1}, colorBlinkCoinB{1, 0.78f, 0.1f, 1};
  platform::Color colorBlinkTextA{0.85f, 0.87f, 0.92f, 1}, colorBlinkTextB{1, 1, 1, 1};

  BoardList listCountry, listWorld, listMultiplayer;
  // the tab buttons' backgrounds by board (friends, country, world, race): the chosen one lit
  std::vector<platform::Ref<platform::Image>> tabs;
  platform::Color colorTab{0.2f, 0.45f, 0.95f, 1}, colorTabChosen{1, 0.6f, 0.15f, 1};
  // "Around me": the boards show the rows around the player's place instead of the top 30
  bool aroundMe = false;
  platform::Ref<platform::Image> aroundMeImage;
  platform::Ref<platform::Text> textAroundMe;
  // the period tabs (all time, this week, today) of the world and country boards, hidden on the others
  platform::Ref<platform::GameObject> panelPeriods;
  std::vector<platform::Ref<platform::Image>> periodTabs;  // by period: the chosen one lit
  platform::Ref<platform::Text> textPeriodAll, textPeriodWeek, textPeriodDay;
  platform::Ref<platform::GameObject> parentListFriend, panelFBLogin;
  // the captions: PLAY, SCORE, the tabs' and the log-in prompt's (the loading texts set their own)
  platform::Ref<platform::Text> textPlay, textScore, textTopFriend, textTopCountry, textTopWorld,
      textTopMultiplayer, textLoginFB;

  platform::Vector3 pointShowHero{};
  float scaleShowHero = 1;
  platform::Ref<platform::GameObject> mainCharacter;  // the page's own model of the character

  bool statusPost = false;  // the score post has been answered "Done"

  void CallStart() override;
  void DoubleCoins();
  void CallReward(bool rewarded);
  void BlinkDoubleCoin();
  void PostScoreWorld();
  void ButtonTopFacebookClick() { ShowBoard(Board::friends); }
  void ButtonTopCountryClick() { ShowBoard(Board::country); }
  void ButtonTopWorldClick() { ShowBoard(Board::world); }
  void ButtonTopMultiplayerClick() { ShowBoard(Board::race); }
  void ButtonAroundMeClick();
  void ButtonPeriodAllClick() { ShowPeriod(Period::all); }
  void ButtonPeriodWeekClick() { ShowPeriod(Period::week); }
  void ButtonPeriodDayClick() { ShowPeriod(Period::day); }
  void ButtonPlayClick();
  void ButtonGoHomeClick();
  void ButtonShopClick();

  Board board() const { return board_; }
  Period period() const { return period_; }
  // The score-server board shown now; none for the friends board.
  const BoardList* shownList() const;
  int opened = 0;  // openings of the page
  void Update() override;
  void OnDisable() override;

 private:
  void ShowBoard(Board board);
  void ShowPeriod(Period period);
  // Fetches the score-server boards and the player's place on each; the answers of an earlier
  // fetch that come later are dropped.
  void FetchBoards();
  void ApplyCaptions();
  void ShowCharacter(bool afterRun);
  void SetDoubleCoinUsable(bool usable);
  // The score-server board of `board` (the world's for the friends board).
  template <class Page>
  static auto* List(Page& page, Board board) {
    return board == Board::country ? &page.listCountry
           : board == Board::race  ? &page.listMultiplayer
                                   : &page.listWorld;
  }

  ScoreRequests requests_;
  Board board_ = Board::world;
  Period period_ = Period::all;
  int fetch_ = 0;         // the latest fetch
  bool doubled_ = false;  // this run's coins have been doubled
};
