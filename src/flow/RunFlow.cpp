/*
 * Moves a run between its states through Modules::statusGame and banks its result. A run ends
 * through HandleGameOver, which books it and opens a page, or through AbandonRun, which books it
 * and resets; HandleReborn instead takes keys and puts the hero back into play. BookRun marks the
 * run as booked and ResetGame clears the mark, so BookRunOnClose does not bank the same run again.
 * Pages change by showing one container and hiding the others.
 */
#include "flow/RunFlow.hpp"

#include <algorithm>
#include <string_view>

#include "core/GameGuide.hpp"
#include "core/MainPageBase.hpp"
#include "core/PageController.hpp"
#include "core/SaveLoadData.hpp"
#include "core/TypeItems.hpp"
#include "items/HighItemsController.hpp"
#include "items/ItemInformation.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/Physics.hpp"
#include "platform/Time.hpp"
#include "platform/ui/Text.hpp"
#include "results/LoadListEnemy.hpp"
#include "runner/HeroController.hpp"
#include "services/ADSController.hpp"
#include "track/BarrierController.hpp"
#include "track/BarrierInformation.hpp"
#include "track/EnemyController.hpp"
#include "track/TerrainController.hpp"

using platform::GameObject;

namespace {

void SetActive(const Modules::ObjectRef& object, bool active) {
  if (object) object->SetActive(active);
}

void DestroyChildren(const Modules::ObjectRef& holder) {
  if (!holder) return;
  for (std::size_t i = 0; i < holder->childCount(); ++i) holder->engine().Destroy(holder->GetChild(i));
}

// Null when either the child or its component is absent.
template <class T>
T* ChildComponent(const GameObject& parent, std::string_view childName) {
  GameObject* child = parent.Find(childName);
  return child ? child->GetComponent<T>() : nullptr;
}

// With the rocket, jumper and cable flags down, HighItemsController hides its rows on its next
// physics step in play.
void ClearPowerUps() {
  Modules::useSkis = false;
  Modules::usePower = false;
  Modules::useMagnet = false;
  Modules::useRocket = false;
  Modules::useJumper = false;
  Modules::useXPoint = false;
  Modules::useCable = false;
  Modules::useBonus = false;
}

// Stock picked up during a run is only counted in memory; bank it when the run ends.
void SaveRunPickups() {
  Modules::SaveKey();
  Modules::SaveSkis();
  Modules::SaveHeadStart();
  Modules::SaveMysteryBox();  // boxes not yet opened wait for the next box page
}

}  // namespace

void RunFlow::ResetGame() {
  // the status back to the menu, the counters, speeds and power-ups of the run, the revive price
  Modules::RestoreRunValues();
  // Once the status leaves menu again, BookRunOnClose may book the new run.
  runBooked_ = false;

  Modules::ResetMissions();
  Modules::ResetChallenge();

  SetActive(Modules::panelCrackGlass, false);

  if (Modules::listResources)
    if (auto* rivals = Modules::listResources->GetComponent<LoadListEnemy>()) rivals->CallStart();

  for (const Modules::ObjectRef* panel :
       {&Modules::panelViewEnemy, &Modules::panelBonus, &Modules::panelBGEffectBonus,
        &Modules::panelTextEffectWinLose, &Modules::parentResultOnline})
    SetActive(*panel, false);

  if (GameGuide::Pending()) GameGuide::Reset();

  DestroyChildren(Modules::containButtonBuy);
  DestroyChildren(Modules::containMesItems);

  ResetHighItems();
}

void RunFlow::StartRun() { Modules::statusGame = StatusGame::start; }

void RunFlow::PlayRun() { Modules::statusGame = StatusGame::play; }

void RunFlow::FlyToScene() { Modules::statusGame = StatusGame::flyScene; }

void RunFlow::CoverBonusRoad() { Modules::statusGame = StatusGame::bonusEffect; }

// Sets the status alone; booking and the choice of page happen in HandleGameOver.
void RunFlow::GameOver() { Modules::statusGame = StatusGame::over; }

