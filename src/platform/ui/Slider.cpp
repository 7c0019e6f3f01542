/*
 * Turns drags and arrows into a value within the slider's range and shows it as a fill and a
 * handle position. Both inputs go through SetValue, which clamps and notifies; LateUpdate draws
 * the result.
 */
#include "platform/ui/Slider.hpp"

#include <algorithm>

#include "platform/GameObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"

namespace platform {

float Slider::normalizedValue() const {
  return maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0;
}

void Slider::SetValue(float value) {
  // std::clamp needs its bounds in order, so a reversed range is sorted first.
  const float clamped = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
  // An unchanged value does not call the listener.
  if (clamped == value_) return;
  value_ = clamped;
  if (onValueChanged) onValueChanged(value_);
}

void Slider::OnDrag(const Vector2& screen) {
  UiPlacement placement;
  if (!IsInteractable() || !PlaceOnScreen(gameObject(), Input::screenWidth, Input::screenHeight, placement))
    return;
  // A slider scaled to nothing has no inverse matrix.
  if (std::abs(glm::determinant(placement.toScreen)) < 1e-12f) return;
  const glm::vec3 local = glm::inverse(placement.toScreen) * glm::vec3(screen, 1);
  const float width = placement.rectMax.x - placement.rectMin.x;
  if (width <= 0) return;
  // In a range of 0 to 10, a point a quarter along the width gives 2.5.
  SetValue(minValue +
           (maxValue - minValue) * std::clamp((local.x - placement.rectMin.x) / width, 0.0f, 1.0f));
}

bool Slider::OnMove(SwipeDirection direction) {
  if (direction != SwipeDirection::left && direction != SwipeDirection::right) return false;
  // The arrow still counts as used, so the focus stays.
  if (!IsInteractable()) return true;
  const float delta = (maxValue - minValue) * step;
  SetValue(value_ + (direction == SwipeDirection::right ? delta : -delta));
  return true;
}

void Slider::LateUpdate() {
  Selectable::LateUpdate();
  const float t = normalizedValue();
  if (Image* fill = fillImage.get()) fill->fillAmount = t;
  if (RectTransform* knob = handle.get()) {
    knob->anchorMin.x = knob->anchorMax.x = t;
    knob->SetAnchoredPosition({0, knob->anchoredPosition().y});
  }
}

}  // namespace platform
