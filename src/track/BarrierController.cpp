/*
 * Decides for each placement whether an obstacle stands, then drives it past the runner. CallStart
 * checks the guide, the game state and the active bonuses before a percent draw: a win sets
 * startNow, a loss wakes the substitute and hides the object. FixedUpdate idles until startNow is
 * set and the game is in play, then handles movement, the horn and lights, and the final hiding.
 */
#include "track/BarrierController.hpp"

#include <cmath>

#include "core/GameGuide.hpp"
#include "core/Modules.hpp"
#include "platform/Random.hpp"
#include "track/PickupBase.hpp"
#include "track/TerrainInformation.hpp"

using platform::GameObject;

void BarrierController::Hide() { gameObject().SetActive(false); }

void BarrierController::SetLights(bool on) {
  if (listLights) listLights->SetActive(on);
}

void BarrierController::CallStart() {
  if (GameGuide::Pending()) {
    startNow = false;
    Hide();
    return;
  }
  const float nearEnd = transform().position().z - 0.5f * lengthBarrier;
  const bool beyondTakeOff = nearEnd > Modules::rangeTakeOff;
  bool decide = false;
  switch (Modules::statusGame) {
    case StatusGame::play:
      decide = true;
      break;
    case StatusGame::menu:
    case StatusGame::start:
    case StatusGame::flyScene:
      decide = beyondTakeOff;
      break;
    case StatusGame::bonusEffect:
      decide = Modules::useBonus || beyondTakeOff;
      break;
    case StatusGame::pause:
    case StatusGame::over:
    case StatusGame::stop:
      decide = false;
      break;
  }
  // A refusal here leaves the place empty, since the substitute is started only after a lost draw.
  // During a rocket or cable ride obstacles of length 3 or less are refused too.
  if (!decide || ((Modules::useRocket || Modules::useCable) && lengthBarrier <= 3)) {
    startNow = false;
    Hide();
    return;
  }
  if (platform::Random::Range(0, 100) < percentShow) {
    SetLights(false);
    statusPlay = false;
    startNow = true;
    return;
  }
  StartSubstitute(objectOther.get());
  startNow = false;
  Hide();
}

void BarrierController::StartSubstitute(GameObject* other) {
  if (!other) return;
  // Activation comes first because a barrier's CallStart can hide its object but does not show it.
  other->SetActive(true);
  if (auto* barrier = other->GetComponent<BarrierController>()) {
    barrier->CallStart();
  } else if (auto* item = other->GetComponent<PickupBase>()) {
    item->CallStart();
  } else {
    for (std::size_t i = 0; i < other->childCount(); ++i) {
      GameObject* child = other->GetChild(i);
      child->SetActive(true);
      if (auto* childItem = child->GetComponent<PickupBase>()) childItem->CallStart();
    }
  }
}

void BarrierController::ResetBarrier() { startNow = false; }

void BarrierController::FixedUpdate() {
  if (!startNow || Modules::statusGame != StatusGame::play) return;
  const platform::Vector3 position = transform().position();
  const float nearEnd = position.z - 0.5f * lengthBarrier;
  if (nearEnd <= Modules::rangeRunObj) transform().Move({0, 0, speedMove * Modules::speedGame});
  // Subtracting the length makes this a test of the far end: with length 10 and margins adding up
  // to 20, the object hides once its near end reaches -30 and its far end -20.
  if (nearEnd <= -lengthBarrier - Modules::rangeHireBack - farMoreHide) {
    Hide();
    return;
  }
  if (!statusPlay && transform().position().z <= distancePlay) {
    // Set before the position and chance checks, so the horn and lights get one try per placement.
    statusPlay = true;
    GameObject* hero = Modules::mainCharacter.get();
    if (!hero) return;
    const platform::Vector3 runner = hero->transform().position();
    const platform::Vector3 here = transform().position();
    if (std::abs(runner.y - here.y) < 7 && std::abs(runner.x - here.x) < 5 &&
        platform::Random::Range(0, 100) < percentPlay) {
      if (audioHorn) Modules::PlayAudioClipFree(audioHorn);
      SetLights(true);
    }
  }
}
