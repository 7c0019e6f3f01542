/*
 * Lays rows of pooled coins and power-ups ahead of the hero during flights, and plays pooled
 * effects. Each physics step looks at the coin placed last; once it has come `distance` nearer
 * than the far line, a hidden coin is placed on that line and becomes the new reference. The count
 * within the lane run decides when a power-up group is tried and when the lane changes.
 */
#include "items/HighItemsController.hpp"

#include <cmath>

#include "core/Modules.hpp"
#include "core/TypeItems.hpp"
#include "items/ItemInformation.hpp"
#include "items/PlayParticle.hpp"
#include "platform/ParticleSystem.hpp"
#include "platform/Random.hpp"
#include "platform/Transform.hpp"
#include "track/TerrainController.hpp"

using platform::GameObject;

namespace {

// Lanes -1, 0 and 1 lie at x = -5, 0 and 5.
constexpr float laneStep = 5;

// A null entry does not count as hidden, so whatever passes can be dereferenced.
bool Hidden(const platform::Ref<GameObject>& object) { return object && !object->activeSelf(); }

}  // namespace

HighItemsController* HighItemsController::Instance() {
  GameObject* pool = Modules::poolOthers.get();
  return pool ? pool->GetComponent<HighItemsController>() : nullptr;
}

void HighItemsController::Place(GameObject& item, float x) const {
  item.SetActive(true);
  item.transform().SetPosition({x, heighItems, farMaxItems});
  if (auto* info = item.GetComponent<ItemInformation>()) info->CallStart();
  // it travels with the track
  TerrainController* terrain = TerrainController::Instance();
  // Without a shown segment the item keeps the parent it had.
  if (terrain && !terrain->listShowTerrain.empty())
    if (TerrainInformation* last = terrain->listShowTerrain.back().get())
      item.SetParent(&last->gameObject(), true);
}

void HighItemsController::NewLaneRun() {
  const int low = platform::Random::RoundToInt(rangeChange.x);
  const int high = platform::Random::RoundToInt(rangeChange.y);
  totalCoinLane = platform::Random::Range(low, high);
  // Counting starts at 1, so a total of 15 is reached after 14 more coins.
  runCoinLane = 1;
}

void HighItemsController::FixedUpdate() {
  if (Modules::statusGame != StatusGame::play) return;
  if (!Modules::useJumper && !Modules::useRocket && !Modules::useCable) {
    // The lock makes the hiding happen once per flight end instead of on every step.
    if (!lockAllItem) {
      ResetAllItems();
      lockAllItem = true;
    }
    return;
  }
  lockAllItem = false;
  if (listCoins.empty()) return;
  if (oldIndexCoins < 0 || static_cast<std::size_t>(oldIndexCoins) >= listCoins.size()) oldIndexCoins = 0;
  GameObject* reference = listCoins[static_cast<std::size_t>(oldIndexCoins)].get();
  if (!reference) return;
  // True at the start of a flight, because the reset hid every coin, and whenever the last coin
  // has been hidden since. The row then begins afresh at the far line.
  if (!reference->activeSelf()) {
    Place(*reference, static_cast<float>(indexLane) * laneStep);
    NewLaneRun();
    return;
  }
  // With the defaults the limit is 50 - 5 = 45: a coin at 46 still waits, one at 45 lets the next
  // be placed.
  if (reference->transform().position().z > farMaxItems - distance) return;
  std::size_t index = 0;
  while (index < listCoins.size() && !Hidden(listCoins[index])) ++index;
  // Every coin is in use, so the row pauses until one is hidden.
  if (index == listCoins.size()) return;
  float x = static_cast<float>(indexLane) * laneStep;
  // The first coin after a lane change sits halfway. One of the two lanes is always 0, so the
  // other gives the side: 0 to 1 gives 2.5, and -1 to 0 gives -2.5.
  if (oldLane != indexLane) {
    x = laneStep * 0.5f * static_cast<float>(indexLane != 0 ? indexLane : oldLane);
    oldLane = indexLane;
  }
  Place(*listCoins[index], x);
  oldIndexCoins = static_cast<int>(index);
  ++runCoinLane;
  // Equality with half the shortest run allows one try per run. A jumper flight always passes;
  // otherwise a draw from 0 to 99 must fall below percentItems.
  if (runCoinLane == platform::Random::RoundToInt(rangeChange.x * 0.5f) &&
      (platform::Random::Range(0, 100) < percentItems || Modules::useJumper))
    PlaceGroup();
  if (runCoinLane >= totalCoinLane) {
    oldLane = indexLane;
    indexLane = indexLane == 0 ? (platform::Random::Range(0, 2) == 0 ? -1 : 1) : 0;
    NewLaneRun();
  }
}

