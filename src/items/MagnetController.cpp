/*
 * Finds coins near a worn item and starts their flight by putting a MoveToMagnet on each. A due
 * physics step checks whether this item may pull now, scans a sphere of radiusMagnet and passes
 * the chosen coins to SetupCoins; from there the new component moves the coin by itself.
 */
#include "items/MagnetController.hpp"

#include <cmath>

#include "core/Modules.hpp"
#include "items/ItemInformation.hpp"
#include "items/MoveToMagnet.hpp"
#include "platform/Physics.hpp"
#include "platform/Time.hpp"
#include "platform/Transform.hpp"

using platform::GameObject;

// While useMagnet is set only the magnet type works; usePower stops the hoverboard type but not
// the sneaker.
bool MagnetController::Works() const {
  switch (typeMagnet) {
    case TypeMagnet::hoverboard:
      return !Modules::useMagnet && !Modules::usePower;
    case TypeMagnet::sneaker:
      return !Modules::useMagnet;
    case TypeMagnet::magnet:
      return true;
  }
  return false;
}

void MagnetController::FixedUpdate() {
  const auto now = static_cast<float>(platform::Time::time);
  if (now - oldTime < 0.1f) return;
  oldTime = now;
  if (!Works()) return;
  GameObject* hero = Modules::mainCharacter.get();
  if (typeMagnet != TypeMagnet::magnet && !hero) return;
  for (GameObject* object : platform::Physics::get().OverlapSphereObjects(
           transform().position(), radiusMagnet, platform::Physics::allLayers)) {
    auto* item = object ? object->GetComponent<ItemInformation>() : nullptr;
    if (!item || item->typeItem != TypeItems::coin || !item->CanTake()) continue;
    if (typeMagnet == TypeMagnet::magnet) {
      SetupCoins(*object, gameObject());
      continue;
    }
    // only a coin in the hero's lane that the hero is passing over
    const platform::Vector3 h = hero->transform().position();
    const platform::Vector3 c = object->transform().position();
    // With the hero at x 0, a coin at x 0.5 still counts and one at 0.6 does not.
    if (std::abs(h.x - c.x) <= 0.5f && c.y < h.y && c.z < h.z) SetupCoins(*object, *hero);
  }
}

void MagnetController::SetupCoins(GameObject& coinSet, GameObject& objectFollow) const {
  auto* pull = coinSet.AddComponent<MoveToMagnet>();
  pull->myMagnet = &objectFollow;
  pull->speedMove = speedMove;
  pull->radiusEnd = radiusEnd;
}
