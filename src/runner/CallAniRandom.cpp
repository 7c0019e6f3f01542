/*
 * Keeps a chain of delayed calls going: ScheduleNext draws a delay, and PlayAnimation asks for the
 * next one when it has run.
 */
#include "runner/CallAniRandom.hpp"

#include "core/Modules.hpp"
#include "platform/GameObject.hpp"
#include "platform/Transform.hpp"

void CallAniRandom::Start() { ScheduleNext(); }

void CallAniRandom::ScheduleNext() {
  // Maps the draw to 0..1; with timeRandom {1, 5} a share of 0.25 waits 2 seconds.
  const float share = static_cast<float>(dice_() - std::minstd_rand::min()) /
                      static_cast<float>(std::minstd_rand::max() - std::minstd_rand::min());
  Invoke("PlayAnimation", timeRandom.x + share * (timeRandom.y - timeRandom.x), [this] { PlayAnimation(); });
}

void CallAniRandom::PlayAnimation() {
  const platform::GameObject* parent = gameObject().parent();
  const platform::GameObject* page = Modules::containMainGame.get();
  if (gameObject().activeSelf() && parent && parent->activeSelf() && page && page->activeSelf())
    if (platform::Animator* animator = myAnimator.get()) animator->SetTrigger(nameTrigger);
  // Outside the test, so the chain goes on while the object is hidden.
  ScheduleNext();
}