void RunFlow::StopRun() { Modules::statusGame = StatusGame::stop; }

void RunFlow::HandleGameOver() {
  CheckShowAds();
  // Must be read before BookRun, which raises totalScore to the new best. With a score of 500
  // against 400, both are 500 after booking and the comparison would be false.
  const bool highScore = Modules::scorePlayer > Modules::totalScore;
  Modules::showScorePlay = true;
  BookRun();
  // without a high-score page the boxes are opened at once
  if (highScore && Modules::containHighScore) {
    OpenPage(Modules::containHighScore);
  } else if (Modules::totalMysteryBox >= 1) {
    Modules::nextPageOpenBox = "ShowAchievement";
    OpenPage(Modules::containOpenBox);
  } else {
    OpenPage(Modules::containAchievement);
  }
}

// On the ShowBonusFirst path HandleGameOver is not called here, so the run is not yet booked when
// this returns.
void RunFlow::EndRunForGood() {
  if (Modules::bonusFirst < 1 && Modules::bonusFirstBox)
    Modules::ShowBonusFirst();
  else
    HandleGameOver();
}

// False means too few keys, with nothing changed. An exact amount is enough: 3 keys at a price of
// 3 leave 0.
bool RunFlow::HandleReborn() {
  const int cost = Modules::RevivePrice();
  if (Modules::totalKey < cost) return false;
  Modules::totalKey -= cost;
  // Saved at once instead of waiting for BookRun, since the keys are spent whatever becomes of the
  // run.
  Modules::SaveKey();

  HeroController* hero =
      Modules::mainCharacter ? Modules::mainCharacter->GetComponent<HeroController>() : nullptr;
  if (hero) hero->ResetItemUse();
  RebornGame();
  if (hero) hero->ReStart();

  Modules::PlayAudioClipFree(Modules::audioParReborn);

  // The radius grows with speed, as a faster hero reaches obstacles sooner: a range of 10 at speed
  // 1.5 clears 15 units.
  if (Modules::mainCharacter)
    ClearWayAround(Modules::mainCharacter->transform().position(), Modules::rangeReborn * Modules::speedGame);

  if (MainPageBase* page = Modules::MainPage(); page && page->createEnemyLeft)
    if (auto* chaser = page->createEnemyLeft->GetComponent<EnemyController>()) chaser->ReStart(false);

  if (hero) hero->statusHero = StatusHero::run;
  return true;
}

// Unlike ResetGame, this leaves the score, the coins and runBooked_ alone, so the run goes on with
// what it had collected.
void RunFlow::RebornGame() {
  PlayRun();
  Modules::speedAddMoreUse = 1;
  ClearPowerUps();
  Modules::distanceEnemy = 2;
  Modules::timeSaveMe = Modules::AddClamped(Modules::timeSaveMe, 1);
  SetActive(Modules::panelCrackGlass, false);
  Modules::runGameOverEffect = false;
  Modules::getPointFirst = false;
}

void RunFlow::AbandonRun(bool fromPauseDialog) {
  CheckShowAds();
  if (fromPauseDialog) platform::Time::timeScale = 1;
  // Must come before the reset below, which restores the run counters that BookRun reads.
  BookRun();
  Modules::autoTapPlay = false;
  if (MainPageBase* page = Modules::MainPage()) {
    page->ResetGame();
  } else {
    platform::Log("run flow: no main page under containMainGame; resetting the game state only");
    ResetGame();
  }
}

// True only when this call booked the run. In the menu there is no run to bank, and a run ended by
// HandleGameOver or AbandonRun is already marked.
bool RunFlow::BookRunOnClose() {
  if (Modules::statusGame == StatusGame::menu || runBooked_) return false;
  BookRun();
  return true;
}

