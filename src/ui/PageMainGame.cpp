/*
 * Carries the main page from the menu into a run and back. ResetGame rebuilds the menu scene,
 * ClickPlayGame leaves it, StartMainGame starts the run and sets up the opening, and
 * UpdateAniStart moves the characters until it hands over to play. mesAniStart marks that the
 * opening is in progress. The character references in Modules and in the page are replaced at each
 * reset, so they are fetched anew and tested for null where they are used. Timed steps are
 * scheduled by name, which lets a reset cancel ones left from the previous run.
 */
#include "ui/PageMainGame.hpp"

#include <cctype>
#include <cstdio>
#include <vector>

#include "core/GameGuide.hpp"
#include "core/Modules.hpp"
#include "core/RunFlowBase.hpp"
#include "localization/AllLanguages.hpp"
#include "platform/Animator.hpp"
#include "platform/CallTarget.hpp"
#include "platform/Log.hpp"
#include "platform/ParticleSystem.hpp"
#include "platform/Time.hpp"
#include "platform/Transform.hpp"
#include "platform/ui/Image.hpp"
#include "runner/CameraController.hpp"
#include "runner/HeroController.hpp"
#include "track/ChangeHeightFog.hpp"
#include "track/EnemyController.hpp"
#include "track/TerrainController.hpp"
#include "track/TerrainInformation.hpp"
#include "ui/ButtonItemBuy.hpp"
#include "ui/ChallengeController.hpp"
#include "ui/MissionsController.hpp"
#include "ui/RunHud.hpp"

namespace {

void SetActive(const PageMainGame::ObjectRef& object, bool active) {
  if (object) object->SetActive(active);
}

HeroController* Hero() {
  platform::GameObject* hero = Modules::mainCharacter.get();
  return hero ? hero->GetComponent<HeroController>() : nullptr;
}

// Moves `object` toward `target` by at most `step`.
void MoveTowards(platform::GameObject& object, const platform::Vector3& target, float step) {
  // A distance within the step lands exactly on the target, which also keeps a zero distance out
  // of the division. Otherwise the move covers step / left of the way: 4 of 10 units is 40
  // percent.
  const platform::Vector3 at = object.transform().position(), d = target - at;
  const float left = glm::length(d);
  object.transform().SetPosition(left <= step ? target : at + d * (step / left));
}

}  // namespace

// Publishes the scene's objects through Modules, where code without a reference to this page finds
// them. It has to run before ResetGame, which already reads containMainGame from there as the
// parent of the new characters.
void PageMainGame::Awake() {
  Modules::containMainGame = scene.containMainGame;
  Modules::containHeroConstruct = scene.containHeroConstruct;
  Modules::containAchievement = scene.containAchievement;
  Modules::containShopItem = scene.containShopItem;
  Modules::containHighScore = scene.containHighScore;
  Modules::containOpenBox = scene.containOpenBox;
  Modules::panelViewEnemy = scene.panelViewEnemy;
  Modules::panelBGEffectBonus = scene.panelBGEffectBonus;
  Modules::panelGameGuide = scene.panelGameGuide;
  Modules::panelMissions = scene.panelMissions;
  Modules::panelChallenge = scene.panelChallenge;
  Modules::containButtonBuy = scene.containButtonBuy;
  Modules::containMesItems = scene.containMesItems;
  Modules::mesSaveMeBox = scene.mesSaveMeBox;
  Modules::UpdateValueSensitivity();
  ChangeAllLanguage();
}

void PageMainGame::Start() {
  char line[64];
  std::snprintf(line, sizeof line, "velora: menu up %.2f s after launch", platform::Time::unscaledTime);
  platform::Log(line);
  // the totals the menu opens with are shown as they are; later changes pop their "+n"
  oldValueSkis = Modules::totalSkis;
  oldValueKeys = Modules::totalKey;
  UpdateNewTotalSkis();
  UpdateNewTotalKey();
  InvokeRepeating("EffectAddSkisKeys", 2, 2, [this] { EffectAddSkisKeys(); });
  ResetGame();
}

