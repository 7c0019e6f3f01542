/*
 * Runs the results page: it shows score, coins and the hero, then fills the country, world and
 * race boards. CallStart draws what is known locally and posts the score; PostScoreWorld checks
 * once a second until that post is done, and only then does FetchBoards ask for lists and places.
 * Changing the period or the around-me view fetches again, and the counter fetch_ lets answers to
 * an older round be ignored. The same page serves the end of a run and a visit from a menu, told
 * apart by Modules::showScorePlay.
 */
#include "results/PageAchievement.hpp"

#include <cmath>

#include "core/Modules.hpp"
#include "core/RunFlowBase.hpp"
#include "core/TextLoading.hpp"
#include "localization/AllLanguages.hpp"
#include "meta/ListCharacterUse.hpp"
#include "platform/ui/Selectable.hpp"
#include "runner/HeroController.hpp"
#include "services/ADSController.hpp"

using platform::GameObject;

namespace {

void SetActive(const platform::Ref<GameObject>& object, bool active) {
  if (GameObject* o = object.get()) o->SetActive(active);
}

// A loading indicator shown with its dots running, or hidden.
void ShowLoading(const platform::Ref<GameObject>& panel, bool shown) {
  GameObject* o = panel.get();
  if (!o) return;
  o->SetActive(shown);
  if (shown)
    if (auto* dots = o->GetComponentInChildren<TextLoading>()) dots->CallStart();
}

// A control's colour: its image's, and the one its pressed and disabled tints start from.
void Tint(platform::Image* image, const platform::Color& color) {
  // Callers pass the result of a reference's get() directly, so a control that is not set arrives
  // here as null.
  if (!image) return;
  image->color = color;
  if (auto* control = image->gameObject().GetComponent<platform::Selectable>()) control->SetBaseColor(color);
}

}  // namespace

void PageAchievement::CallStart() {
  ++opened;
  ApplyCaptions();
  CancelInvoke("BlinkDoubleCoin");
  // Copied first because the flag is cleared further down, while the choice of hero model and the
  // score post still depend on it.
  const bool afterRun = Modules::showScorePlay;
  const float score = afterRun ? Modules::scorePlayer : Modules::totalScore;
  const int coins = afterRun ? Modules::coinPlayer : Modules::totalCoin;
  // Each finished run brings a new chance to double; a visit from a menu leaves the mark alone and
  // gets a disabled button anyway.
  if (afterRun) doubled_ = false;
  SetDoubleCoinUsable(afterRun && !doubled_);
  if (platform::Text* t = textKey.get()) t->text = std::to_string(Modules::totalKey);
  if (platform::Text* t = textCoin.get()) t->text = std::to_string(Modules::totalCoin);
  if (EffectUpScore* effect = effectHighScore.get()) effect->StartEffect(std::nearbyint(score));
  if (EffectUpScore* effect = effectHighCoin.get()) effect->StartEffect(static_cast<float>(coins));
  ShowCharacter(afterRun);
  // Cleared once used, so the next opening without a new run shows the totals instead of the last
  // run's figures.
  Modules::showScorePlay = false;

  // A board that still has its list from an earlier opening keeps showing it while fresh answers
  // are on their way.
  for (BoardList* list : {&listCountry, &listWorld, &listMultiplayer})
    ShowLoading(list->panelLoading, !list->panelTop);
  // no social network yet: the friends board asks for a log-in
  SetActive(panelFBLogin, true);
  // Both calls pass the current choice, which sets up panels and tab colours without playing the
  // button sound.
  ShowBoard(board_);
  ShowPeriod(period_);

  statusPost = false;
  // a post after a run carries its score for the day's and week's boards
  StartCoroutine(requests_.PostScore(
      afterRun ? std::optional<std::int64_t>(std::llround(Modules::scorePlayer)) : std::nullopt));
  // Cancelling first leaves a single poll running when the page is opened again before the last
  // post was done.
  CancelInvoke("PostScoreWorld");
  InvokeRepeating("PostScoreWorld", 0, 1, [this] { PostScoreWorld(); });
}

