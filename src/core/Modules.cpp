#include "core/Modules.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "core/MainPageBase.hpp"
#include "core/PageController.hpp"
#include "core/SaveLoadData.hpp"
#include "items/ItemInformation.hpp"
#include "localization/AllLanguages.hpp"
#include "platform/Log.hpp"
#include "platform/Physics.hpp"
#include "platform/Random.hpp"
#include "platform/Time.hpp"
#include "platform/ui/Image.hpp"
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

template <class T>
T* ChildComponent(const GameObject& parent, std::string_view childName) {
  GameObject* child = parent.Find(childName);
  return child ? child->GetComponent<T>() : nullptr;
}

int AddClamped(int a, int b) {
  const std::int64_t sum = static_cast<std::int64_t>(a) + b;
  return static_cast<int>(std::clamp<std::int64_t>(sum, INT_MIN, INT_MAX));
}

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
}

}  // namespace

void Modules::RestoreInitialValues() {
#define MODULES_MEMBER(type, name, ...) name = type{__VA_ARGS__};
#include "core/ModulesMembers.inc"
#undef MODULES_MEMBER
}

// ---------------------------------------------------------------- run flow

void Modules::ResetGame() {
  statusGame = StatusGame::menu;
  startBonusRoad = false;
  speedGame = 0.78f;
  speedAddMoreUse = 1;
  coinPlayer = 0;
  scorePlayer = 0;
  xPointPlayer = 1;
  numberXpoint = 1;
  ClearPowerUps();
  allowUseHoverbike = true;
  distanceEnemy = 1;
  timeSaveMe = 0;
  totalMysteryBox = 0;
  pitchCoin = 0.95f;
  oldTime = 0;
  showScorePlay = false;
  runGameOverEffect = false;
  getPointFirst = false;

  ResetMissions();
  ResetChallenge();

  SetActive(panelCrackGlass, false);

  if (listResources)
    if (auto* rivals = listResources->GetComponent<LoadListEnemy>()) rivals->CallStart();

  for (const ObjectRef* panel : {&panelHighScoreNow, &panelViewEnemy, &panelBonus, &panelBGEffectBonus,
                                 &panelTextEffectBonus, &panelTextEffectWinLose, &parentResultOnline})
    SetActive(*panel, false);

  if (gameGuide == "YES") {
    stepGuide = 0;
    if (GameObject* guide = panelGameGuide.get()) {
      for (std::size_t i = 0; i < guide->childCount(); ++i) guide->GetChild(i)->SetActive(true);
      if (auto* text = ChildComponent<platform::Text>(*guide, "TextGuide")) text->text = "Swipe left";
      if (GameObject* arrow = guide->Find("ArrowGuide")) arrow->transform().SetLocalEulerAngles({0, 0, 0});
      if (auto* icon = ChildComponent<platform::Image>(*guide, "IconItemBuy")) icon->SetEnabled(false);
    }
  }

  DestroyChildren(containButtonBuy);
  DestroyChildren(containMesItems);

  if (textXPointPlay) textXPointPlay->text = std::string("x").append(std::to_string(xPointPlayer));

  ResetHighItems();

  startViewOnline = false;
}

void Modules::HandleGameOver() {
  CheckShowAds();
  UpdateIndexRunTerrain();
  showScorePlay = true;
  totalCoin = AddClamped(totalCoin, coinPlayer);
  SaveCoin();
  SaveRunPickups();
  if (scorePlayer > totalScore) {
    totalScore = scorePlayer;
    SaveScore();
    OpenPage(containHighScore);
  } else if (totalMysteryBox >= 1) {
    nextPageOpenBox = "ShowAchievement";
    OpenPage(containOpenBox);
  } else {
    OpenPage(containAchievement);
  }
}

int Modules::RevivePrice() {
  if (timeSaveMe <= 0) return 1;
  if (timeSaveMe >= 31) return INT_MAX;
  return static_cast<int>(1u << timeSaveMe);
}

bool Modules::HandleReborn() {
  const int cost = RevivePrice();
  if (totalKey < cost) return false;
  totalKey -= cost;
  SaveKey();

  HeroController* hero = mainCharacter ? mainCharacter->GetComponent<HeroController>() : nullptr;
  if (hero) hero->ResetItemUse();
  RebornGame();
  if (hero) hero->ReStart();

  if (parReborn) parReborn->Play();
  PlayAudioClipFree(audioParReborn);

  if (mainCharacter) ClearWayAround(mainCharacter->transform().position(), rangeReborn * speedGame);

  if (MainPageBase* page = MainPage(); page && page->createEnemyLeft)
    if (auto* chaser = page->createEnemyLeft->GetComponent<EnemyController>()) chaser->ReStart(false);

  if (hero) hero->statusHero = StatusHero::run;
  return true;
}