void PageMainGame::ResetGame() {
  // Stops an opening still in progress, which would otherwise go on to call PlayRun after the
  // reset.
  mesAniStart = false;
  // A check left waiting from the last run could otherwise fire in the menu and switch on the
  // rival marker.
  CancelInvoke("CheckAvatarEnemy");
  CancelInvoke("AudoHideChallenge");
  Runtime = 0;
  if (Modules::parSpeedFly) Modules::parSpeedFly->Stop();
  SetActive(scene.rateBox, false);
  SetActive(scene.containUIMenu, true);
  SetActive(scene.containUIPlay, false);
  Modules::PlayAudioClipLoop(Modules::audioBackgrond, &gameObject());
  if (auto* animator = gameObject().GetComponent<platform::Animator>()) {
    animator->SetEnabled(true);
    // Clears a start request not yet consumed, so it can't follow the reset and play the start
    // animation.
    animator->ResetTrigger("TriPlay");
    animator->SetTrigger("TriReset");
  }
  SetActive(scene.containMainGame, true);
  for (const ObjectRef* page : {&scene.containHeroConstruct, &scene.containAchievement,
                                &scene.containShopItem, &scene.containHighScore, &scene.containOpenBox})
    SetActive(*page, false);
  if (platform::Text* text = scene.textTotalSkis.get()) text->text = std::to_string(Modules::totalSkis);
  if (platform::Text* text = scene.textTotalKeys.get()) text->text = std::to_string(Modules::totalKey);
  if (platform::Text* text = scene.textBestScore.get())
    text->text = TerrainController::ScoreText(Modules::totalScore);
  if (platform::Text* text = scene.textTotalCoin.get()) text->text = std::to_string(Modules::totalCoin);

  // the goals of the day: the one in use, or a fetch of the server's
  if (auto* missions = gameObject().GetComponent<MissionsController>()) missions->StartShowMessage(false);
  if (auto* challenge = gameObject().GetComponent<ChallengeController>()) challenge->StartShowMessage(false);
  if (RunFlowBase* flow = RunFlowBase::Instance()) flow->ResetGame();
  if (hud) hud->HideMarker();
  SetActive(scene.panelTextEffectBonus, false);
  // The terrain goes before CreateCharacters, which hangs the police car on the first piece shown.
  if (terrainController) terrainController->ResetTerrain();
  if (cameraController) cameraController->CallStart();
  if (ChangeHeightFog* fog = changeHeightFog.get()) {
    fog->ResetValue();
    fog->SetEnabled(false);
  }
  CreateCharacters();
  // Comes last because it may start a run at once, and the opening needs the new characters in
  // place.
  CheckTapNow();
}

// autoTapPlay is a one-time request: it is cleared before the run starts, so the next reset stays
// in the menu. Otherwise, from a totalUseGame of 3 with clickRate still 0, the rating dialog is
// offered a second later, and ShowRateBox checks again whether it fits.
void PageMainGame::CheckTapNow() {
  if (Modules::autoTapPlay) {
    Modules::autoTapPlay = false;
    ClickPlayGame(false);
  } else if (Modules::totalUseGame >= 3 && Modules::clickRate == 0) {
    Invoke("ShowRateBox", 1, [this] { ShowRateBox(); });
  }
}

void PageMainGame::ClickPlayGame(bool playAudio) {
  // once a run: the menu's controls are gone until the next reset
  if (Modules::statusGame != StatusGame::menu || (scene.containUIMenu && !scene.containUIMenu->activeSelf()))
    return;
  if (playAudio) Modules::PlayAudioClipFree(Modules::audioTapPlay);
  Modules::PlayAudioClipFree(Modules::audioPoStart);
  SetActive(scene.rateBox, false);
  SetActive(scene.containUIMenu, false);
  auto* animator = gameObject().GetComponent<platform::Animator>();
  if (animator && animator->enabled())
    animator->SetTrigger("TriPlay");
  else
    StartMainGame();  // nothing to play: the run starts at once
}

void PageMainGame::StartMainGame() {
  if (Modules::statusGame != StatusGame::menu) return;
  if (RunFlowBase* flow = RunFlowBase::Instance()) flow->StartRun();
  SetupCharacterStart();
}

// Stages the opening: the hero's proper place is kept as the target before he is put at the show
// point, and UpdateAniStart brings him back from there. timeAniStart starts at 0, so without a
// hero there is no animation to wait for.
void PageMainGame::SetupCharacterStart() {
  Modules::PlayAudioClipFree(Modules::audioSurprise);
  timeAniStart = 0;
  if (platform::GameObject* character = Modules::mainCharacter.get()) {
    Modules::RemoveModelUseItem(character, "Skis");
    pointHeroTarget = character->transform().position();
    character->transform().SetPosition({pointShowHero.x, Modules::pointHeroTerrain, pointShowHero.z});
    if (HeroController* hero = character->GetComponent<HeroController>())
      timeAniStart = hero->CallAniMenu(hero->aniOhNoMenu, 1, false);
  }
  runTimeAniStart = 0;
  mesAniStart = true;
  if (EnemyController* chaser = Chaser()) {
    chaser->CallAniMenu(chaser->aniRun, 1);
    pointEnemyLeftTarget = {chaser->pointX, chaser->transform().position().y, chaser->pointZNear};
  }
  Invoke("HideCarPolice", 5, [this] { HideCarPolice(); });
}

