/*
 * Turns the hero's trigger contacts into pickup effects. OnTriggerEnter filters by game state and
 * hands the item to Take, which runs the step special to its kind and then, for kinds that do not
 * return early, the shared ending: effect, reset, hiding and the hero's own reaction. Helper
 * objects made for a balloon or a gate are owned through the hero's references, and the previous
 * one is destroyed before it is replaced.
 */
#include "items/HeroPickups.hpp"

#include "core/Modules.hpp"
#include "items/HighItemsController.hpp"
#include "items/ItemInformation.hpp"
#include "platform/GameObject.hpp"
#include "platform/Transform.hpp"
#include "platform/physics/Collider.hpp"
#include "runner/CameraController.hpp"
#include "runner/HeroController.hpp"

using platform::GameObject;

HeroController* HeroPickups::Hero() const { return gameObject().GetComponent<HeroController>(); }

void HeroPickups::OnTriggerEnter(platform::Collider& other) {
  if (Modules::statusGame != StatusGame::play) return;
  if (auto* item = other.gameObject().GetComponent<ItemInformation>()) Take(*item);
}

void HeroPickups::Take(ItemInformation& item) {
  HeroController* hero = Hero();
  if (!hero) return;
  GameObject& object = item.gameObject();
  // Copied before the item is reset or hidden, because the effect and the hero's reaction both use
  // the place of contact.
  const platform::Vector3 pos = object.transform().position();
  // Cases that break reach the shared ending and can switch off its eaten effect or the hiding;
  // cases that return skip it altogether.
  bool effect = true, hide = true;
  switch (item.typeItem) {
    case TypeItems::trampoline:
    case TypeItems::roadBonus:
      hero->transform().SetPosition(pos);
      hide = false;
      break;
    case TypeItems::balloon:
      hero->transform().SetPosition(pos);
      CarryBalloon(*hero, item);
      effect = false;
      break;
    case TypeItems::challenge:
      // Handed to the hero now, since RunFunctionItem receives only the kind and the x position.
      hero->valueChallenge = item.valueText;
      hero->indexChallenge = item.indexText;
      break;
    case TypeItems::nextGate:
      // A gate with a look point first turns the camera; one without it acts on the hero at once.
      // Neither is reset or hidden.
      if (item.pointFllow) return FollowGate(*hero, item);
      hero->RunFunctionItem(item.typeItem, pos.x, false);
      return;
    case TypeItems::startTunner:
    case TypeItems::endTunner:
      // Entering a tunnel disallows the hoverbike and leaving it allows it again; the marker stays
      // in place.
      Modules::SetAllowHoverbike(item.typeItem == TypeItems::endTunner);
      return;
    case TypeItems::coin:
      // A coin whose model is still hidden, or which a magnet pull already holds, must not be
      // counted here.
      if (!item.CanTake()) return;
      break;
    default:
      break;
  }
  if (effect)
    if (HighItemsController* high = HighItemsController::Instance()) {
      if (item.typeItem == TypeItems::coin)
        high->PlayEffectEatCoins(pos);
      else
        high->PlayEffectEatItems(pos);
    }
  item.ResetItem();
  if (hide) object.SetActive(false);
  hero->RunFunctionItem(item.typeItem, pos.x, false);
}

void HeroPickups::CarryBalloon(HeroController& hero, const ItemInformation& item) {
  // The reference is cleared even if no new balloon can be built, so it does not keep pointing at
  // the destroyed one.
  if (GameObject* old = hero.myHotAirBalloon.get()) engine().Destroy(old);
  hero.myHotAirBalloon = nullptr;
  if (!balloonModel.build) return;
  // the hero's own copy, where the pickup stood; the pickup stays in its segment
  GameObject* balloon = engine().Instantiate(balloonModel);
  // Position and rotation are set before parenting, while the balloon does not yet hang under the
  // hero.
  balloon->transform().SetPosition(item.transform().position());
  balloon->transform().SetRotation(item.transform().rotation());
  balloon->SetParent(&hero.gameObject(), true);
  hero.myHotAirBalloon = balloon;
}

void HeroPickups::FollowGate(HeroController& hero, const ItemInformation& item) const {
  // the camera looks at an object of its own, so the pooled gate stays in its segment
  if (GameObject* old = hero.itemCamera.get()) engine().Destroy(old);
  GameObject* look = engine().CreateGameObject("GateCamera");
  look->transform().SetPosition(item.pointFllow->transform().position());
  hero.itemCamera = look;
  // Without a main camera the look object is still created, and the next gate or the hero's own
  // code replaces it.
  if (CameraController* camera = CameraController::Main()) {
    camera->SetObjectFollow(look);
    camera->timeFollow = 0.5f;
  }
  // Scheduled on the hero, whose method it calls, and not on this component.
  hero.Invoke("SetBackObjectFollow", 2, [&hero] { hero.SetBackObjectFollow(); });
}