void RunFlow::BookRun() {
  runBooked_ = true;
  // Has to stay a named local: it lives to the end of the function and so spans every save below,
  // while an unnamed temporary would be gone before the first one.
  const auto saves = SaveLoadData::SaveTogether();
  TerrainController::UpdateIndexRunTerrain();
  if (Modules::scorePlayer > Modules::totalScore) {
    Modules::totalScore = Modules::scorePlayer;
    Modules::SaveScore();
  }
  // This is a sum, so booking the same run twice would pay its coins twice: 100 owned and 30
  // collected give 130, then 160. The score above only ever rises to the maximum.
  Modules::totalCoin = Modules::AddClamped(Modules::totalCoin, Modules::coinPlayer);
  Modules::SaveCoin();
  SaveRunPickups();
}

// Shows an ad on every timeShowInterstitial-th call. With 3, the first two calls raise the counter
// to 2, and the third finds 2 < 2 false, shows the ad and starts again at 0. The counter also
// restarts when there is no ads controller.
void RunFlow::CheckShowAds() {
  if (Modules::runTimeShowInterstitial < Modules::timeShowInterstitial - 1) {
    ++Modules::runTimeShowInterstitial;
    return;
  }
  if (ADSController* ads = ADSController::Instance()) ads->ShowInterstitial();
  Modules::runTimeShowInterstitial = 0;
}

void RunFlow::OpenPage(const Modules::ObjectRef& container) {
  // without the page (a scene that does not build it) the main page stays
  if (!container) return;
  SetActive(container, true);
  ShowOnly(container);
  // The page starts after its container is active and the others are hidden. A container without
  // this child is still shown, but nothing is started in it.
  if (auto* page = ChildComponent<PageController>(*container, "MainCamera")) page->CallStart();
}

// After a game over the page is reset, and a wish to play is left in autoTapPlay; in other states
// CheckTapNow is called directly.
void RunFlow::ReturnToMainPage(bool play) {
  if (play) Modules::autoTapPlay = true;
  SetActive(Modules::containMainGame, true);
  ShowOnly(Modules::containMainGame);
  MainPageBase* page = Modules::MainPage();
  if (!page) return;
  if (Modules::statusGame == StatusGame::over)
    page->ResetGame();
  else if (play)
    page->CheckTapNow();
}

// A new page container must be added to this list, or it stays visible when another page opens.
void RunFlow::ShowOnly(const Modules::ObjectRef& container) {
  for (const Modules::ObjectRef* page :
       {&Modules::containMainGame, &Modules::containHeroConstruct, &Modules::containAchievement,
        &Modules::containShopItem, &Modules::containHighScore, &Modules::containOpenBox})
    if (page->get() != container.get()) SetActive(*page, false);
}

void RunFlow::ClearWayAround(const platform::Vector3& center, float radius) {
  platform::Physics* physics = platform::Physics::installed();
  if (!physics) return;  // no physics backend: no colliders to clear
  for (GameObject* object : physics->OverlapSphereObjects(center, radius, platform::Physics::allLayers))
    if (object && !object->destroyed()) ClearWayObject(*object);
}

// A collider may be just one part of a barrier, so the owner is reset and hidden as a whole. A
// barrier part decides the result alone: when it is kept, the object is not tried as a pickup.
bool RunFlow::ClearWayObject(GameObject& object) {
  if (auto* part = object.GetComponent<BarrierInformation>()) {
    GameObject* owner = part->parentBarrier.get();
    if (!owner || part->neverDestroy) return false;
    if (auto* barrier = owner->GetComponent<BarrierController>()) barrier->ResetBarrier();
    owner->SetActive(false);
    return true;
  }
  if (auto* item = object.GetComponent<ItemInformation>()) {
    const TypeItems kind = item->typeItem;
    // Gates turn the camera and tunnel markers lock the head start when touched, so hiding them
    // would lose those steps.
    if (kind == TypeItems::nextGate || kind == TypeItems::startTunner || kind == TypeItems::endTunner)
      return false;
    item->ResetItem();
    object.SetActive(false);
    return true;
  }
  return false;
}

// Does nothing without the component, so ResetGame also works where poolOthers is absent.
void RunFlow::ResetHighItems() {
  if (HighItemsController* high = HighItemsController::Instance()) high->ResetAllItems();
}