// Runs each frame from Update while mesAniStart is set. The step is speed times frame time, so the
// pace doesn't depend on the frame rate; the part after the wait runs once, as it clears the flag
// first.
void PageMainGame::UpdateAniStart() {
  const float dt = platform::Time::deltaTime;
  if (platform::GameObject* hero = Modules::mainCharacter.get())
    MoveTowards(*hero, pointHeroTarget, speedAniStart * dt);
  if (platform::GameObject* chaser = createEnemyLeft.get())
    MoveTowards(*chaser, pointEnemyLeftTarget, speedAniStart * dt);
  runTimeAniStart += dt;
  // the run waits for the camera's move from the menu pose
  if (runTimeAniStart < timeAniStart || !CameraReady()) return;
  mesAniStart = false;
  // The wait goes by time, not by distance, so the hero may still be short of his target and is
  // set on it before play begins.
  if (platform::GameObject* hero = Modules::mainCharacter.get())
    hero->transform().SetPosition(pointHeroTarget);
  if (RunFlowBase* flow = RunFlowBase::Instance()) flow->PlayRun();
  SetActive(scene.containUIPlay, true);
  if (platform::Selectable* pause = scene.buttonPause.get()) pause->interactable = !Modules::startViewOnline;
  CreateButtonItemBuys();
  SetupCharacterPlay();
  Invoke("CheckAvatarEnemy", 1, [this] { CheckAvatarEnemy(); });
  SetActive(scene.panelMissions, false);
  SetActive(scene.panelChallenge, false);
  if (!GameGuide::Pending()) {
    GameGuide::Remove();  // a guide whose removal a crash cut short
    ShowMissionsChallenge();
  } else if (Modules::startViewOnline) {
    GameGuide::Skip();
    GameGuide::Remove();
    ShowMissionsChallenge();
  } else {
    Modules::SetAllowHoverbike(false);
    GameGuide::Show();
    Modules::distanceEnemy = 2;  // the chaser stays away while the runner learns
  }
}

// An absent or disabled camera counts as ready, since waiting for it would hold the run back for
// good.
bool PageMainGame::CameraReady() const {
  const CameraController* rig = cameraController.get();
  return !rig || !rig->enabled() || rig->objectFollow;
}

void PageMainGame::SetupCharacterPlay() {
  if (HeroController* hero = Hero()) {
    hero->SetupShowMenu(0);
    hero->ReStart();
  }
  if (EnemyController* chaser = Chaser()) chaser->ReStart(false);
}

void PageMainGame::ReturnToMenu() {
  if (Modules::statusGame == StatusGame::over) ResetGame();
}

// Looks once a second for rivals' scores and gives up after maxTime further tries. With a maxTime
// of 3, Runtime goes 1, 2, 3, and the fourth call goes on with whatever is there. Runtime is put
// back to 0 for the next run.
void PageMainGame::CheckAvatarEnemy() {
  if (Modules::fbHighScore.empty() && Runtime + 1 <= maxTime) {
    ++Runtime;
    Invoke("CheckAvatarEnemy", 1, [this] { CheckAvatarEnemy(); });
    return;
  }
  Runtime = 0;
  UpdateAvatarEnemy();
}

