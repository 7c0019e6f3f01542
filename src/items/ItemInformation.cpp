/*
 * Decides at placement whether a pickup, its substitute or nothing appears, then runs the live
 * pickup on each physics step. CallStart filters by guide and game state, draws against
 * percentShow and lets ShowsItself prepare the model; success sets startNow, without which
 * FixedUpdate returns at once. From then on a step turns meshShow, hides the object once it is
 * behind the runner during play, and lets UpdateShowItems reveal the children that ShowsItself had
 * hidden.
 */
#include "items/ItemInformation.hpp"

#include "core/GameGuide.hpp"
#include "core/Modules.hpp"
#include "items/HighItemsController.hpp"
#include "items/MoveToMagnet.hpp"
#include "platform/Engine.hpp"
#include "platform/Random.hpp"
#include "platform/Time.hpp"
#include "platform/Transform.hpp"
#include "track/BarrierController.hpp"

using platform::GameObject;

namespace {

float HeroZ() {
  const GameObject* hero = Modules::mainCharacter.get();
  return hero ? hero->transform().position().z : 0;
}

bool HighMove() { return Modules::useJumper || Modules::useRocket || Modules::useCable; }

void SetChildrenActive(GameObject& object, bool active) {
  for (std::size_t i = 0; i < object.childCount(); ++i) object.GetChild(i)->SetActive(active);
}

}  // namespace

// A running pull is recognised by the MoveToMagnet component on the coin, so refusing it here
// keeps one coin from being counted twice. A coin without children is refused as well; other types
// skip both checks.
bool ItemInformation::CanTake() const {
  if (typeItem != TypeItems::coin) return true;
  if (gameObject().GetComponent<MoveToMagnet>()) return false;
  return gameObject().childCount() > 0 && gameObject().GetChild(0)->activeSelf();
}

void ItemInformation::CallStart() {
  if (GameGuide::Pending()) return Hide();
  const float z = transform().position().z;
  const bool farEnough = z > Modules::rangeTakeOff;
  switch (Modules::statusGame) {
    case StatusGame::play:
      break;
    case StatusGame::menu:
    case StatusGame::start:
    case StatusGame::flyScene:
      // In these states a pickup stays only beyond rangeTakeOff; at exactly that distance it is
      // hidden.
      if (!farEnough) return Hide();
      break;
    case StatusGame::bonusEffect:
      if (!Modules::useBonus && !farEnough) return Hide();
      break;
    default:
      return Hide();
  }
  if ((Modules::useRocket || Modules::useCable) && !heightItem) return Hide();
  // drawn with a goal in use or not, so the goals change none of the track's draws
  const bool drawn = platform::Random::Range(0, 100) < percentShow;
  // Without a goal the place stays empty: this return comes before StartSubstitute, so objectOther
  // is not started whichever way the draw fell.
  if (typeItem == TypeItems::missions && Modules::dataMissionsUse.empty()) return Hide();
  if (typeItem == TypeItems::challenge && Modules::dataChallengeUse.empty()) return Hide();
  if (drawn) {
    if (!ShowsItself()) return Hide();
    startNow = true;
    return;
  }
  BarrierController::StartSubstitute(objectOther.get());
  Hide();
}

bool ItemInformation::ShowsItself() {
  if (typeItem == TypeItems::coin || heightItem) {
    SetChildrenActive(gameObject(), false);
    checkShowItems = true;
  } else if (typeItem == TypeItems::challenge) {
    // the next value the challenge wants; a challenge already complete wants none
    const std::size_t n = Modules::listTextColect.size();
    // With 3 values collected and 5 required, n is 3 and the fourth value is offered; at 5 of 5
    // the pickup hides.
    if (n >= Modules::listTextRequire.size()) return false;
    valueText = Modules::listTextRequire[n];
    indexText = static_cast<int>(n);
    const ListChallengeClass* found = nullptr;
    for (const ListChallengeClass& entry : Modules::listChallenge)
      if (entry.value == valueText) {
        found = &entry;
        break;
      }
    if (!found) return false;
    ReplaceMesh(found->model);
  } else if (typeItem == TypeItems::missions) {
    const int index = Modules::indexItemMissions;
    if (index < 0 || static_cast<std::size_t>(index) >= Modules::listMissions.size()) return false;
    ReplaceMesh(Modules::listMissions[static_cast<std::size_t>(index)].model);
  }
  return true;
}

void ItemInformation::ReplaceMesh(const platform::Prefab& model) {
  // The old model goes first, so a prefab without a build function leaves the pickup with no model
  // and a null meshShow.
  if (GameObject* old = meshShow.get()) engine().Destroy(old);
  meshShow = nullptr;
  if (!model.build) return;
  GameObject* mesh = engine().Instantiate(model, &gameObject());
  mesh->transform().localPosition = {0, 0, 0};
  meshShow = mesh;
}

void ItemInformation::ResetItem() {
  startNow = false;
  if (GameObject* mesh = meshShow.get()) mesh->transform().SetLocalEulerAngles({0, 0, 0});
}

void ItemInformation::FixedUpdate() {
  if (!startNow) return;
  if (GameObject* mesh = meshShow.get(); mesh && mesh->activeSelf()) {
    platform::Vector3 angles = mesh->transform().localEulerAngles();
    // At 50 degrees per second and a 0.02 s step this adds 1 degree.
    angles.y += speedRotate * platform::Time::fixedDeltaTime;
    mesh->transform().SetLocalEulerAngles(angles);
  }
  if (Modules::statusGame == StatusGame::play && transform().position().z <= -Modules::rangeHireBack)
    return Hide();
  if (typeItem == TypeItems::coin || heightItem) UpdateShowItems();
}

void ItemInformation::UpdateShowItems() {
  if (!checkShowItems || gameObject().GetComponent<MoveToMagnet>()) return;
  // A high pickup needs one of the high moves, the jumper included; a ground coin waits only while
  // the rocket or cable is in use.
  if (heightItem ? !HighMove() : (Modules::useRocket || Modules::useCable)) return;
  const float z = transform().position().z;
  if (z > Modules::rangeShowCoin || z <= HeroZ()) return;
  if (Modules::reducedEffect < 2 && Modules::statusGame == StatusGame::play)
    if (HighItemsController* high = HighItemsController::Instance()) high->PlayEffectCoin(gameObject());
  SetChildrenActive(gameObject(), true);
  // Clearing the flag makes the reveal and its effect happen once per placement.
  checkShowItems = false;
}
