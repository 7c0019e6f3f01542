#include "runner/CallAniRandom.hpp"

#include "core/Modules.hpp"
#include "platform/GameObject.hpp"
#include "platform/Random.hpp"
#include "platform/Transform.hpp"

void CallAniRandom::Start() { ScheduleNext(); }

void CallAniRandom::ScheduleNext() {
  Invoke("PlayAnimation", platform::Random::Range(timeRandom.x, timeRandom.y), [this] { PlayAnimation(); });
}

void CallAniRandom::PlayAnimation() {
  const platform::GameObject* parent = gameObject().parent();
  const platform::GameObject* page = Modules::containMainGame.get();
  if (gameObject().activeSelf() && parent && parent->activeSelf() && page && page->activeSelf())
    if (platform::Animator* animator = myAnimator.get()) animator->SetTrigger(nameTrigger);
  ScheduleNext();
}