// Chooses whom the marker shows. The last entries of fbHighScore, fbAvatarEnemy and fbNameEnemy
// together describe one rival, so if one list is empty the marker falls back to the player's own
// best score, with the player's picture and name when there is a picture and a plain caption
// otherwise.
void PageMainGame::UpdateAvatarEnemy() {
  if (Modules::startViewOnline) {
    SetActive(scene.panelViewEnemy, true);
    if (platform::GameObject* view = scene.panelViewEnemy.get()) platform::SendCall(*view, "ResetView");
  } else {
    SetActive(hud ? hud->parts.panelHighScoreNow : nullptr, true);
  }
  Modules::totalScoreNow = Modules::totalScore;
  platform::GameObject* marker = hud ? hud->parts.panelHighScoreNow.get() : nullptr;
  if (!marker) return;
  platform::GameObject* avatarObject = marker->Find("Avatar");
  platform::GameObject* nameObject = marker->Find("TextHighScore");
  auto* avatar = avatarObject ? avatarObject->GetComponent<platform::Image>() : nullptr;
  auto* name = nameObject ? nameObject->GetComponent<platform::Text>() : nullptr;
  // The cast to unsigned char matters: toupper is undefined for the negative values a plain char
  // can hold.
  auto upper = [](std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
  };
  if (Modules::fbHighScore.empty() || Modules::fbAvatarEnemy.empty() || Modules::fbNameEnemy.empty()) {
    if (Modules::fbMyAvatar) {
      if (avatar) avatar->sprite = Modules::fbMyAvatar;
      if (name) name->text = upper(Modules::fbName);
    } else {
      if (avatar) avatar->sprite = Modules::iconAvatarNull;
      if (name) name->text = AllLanguages::Get(AllLanguages::playHighScore(), Modules::indexLanguage);
    }
    ShowRivalDistance();
    return;
  }
  // A placeholder for the time the picture is being fetched, so the previous one isn't shown
  // beside the new name.
  if (avatar) avatar->sprite = Modules::iconAvatarNull;
  LoadImage(Modules::fbAvatarEnemy.back());
  if (name) name->text = upper(Modules::fbNameEnemy.back());
  Modules::totalScoreNow = Modules::fbHighScore.back();
  ShowRivalDistance();
}

void PageMainGame::ShowRivalDistance() {
  // the marker never shows a name without the distance to it
  if (RunHud* display = hud.get();
      display && display->parts.panelHighScoreNow && display->parts.panelHighScoreNow->activeSelf())
    display->UpdateRivalMarker();
}

void PageMainGame::LoadImage(const std::string& url) {
  // the display fetches and crops the marker's picture
  if (RunHud* display = hud.get()) display->StartCoroutine(display->LoadImage(url));
}

// Writes two words into the first two texts under the panel's second child, in the order they are
// found. Hidden texts are included, further texts are left alone, and a missing font keeps the
// present one.
void PageMainGame::ShowMessageBonusRoad() {
  platform::GameObject* panel = scene.panelTextEffectBonus.get();
  if (!panel) return;
  panel->SetActive(true);
  if (panel->childCount() > 1) {
    std::vector<platform::Text*> lines;
    panel->GetChild(1)->GetComponentsInChildren(lines, /*includeInactive=*/true);
    const std::string* words[] = {&AllLanguages::Get(AllLanguages::playBonus(), Modules::indexLanguage),
                                  &AllLanguages::Get(AllLanguages::playRoad(), Modules::indexLanguage)};
    const auto font = AllLanguages::FontA(Modules::indexLanguage);
    for (std::size_t i = 0; i < lines.size() && i < 2; ++i) {
      lines[i]->text = *words[i];
      if (font) lines[i]->font = font;
    }
  }
}

// Empty data means no goal is in use, and its panel stays as it is. Values are updated before a
// panel appears. The mission panel is left showing, while the challenge panel is hidden two
// seconds later.
void PageMainGame::ShowMissionsChallenge() {
  if (!Modules::dataMissionsUse.empty()) {
    Modules::UpdateValueMissions();
    SetActive(scene.panelMissions, true);
  }
  if (!Modules::dataChallengeUse.empty() && scene.panelChallenge) {
    Modules::UpdateValueChallenge();
    scene.panelChallenge->SetActive(true);
    Invoke("AudoHideChallenge", 2, [this] { AudoHideChallenge(); });
  }
}

void PageMainGame::AudoHideChallenge() { SetActive(scene.panelChallenge, false); }

// Offers a button for each of the two items the player owns. A head start sits at 0 and moves the
// score booster to 120; without one the booster takes 0, so there is no gap.
void PageMainGame::CreateButtonItemBuys() {
  float y = 0;
  if (Modules::totalHeadStart >= 1) {
    CallButtonItemBuy(0, y, Modules::iconHeadStart, Modules::totalHeadStart, "headStart");
    y = 120;
  }
  if (Modules::totalScoreBooster >= 1)
    CallButtonItemBuy(0, y, Modules::iconScoreBooster, Modules::totalScoreBooster, "scoreBooster");
  Modules::SetAllowHoverbike(false);
}

// Destroyed children can still be in the holder's list, so they are skipped rather than destroyed
// twice.
void PageMainGame::ReCreateButtonItemBuys() {
  if (platform::GameObject* holder = Modules::containButtonBuy.get())
    for (std::size_t i = 0; i < holder->childCount(); ++i)
      if (platform::GameObject* child = holder->GetChild(i); !child->destroyed()) engine().Destroy(child);
  CreateButtonItemBuys();
}