void HighItemsController::PlaceGroup() {
  std::vector<std::size_t> candidates;
  for (std::size_t i = 0; i < listItems.size(); ++i) {
    if (!Hidden(listItems[i])) continue;
    const auto* info = listItems[i]->GetComponent<ItemInformation>();
    const bool lift =
        info && (info->typeItem == TypeItems::jetpack || info->typeItem == TypeItems::hoverbike);
    // Jetpacks and hoverbikes are offered only during a jumper flight.
    if (Modules::useJumper || !lift) candidates.push_back(i);
  }
  // 1 fills both lanes beside the coins and needs two candidates; 0 places a single item beside
  // them.
  const int k = Modules::useJumper ? 1 : platform::Random::Range(0, 2);
  std::vector<int> lanes;
  if (k == 1 && candidates.size() >= 2) {
    if (indexLane == -1)
      lanes = {0, 1};
    else if (indexLane == 0)
      lanes = {-1, 1};
    else
      lanes = {0, -1};
  } else if (k == 0 && !candidates.empty()) {
    lanes = {indexLane == 0 ? (platform::Random::Range(0, 2) == 0 ? -1 : 1) : 0};
  }
  for (int lane : lanes) {
    const int pick = platform::Random::Range(0, static_cast<int>(candidates.size()));
    const std::size_t item = candidates[static_cast<std::size_t>(pick)];
    // Removed so that the second lane cannot draw the same object.
    candidates.erase(candidates.begin() + pick);
    Place(*listItems[item], static_cast<float>(lane) * laneStep);
  }
}

void HighItemsController::ResetAllItems() {
  for (const ObjectList* list : {&listCoins, &listItems})
    for (const auto& object : *list)
      if (GameObject* o = object.get()) o->SetActive(false);
}

void HighItemsController::PlayEffectCoin(GameObject& parent) {
  for (const auto& object : listParCoins) {
    GameObject* sparkle = object.get();
    auto* particles = sparkle ? sparkle->GetComponent<platform::ParticleSystem>() : nullptr;
    // A running sparkle is never cut short; when all are busy, none is shown.
    if (!particles || particles->isPlaying()) continue;
    sparkle->SetParent(&parent, false);
    sparkle->transform().localPosition = {0, 0, 0};
    particles->Play();
    return;
  }
}

void HighItemsController::PlayEffectEat(const ObjectList& pool, const platform::Vector3& pointShow,
                                        bool isCoins) {
  for (const auto& object : pool) {
    GameObject* effect = object.get();
    auto* play = effect ? effect->GetComponent<PlayParticle>() : nullptr;
    // Busy effects are passed over, so a pickup goes without one when the pool is exhausted.
    if (!play || play->IsPlay()) continue;
    effect->transform().SetPosition(pointShow);
    play->Play(isCoins);
    return;
  }
}

void HighItemsController::PlayEffectEatCoins(const platform::Vector3& pointShow) {
  PlayEffectEat(listParEatCoins, pointShow, true);
}

void HighItemsController::PlayEffectEatItems(const platform::Vector3& pointShow) {
  PlayEffectEat(listParEatItems, pointShow, false);
}
