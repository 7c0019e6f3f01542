/*
 * Builds a four-state animator on the dialog whose curves all go through one pose function,
 * setting the body's scale and the group's alpha together. Open runs on into Shown and Close into
 * Closed.
 */
#include "platform/ui/DialogAnimation.hpp"

#include <glm/common.hpp>

#include "platform/Animator.hpp"
#include "platform/GameObject.hpp"
#include "platform/Ref.hpp"
#include "platform/ui/Canvas.hpp"

namespace platform {

Animator* AddDialogAnimation(GameObject& dialog, GameObject* body, std::function<void()> opened,
                             std::function<void()> closed) {
  auto* group = dialog.GetComponent<CanvasGroup>();
  if (!group) group = dialog.AddComponent<CanvasGroup>();
  Ref<CanvasGroup> fade = group;
  GameObject* self = &dialog;
  Ref<GameObject> scaled = body ? body : self;
  // Both references are looked up again at each pose, so a body or group that is gone is skipped.
  auto pose = [scaled, fade](float scale, float alpha) {
    if (GameObject* b = scaled.get()) b->transform().localScale = {scale, scale, 1};
    if (CanvasGroup* g = fade.get()) g->alpha = alpha;
  };
  auto* animator = dialog.AddComponent<Animator>();
  animator->unscaledTime = true;
  AnimatorState shown{"Shown"};
  shown.curve = [pose](float) { pose(1, 1); };
  AnimatorState open{"Open", 0.25f, false, "Shown"};
  // Halfway, at t = 0.5, the scale is 0.925 and the alpha 0.5.
  open.curve = [pose](float t) { pose(glm::mix(0.85f, 1.0f, t), t); };
  if (opened) open.events.push_back({0, std::move(opened)});
  AnimatorState close{"Close", 0.2f, false, "Closed"};
  close.curve = [pose](float t) { pose(glm::mix(1.0f, 0.9f, t), 1 - t); };
  AnimatorState closedState{"Closed"};
  if (!closed) closed = [self] { self->SetActive(false); };
  // The event sits at the start of Closed, so it fires once Close has run its 0.2 s.
  closedState.events.push_back({0, std::move(closed)});
  animator->AddState(std::move(shown));
  animator->AddState(std::move(open));
  animator->AddState(std::move(close));
  animator->AddState(std::move(closedState));
  animator->AddTransition("", "TriOpen", "Open");
  animator->AddTransition("", "TriClose", "Close");
  return animator;
}

}  // namespace platform