void PageAchievement::ApplyCaptions() {
  const int language = Modules::indexLanguage;
  const auto font = AllLanguages::FontA(language);
  const auto caption = [&](const platform::Ref<platform::Text>& text, const AllLanguages::Texts& key) {
    if (platform::Text* t = text.get()) {
      t->font = font;
      t->text = AllLanguages::Get(key, language);
    }
  };
  caption(textPlay, AllLanguages::menuPlay());
  caption(textScore, AllLanguages::topScore());
  caption(textDoubleCoin, AllLanguages::topDoubleCoin());
  caption(textTopFriend, AllLanguages::topTopFriend());
  caption(textTopCountry, AllLanguages::topTopCountry());
  caption(textTopWorld, AllLanguages::topTopWorld());
  caption(textTopMultiplayer, AllLanguages::topTopMultiplayer());
  caption(textLoginFB, AllLanguages::topLoginFacebook());
  caption(textAroundMe, AllLanguages::topAroundMe());
  caption(textPeriodAll, AllLanguages::topPeriodAll());
  caption(textPeriodWeek, AllLanguages::topPeriodWeek());
  caption(textPeriodDay, AllLanguages::topPeriodDay());
}

void PageAchievement::ShowCharacter(bool afterRun) {
  // The page shows a model of its own: the main page's character stays for the menu.
  if (GameObject* previous = mainCharacter.get()) engine().Destroy(previous);
  mainCharacter = nullptr;
  const ListCharacterUse* list = ListCharacterUse::Instance();
  // Stays -1 when there is no character list, and the page then shows no model.
  const int at = list ? ListCharacterUse::IndexOf(list->listHeroUse, Modules::codeHeroUse) : -1;
  if (at < 0) return;
  // after a run the character stands dazed, opened from a menu it idles
  const ListCharacterUse::Template& hero = list->listHeroUse[static_cast<std::size_t>(at)];
  const platform::Prefab& prefab = afterRun && hero.modelIdelStun.build ? hero.modelIdelStun : hero.model;
  if (!prefab.build) return;
  // The model is placed beside the page under the same parent, not inside it, so it is tracked in
  // mainCharacter and destroyed by the next call.
  GameObject* model = engine().Instantiate(prefab, gameObject().parent());
  model->transform().localPosition = pointShowHero;
  model->transform().localScale = {scaleShowHero, scaleShowHero, scaleShowHero};
  model->transform().SetLocalEulerAngles({0, 180, 0});
  mainCharacter = model;
  if (auto* runner = model->GetComponent<HeroController>()) {
    runner->SetupShowMenu(2);
    runner->CallAniMenu(runner->aniIdleMenu, 1, true);
  }
}

// Enabling starts the blink timer; disabling stops it and restores the A colours, since the timer
// may have stopped on B.
void PageAchievement::SetDoubleCoinUsable(bool usable) {
  if (platform::Button* button = doubleCoin.get()) button->interactable = usable;
  if (usable) {
    InvokeRepeating("BlinkDoubleCoin", 0, 0.5f, [this] { BlinkDoubleCoin(); });
    return;
  }
  CancelInvoke("BlinkDoubleCoin");
  Tint(doubleCoinImage.get(), colorBlinkCoinA);
  if (platform::Text* text = textDoubleCoin.get()) text->color = colorBlinkTextA;
}

void PageAchievement::BlinkDoubleCoin() {
  platform::Image* image = doubleCoinImage.get();
  platform::Text* text = textDoubleCoin.get();
  if (!image) return;
  // The colour now shown decides the next one, so no separate blink state is kept; the text
  // follows the image.
  const bool toB = image->color == colorBlinkCoinA;
  Tint(image, toB ? colorBlinkCoinB : colorBlinkCoinA);
  if (text) text->color = toB ? colorBlinkTextB : colorBlinkTextA;
}

void PageAchievement::DoubleCoins() {
  if (doubled_) return;
  Modules::PlayAudioClipFree(Modules::audioButton);
  ADSController* ads = ADSController::Instance();
  if (!ads) return;
  // The video may answer after the page is gone, so the callback holds a reference that it checks
  // rather than a bare `this`.
  platform::Ref<PageAchievement> self = this;
  ads->ShowRewardBasedVideo([self](bool rewarded) {
    if (PageAchievement* page = self.get()) page->CallReward(rewarded);
  });
}

void PageAchievement::CallReward(bool rewarded) {
  // once a run, however often the video answers
  if (!rewarded || doubled_ || !gameObject().activeInHierarchy()) return;
  doubled_ = true;
  // The run's coins are added once more: for a run of 120 the total grows by 120 and the counter
  // below runs to 240.
  Modules::totalCoin = Modules::AddClamped(Modules::totalCoin, Modules::coinPlayer);
  Modules::SaveCoin();
  if (platform::Text* t = textCoin.get()) t->text = std::to_string(Modules::totalCoin);
  if (EffectUpScore* effect = effectHighCoin.get())
    effect->StartEffect(2.0f * static_cast<float>(Modules::coinPlayer));
  SetDoubleCoinUsable(false);
}