void PageMainGame::CallButtonItemBuy(float pointX, float pointY, const Modules::Picture& iconButton,
                                     int totalTime, const std::string& codeItem) {
  platform::GameObject* holder = Modules::containButtonBuy.get();
  if (!holder || !panelShowBuyItems.build) return;
  platform::GameObject* copy = engine().Instantiate(panelShowBuyItems, holder);
  copy->transform().localPosition = {pointX, pointY, 0};
  auto* button = copy->GetComponent<ButtonItemBuy>();
  if (!button) button = copy->AddComponent<ButtonItemBuy>();
  button->codeItem = codeItem;
  button->ShowLock(codeItem == "headStart" && !Modules::allowUseHoverbike);
  if (platform::GameObject* icon = copy->Find("Icon"))
    if (auto* image = icon->GetComponent<platform::Image>()) image->sprite = iconButton;
  if (platform::GameObject* number = copy->Find("Number"))
    if (auto* text = number->GetComponent<platform::Text>()) text->text = std::to_string(totalTime);
  if (auto* animator = copy->GetComponent<platform::Animator>()) animator->SetTrigger("TriOpen");
}

// Presses the button itself, so the key follows the same rules as a touch. Without a head start
// button it does nothing.
void PageMainGame::ButtonHeadStartClick() {
  platform::GameObject* holder = Modules::containButtonBuy.get();
  if (!holder) return;
  for (std::size_t i = 0; i < holder->childCount(); ++i) {
    platform::GameObject* child = holder->GetChild(i);
    if (auto* button = child->destroyed() ? nullptr : child->GetComponent<ButtonItemBuy>();
        button && button->codeItem == "headStart") {
      button->ButtonClick();
      return;
    }
  }
}

// Replaces the hero, the police car and the chaser. Each reference is cleared right after its
// object is destroyed, so when a prefab is missing the rest of the page sees null instead of the
// old object.
void PageMainGame::CreateCharacters() {
  if (platform::GameObject* previous = Modules::mainCharacter.get()) engine().Destroy(previous);
  Modules::mainCharacter = nullptr;
  if (characterPrefab) {
    platform::GameObject* hero =
        engine().Instantiate(characterPrefab(Modules::codeHeroUse), Modules::containMainGame.get());
    hero->transform().localPosition = {0, Modules::pointHeroTerrain + 0.3f, 0};
    Modules::mainCharacter = hero;
    if (auto* runner = hero->GetComponent<HeroController>()) {
      runner->CallAniMenu(runner->aniActionMenu, 1, true);
      Modules::SetModelUseItem(hero, runner->codeBody, runner->mySkis, "Skis", true);  // the chosen board
    }
  }

  CancelInvoke("HideCarPolice");
  if (platform::GameObject* previous = carPolice.get()) engine().Destroy(previous);
  carPolice = nullptr;
  if (policeCar.build && terrainController && !terrainController->listShowTerrain.empty())
    if (TerrainInformation* first = terrainController->listShowTerrain.front().get()) {
      // As a child of the terrain piece the car moves along with it; its position is set in world
      // coordinates, unlike the hero's local one.
      platform::GameObject* car = engine().Instantiate(policeCar, &first->gameObject());
      car->transform().SetPosition(pointPoliceCar + platform::Vector3{0, Modules::pointHeroTerrain, 0});
      carPolice = car;
    }

  if (platform::GameObject* previous = createEnemyLeft.get()) engine().Destroy(previous);
  createEnemyLeft = nullptr;
  if (!enemyLeft.build) return;
  platform::GameObject* chaser = engine().Instantiate(enemyLeft, Modules::containMainGame.get());
  chaser->transform().localPosition =
      pointStartEnemyLeft + platform::Vector3{0, Modules::pointHeroTerrain, 0};
  createEnemyLeft = chaser;
  if (EnemyController* enemy = Chaser()) enemy->CallAniMenu(enemy->aniIdleStart, 1);
}

// Hides the car and keeps the reference, so the next CreateCharacters can still destroy it.
void PageMainGame::HideCarPolice() {
  if (platform::GameObject* car = carPolice.get()) car->SetActive(false);
}

EnemyController* PageMainGame::Chaser() const {
  platform::GameObject* chaser = createEnemyLeft.get();
  return chaser ? chaser->GetComponent<EnemyController>() : nullptr;
}
