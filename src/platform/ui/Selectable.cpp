/*
 * Works out a control's look from its state. Start stores the image's and transform's own values,
 * and LateUpdate rebuilds the look from those each frame, so tints and shrinking never pile up.
 * Colours or scales written directly to them after Start are therefore overwritten.
 */
#include "platform/ui/Selectable.hpp"

#include "platform/GameObject.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"

namespace platform {

namespace {
Color Times(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

bool Selectable::IsInteractable() const {
  if (!interactable || !isActiveAndEnabled()) return false;
  for (const GameObject* o = &gameObject(); o; o = o->parent())
    if (const CanvasGroup* group = o->GetComponent<CanvasGroup>();
        group && group->enabled() && !group->interactable)
      return false;
  return true;
}

void Selectable::Start() {
  // The object's own image serves when no target was set.
  if (!targetGraphic) targetGraphic = gameObject().GetComponent<Image>();
  if (Image* image = targetGraphic.get()) {
    // This replaces a colour given to SetBaseColor before Start.
    baseColor_ = image->color;
    baseShadow_ = image->shadowColor;
    baseShadowOffset_ = image->shadowOffset;
    baseShadowSoftness_ = image->shadowSoftness;
  }
  baseScale_ = transform().localScale;
}

void Selectable::LateUpdate() {
  const bool usable = IsInteractable();
  if (Image* image = targetGraphic.get()) {
    // Disabled wins over pressed. A base channel of 0.5 under the default pressed tint of 0.78
    // shows as 0.39.
    image->color = Times(baseColor_, !usable ? disabledColor : pressed_ ? pressedColor : normalColor);
    const bool glow = focused_ && usable;
    image->shadowColor = glow ? focusGlow : baseShadow_;
    image->shadowOffset = glow ? Vector2(0, 0) : baseShadowOffset_;
    image->shadowSoftness = glow ? 5 : baseShadowSoftness_;
  }
  transform().localScale =
      pressed_ && usable ? baseScale_ * Vector3(pressedScale, pressedScale, 1) : baseScale_;
}

}  // namespace platform