void PageAchievement::PostScoreWorld() {
  statusPost = requests_.statusPost;
  if (!statusPost) return;  // tried again in a second
  CancelInvoke("PostScoreWorld");
  // The poll is over either way; a page that is hidden at this moment just requests nothing.
  if (gameObject().activeInHierarchy()) FetchBoards();
}

// Starts one round of requests for the three boards. Each callback remembers its round number: if
// round 5 starts while round 4 is unanswered, the answers of 4 no longer equal fetch_ and are
// dropped, so rows of another period or view cannot overwrite the new ones.
void PageAchievement::FetchBoards() {
  using Board = ScoreRequests::Board;
  const int fetch = ++fetch_;
  for (auto [board, list] : {std::pair{Board::country, &listCountry},
                             {Board::world, &listWorld},
                             {Board::race, &listMultiplayer}}) {
    if (!aroundMe)
      StartCoroutine(requests_.GetList(board, period_,
                                       [this, fetch, shown = list](const std::optional<std::string>& answer) {
                                         if (fetch == fetch_)
                                           shown->Build(*this, answer, gameObject().activeInHierarchy());
                                       }));
    // Asked for in both views: it fills the player's own row, and in the around-me view the same
    // answer also supplies the board's rows, which is why GetList is skipped there.
    StartCoroutine(requests_.GetRank(
        board, period_, [this, fetch, shown = list](const std::optional<ScoreRequests::Place>& place) {
          if (fetch != fetch_) return;
          shown->ShowMe(place);
          if (aroundMe && place) shown->BuildAround(*this, *place, gameObject().activeInHierarchy());
        }));
  }
}

void PageAchievement::ButtonAroundMeClick() {
  Modules::PlayAudioClipFree(Modules::audioButton);
  aroundMe = !aroundMe;
  Tint(aroundMeImage.get(), aroundMe ? colorTabChosen : colorTab);
  if (statusPost) FetchBoards();  // else the boards come once the post is answered
}

void PageAchievement::ShowBoard(Board board) {
  if (board != board_) Modules::PlayAudioClipFree(Modules::audioButton);
  board_ = board;
  SetActive(parentListFriend, board == Board::friends);
  for (Board each : {Board::country, Board::world, Board::race})
    SetActive(List(*this, each)->parentList, board == each);
  // The tabs must be set in the order of the Board values, since the position in the array is
  // compared with the enum's number.
  for (std::size_t i = 0; i < tabs.size(); ++i)
    Tint(tabs[i].get(), i == static_cast<std::size_t>(board) ? colorTabChosen : colorTab);
  // the periods are the world's and the country's
  SetActive(panelPeriods, board == Board::world || board == Board::country);
}

void PageAchievement::ShowPeriod(Period period) {
  for (std::size_t i = 0; i < periodTabs.size(); ++i)
    Tint(periodTabs[i].get(), i == static_cast<std::size_t>(period) ? colorTabChosen : colorTab);
  // Checked after the tinting, so that CallStart's call with the unchanged period still colours
  // the tabs but clears and fetches nothing.
  if (period == period_) return;
  Modules::PlayAudioClipFree(Modules::audioButton);
  // Must be set before FetchBoards, which reads it for its requests.
  period_ = period;
  // the rows of the period before would read as this one's until the answers come
  for (BoardList* list : {&listCountry, &listWorld}) {
    list->Clear(engine());
    ShowLoading(list->panelLoading, true);
  }
  if (statusPost) FetchBoards();  // else the boards come once the post is answered
}

// Null for the friends board, which has no BoardList here; callers have to check.
const BoardList* PageAchievement::shownList() const {
  return board_ == Board::friends ? nullptr : List(*this, board_);
}

void PageAchievement::ButtonPlayClick() {
  Modules::PlayAudioClipFree(Modules::audioTapPlay);
  if (RunFlowBase* flow = RunFlowBase::Instance()) flow->ReturnToMainPage(true);
}

void PageAchievement::ButtonGoHomeClick() {
  Modules::PlayAudioClipFree(Modules::audioButton);
  if (RunFlowBase* flow = RunFlowBase::Instance()) flow->ReturnToMainPage(false);
}

void PageAchievement::ButtonShopClick() {
  Modules::PlayAudioClipFree(Modules::audioButton);
  if (RunFlowBase* flow = RunFlowBase::Instance()) flow->OpenPage(Modules::containShopItem);
}

void PageAchievement::Update() {
  if (BackKeyPressed()) ButtonGoHomeClick();
}

// Ends the polling, the blinking and the coroutines started on this page; CallStart sets them up
// again at the next opening.
void PageAchievement::OnDisable() {
  CancelInvoke();
  StopAllCoroutines();
}