void Modules::RebornGame() {
  statusGame = StatusGame::play;
  speedAddMoreUse = 1;
  ClearPowerUps();
  distanceEnemy = 2;
  timeSaveMe = AddClamped(timeSaveMe, 1);
  SetActive(panelCrackGlass, false);
  runGameOverEffect = false;
  getPointFirst = false;
}

void Modules::AbandonRun(bool fromPauseDialog) {
  CheckShowAds();
  if (fromPauseDialog) platform::Time::timeScale = 1;
  UpdateIndexRunTerrain();
  if (scorePlayer > totalScore) {
    totalScore = scorePlayer;
    SaveScore();
  }
  totalCoin = AddClamped(totalCoin, coinPlayer);
  SaveCoin();
  SaveRunPickups();
  autoTapPlay = false;
  if (MainPageBase* page = MainPage()) {
    page->ResetGame();
  } else {
    platform::Log("modules: no main page under containMainGame; resetting the game state only");
    ResetGame();
  }
}

void Modules::CheckShowAds() {
  if (runTimeShowInterstitial < timeShowInterstitial - 1) {
    ++runTimeShowInterstitial;
    return;
  }
  if (ADSController* ads = ADSController::Instance()) ads->ShowInterstitial();
  runTimeShowInterstitial = 0;
}

// ---------------------------------------------------------------- helpers

void Modules::PlayAudioClipFree(const Clip& clip, bool isCoinSound) {
  if (!clip || volumeAction < 1) return;
  const double now = platform::Time::time;
  if (isCoinSound) {
    if (now - oldTimePlayCoin < 0.1) return;
    if (oldTime == 0 || now - oldTime >= 0.5)
      pitchCoin = minPitchCoin;
    else
      pitchCoin = std::min(pitchCoin + numChangePith, maxPitchCoin);
    oldTime = now;
  }
  for (const auto& ref : audioSource) {
    platform::AudioSource* source = ref.get();
    if (!source || source->isPlaying()) continue;
    source->clip = clip;
    source->pitch = isCoinSound ? pitchCoin : 1.0f;
    if (isCoinSound) oldTimePlayCoin = now;
    source->Play();
    return;
  }
}

void Modules::PlayAudioClipLoop(const Clip& clip, GameObject* holder) {
  if (!holder) return;
  auto* source = holder->GetComponent<platform::AudioSource>();
  if (!source) source = holder->AddComponent<platform::AudioSource>();
  source->clip = clip;
  source->volume = static_cast<float>(volumeBackground);
  source->loop = true;
  source->Play();
}

int Modules::SecondsToTimePerFrame(float seconds) {
  const double step = platform::Time::fixedDeltaTime;
  if (!(step > 0) || !std::isfinite(seconds)) return 0;
  // The step is a float (0.02 is not exact), so a quotient within 1e-4 of a
  // whole number counts as that number instead of rounding up past it.
  const double steps = seconds / step;
  const double whole = std::round(steps);
  const double result = std::abs(steps - whole) < 1e-4 ? whole : std::ceil(steps);
  return static_cast<int>(std::clamp<double>(result, INT_MIN, INT_MAX));
}

int Modules::IntParseFast(std::string_view text) {
  std::uint32_t value = 0;
  for (char c : text)
    value = value * 10u + (static_cast<std::uint32_t>(static_cast<unsigned char>(c)) - std::uint32_t{'0'});
  return static_cast<int>(value);
}

int Modules::IntParseFast(const std::string* text) {
  return text ? IntParseFast(std::string_view(*text)) : 0;
}

GameObject* Modules::GetChildGameObject(GameObject* object, std::string_view name) {
  if (!object) return nullptr;
  for (std::size_t i = 0; i < object->childCount(); ++i) {
    GameObject* child = object->GetChild(i);
    if (child->destroyed()) continue;
    if (child->name == name) return child;
    if (child->childCount() > 0)
      if (GameObject* hit = GetChildGameObject(child, name)) return hit;
  }
  return nullptr;
}

namespace {
void SetLayerTree(GameObject& object, int layer) {
  object.layer = layer;
  for (std::size_t i = 0; i < object.childCount(); ++i) SetLayerTree(*object.GetChild(i), layer);
}
}  // namespace

void Modules::SetLayer(GameObject* object, std::string_view layerName, bool includeChildren) {
  if (!object) return;
  const int layer = platform::Layers::NameToLayer(layerName);
  if (layer < 0) {
    platform::Log("modules: unknown layer \"" + std::string(layerName) + "\" for " + object->name);
    return;
  }
  if (includeChildren)
    SetLayerTree(*object, layer);
  else
    object->layer = layer;
}

void Modules::SaveNewDateTime(const std::string& prefix) {
  const platform::DateTime now = platform::Device::Now();
  platform::Store& store = SaveLoadData::store();
  store.SetInt(prefix + "Year", now.year);
  store.SetInt(prefix + "Month", now.month);
  store.SetInt(prefix + "Day", now.day);
  store.SetInt(prefix + "Hour", now.hour);
  store.SetInt(prefix + "Minute", now.minute);
  store.SetInt(prefix + "Second", now.second);
  store.Flush();
}

