/*
 * Flies one coin to its target and then puts it back under its old parent, hidden. Awake detaches
 * it and turns its colliders off, FixedUpdate moves it until it is within radiusEnd, and DestroyMe
 * undoes what Awake did. A lost or inactive target, or the end of the run, also leads to
 * DestroyMe, but without counting the coin.
 */
#include "items/MoveToMagnet.hpp"

#include "core/Modules.hpp"
#include "items/HighItemsController.hpp"
#include "items/ItemInformation.hpp"
#include "platform/Engine.hpp"
#include "platform/Transform.hpp"
#include "platform/physics/Collider.hpp"
#include "runner/HeroController.hpp"

using platform::GameObject;

void MoveToMagnet::SetCollidersEnabled(bool enabled) const {
  for (const auto& component : gameObject().components())
    if (auto* collider = dynamic_cast<platform::Collider*>(component.get())) collider->SetEnabled(enabled);
}

void MoveToMagnet::Awake() {
  oldParent = gameObject().parent();
  gameObject().SetParent(nullptr, true);
  SetCollidersEnabled(false);
}

void MoveToMagnet::FixedUpdate() {
  if (done_) return;
  GameObject* target = myMagnet.get();
  if (!target || !target->activeInHierarchy() || Modules::statusGame == StatusGame::over) return DestroyMe();
  const platform::Vector3 goal = target->transform().position();
  if (glm::distance(goal, transform().position()) > radiusEnd) {
    // a step never passes the target, so a fast pull cannot circle it
    transform().SetPosition(platform::MoveTowards(transform().position(), goal, speedMove));
    return;
  }
  if (HighItemsController* high = HighItemsController::Instance())
    high->PlayEffectEatCoins(transform().position());
  HeroController::CountCoin();
  DestroyMe();
}

void MoveToMagnet::DestroyMe() {
  if (done_) return;
  // Set before anything else, so a further step or a second call can neither count the coin nor
  // restore it again.
  done_ = true;
  gameObject().SetParent(oldParent.get(), true);
  SetCollidersEnabled(true);
  if (auto* item = gameObject().GetComponent<ItemInformation>()) item->ResetItem();
  gameObject().SetActive(false);
  engine().Destroy(this);
}
