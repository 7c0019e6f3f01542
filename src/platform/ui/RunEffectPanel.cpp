/*
 * Fires the animator's open trigger on start and schedules the whole object's destruction, with or
 * without an animator; the close trigger leaves the object's lifetime alone.
 */
#include "platform/ui/RunEffectPanel.hpp"

#include "platform/Animator.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"

namespace platform {

void RunEffectPanel::Start() {
  if (!startOpen) return;
  if (auto* animator = gameObject().GetComponent<Animator>()) animator->SetTrigger("TriOpen");
  engine().Destroy(&gameObject(), timeRun);
}

void RunEffectPanel::CallClose() {
  if (auto* animator = gameObject().GetComponent<Animator>()) animator->SetTrigger("TriClose");
}

}  // namespace platform