platform::DateTime Modules::LoadOldDateTime(const std::string& prefix) {
  const platform::DateTime now = platform::Device::Now();
  const platform::Store& store = SaveLoadData::store();
  return {store.GetInt(prefix + "Year", now.year),     store.GetInt(prefix + "Month", now.month),
          store.GetInt(prefix + "Day", now.day),       store.GetInt(prefix + "Hour", now.hour),
          store.GetInt(prefix + "Minute", now.minute), store.GetInt(prefix + "Second", now.second)};
}

void Modules::UpdateValueSensitivity() {
  const int delta =
      platform::Random::RoundToInt(2.0f * (50.0f - static_cast<float>(valueSensitivity)) / 10.0f);
  MainPageBase* page = MainPage();
  if (!page) return;
  page->minSwipeDistX = page->originSwipeDistX + static_cast<float>(delta);
  page->minSwipeDistY = page->originSwipeDistY + static_cast<float>(delta);
}

void Modules::ShowMessageBonusRoad(int typeMessage) {
  if (GameObject* panel = panelTextEffectBonus.get()) {
    panel->SetActive(true);
    if (panel->childCount() > 1) {
      std::vector<platform::Text*> lines;
      panel->GetChild(1)->GetComponentsInChildren(lines, /*includeInactive=*/true);
      const std::string* words[] = {&AllLanguages::Get(AllLanguages::playBonus, indexLanguage),
                                    &AllLanguages::Get(AllLanguages::playRoad, indexLanguage)};
      const auto font = AllLanguages::FontA(indexLanguage);
      for (std::size_t i = 0; i < lines.size() && i < 2; ++i) {
        lines[i]->text = *words[i];
        if (font) lines[i]->font = font;
      }
    }
    // The gradient tint (1, 0.59, 0) and the "TextEffectBonusRoadRun" animation
    // need the UI gradient effect and the animation player of the engine layer.
  }
  oldTypeMessage = typeMessage;
}

// ---------------------------------------------------------------- scene helpers

MainPageBase* Modules::MainPage() {
  if (!containMainGame) return nullptr;
  GameObject* camera = containMainGame->Find("MainCamera");
  return camera ? camera->GetComponent<MainPageBase>() : nullptr;
}

void Modules::OpenPage(const ObjectRef& container) {
  // without the page (a scene that does not build it) the main page stays
  if (!container) return;
  SetActive(container, true);
  SetActive(containMainGame, false);
  if (auto* page = ChildComponent<PageController>(*container, "MainCamera")) page->CallStart();
}

void Modules::ClearWayAround(const platform::Vector3& center, float radius) {
  platform::Physics* physics = platform::Physics::installed();
  if (!physics) return;  // no physics backend: no colliders to clear
  for (GameObject* object : physics->OverlapSphereObjects(center, radius, platform::Physics::allLayers))
    if (object && !object->destroyed()) ClearWayObject(*object);
}

bool Modules::ClearWayObject(GameObject& object) {
  if (auto* part = object.GetComponent<BarrierInformation>()) {
    GameObject* owner = part->parentBarrier.get();
    if (!owner || part->neverDestroy) return false;
    if (auto* barrier = owner->GetComponent<BarrierController>()) barrier->ResetBarrier();
    owner->SetActive(false);
    return true;
  }
  if (auto* item = object.GetComponent<ItemInformation>()) {
    const TypeItems kind = item->typeItems;
    if (kind == TypeItems::nextGate || kind == TypeItems::startTunner || kind == TypeItems::endTunner) return false;
    item->ResetItem();
    object.SetActive(false);
    return true;
  }
  return false;
}

// ---------------------------------------------------------------- other subsystems

// Mission and challenge goals are not written yet.
void Modules::ResetMissions() {}
void Modules::ResetChallenge() {}

void Modules::UpdateIndexRunTerrain() {
  TerrainController* terrain = TerrainController::Instance();
  if (!terrain) return;
  const platform::Vector4 point = terrain->GetPointRunTerrain();
  if (platform::Random::RoundToInt(point.y) < 0) return;
  indexTypeTerrain = platform::Random::RoundToInt(point.x);
  indexRunTerrain = platform::Random::RoundToInt(point.y);
  pointRunTerrain = point.z;
  pointHeroTerrain = point.w;
  listCodeTerrain = terrain->listCodeTerrain;
  SaveIndexTypeTerrain();
  SaveIndexRunTerrain();
  SavePointRunTerrain();
  SavePointHeroTerrain();
  SaveCodeRunTerrain();
}

// The high-items component is not written yet.
void Modules::ResetHighItems() {}
