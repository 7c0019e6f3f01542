/*
 * Keeps a shadow object on the ground below a character by casting a ray straight down each frame
 * while the main or high score page is shown. The instance is created on the first hit, hidden
 * when the probe finds nothing or during the bonus effect, and shown again on a later hit.
 * RemoveShadow clears the reference, so a further Update may create a new one.
 */
#include "runner/ShadowFixed.hpp"

#include "core/Modules.hpp"
#include "platform/GameObject.hpp"
#include "platform/Transform.hpp"

using platform::GameObject;

void ShadowFixed::SetActiveShadow(bool value) {
  if (GameObject* shadow = shadowShow.get()) shadow->SetActive(value);
}

void ShadowFixed::RemoveShadow() {
  if (GameObject* shadow = shadowShow.get()) engine().Destroy(shadow);
  shadowShow = nullptr;
}

void ShadowFixed::Update() {
  GameObject* page = Modules::containMainGame.get();
  GameObject* highScore = Modules::containHighScore.get();
  const bool onHighScore = highScore && highScore->activeInHierarchy();
  if (!(page && page->activeInHierarchy()) && !onHighScore) return;
  if (Modules::statusGame == StatusGame::bonusEffect) {
    SetActiveShadow(false);
    return;
  }
  // Without a probe point the character itself is the origin; an inactive origin counts as a miss.
  const GameObject* from = pointRaycast ? pointRaycast.get() : &gameObject();
  if (!from->activeInHierarchy() ||
      !platform::Physics::get().Raycast(from->transform().position(), {0, -1, 0}, probeLength, colliderAllow,
                                        hit, platform::QueryTriggers::ignore)) {
    SetActiveShadow(false);
    return;
  }
  GameObject* shadow = shadowShow.get();
  if (!shadow) {
    if (!fakeShadow.build) return;
    shadow = engine().Instantiate(fakeShadow, onHighScore ? highScore : page);
    shadowShow = shadow;
  } else if (!shadow->activeSelf()) {
    shadow->SetActive(true);  // placed again from the next frame on
    return;
  }
  shadow->transform().SetPosition({hit.point.x, hit.point.y + lift, hit.point.z});
}

// The instance lives outside the character, so it goes with it.
void ShadowFixed::OnDestroy() { RemoveShadow(); }
