/*
 * Stacks the rows of a list and moves its content along one axis. The EventSystem feeds BeginDrag,
 * Drag and EndDrag; LateUpdate then measures the content and the view, lets a released list coast
 * or spring back, and places the content through Apply. Positions and speeds are in reference
 * pixels, while the stored drag coordinates are in screen pixels and are divided by Scale.
 */
#include "platform/ui/ScrollRect.hpp"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.hpp"
#include "platform/Input.hpp"
#include "platform/Time.hpp"
#include "platform/ui/RectTransform.hpp"

namespace platform {

namespace {
// How far the content goes for a drag of `beyond` past an end: less and less.
float Rubber(float beyond, float view) {
  // The result approaches `view` but never reaches it. In a view of 400, pulling 100 past the end
  // moves the content about 48, and pulling 400 about 142.
  return (1 - 1 / (std::abs(beyond) * 0.55f / std::max(view, 1.0f) + 1)) * view * (beyond < 0 ? -1 : 1);
}
}  // namespace

// Content shorter than the view gives 0, so it rests at its start.
float ScrollRect::maxPosition() const { return std::max(0.0f, contentLength_ - viewLength_); }

// The position is not clamped: one beyond the ends springs back in LateUpdate. Any coasting stops.
void ScrollRect::SetPosition(float position) {
  position_ = position;
  velocity_ = 0;
  Apply();
}

float ScrollRect::Scale() const {
  UiPlacement placement;
  if (!PlaceOnScreen(gameObject(), Input::screenWidth, Input::screenHeight, placement)) return 1;
  // The second column is the local y axis on the screen. The floor keeps Drag from dividing by
  // zero when the list is scaled to nothing.
  return std::max(glm::length(glm::vec2(placement.toScreen[1])), 1e-6f);  // screen pixels per reference pixel
}

// Dragging up scrolls a list down, dragging left scrolls a horizontal one on to the right.
float ScrollRect::Along(const Vector2& screen) const { return horizontal ? -screen.x : screen.y; }

void ScrollRect::BeginDrag(const Vector2& screen) {
  dragging_ = true;
  velocity_ = 0;
  dragStart_ = lastDrag_ = Along(screen);
  // A list caught while past an end continues from that end, not from its stretched position.
  dragStartPosition_ = std::clamp(position_, 0.0f, maxPosition());
}

void ScrollRect::Drag(const Vector2& screen) {
  if (!dragging_) return;
  const float scale = Scale();
  const float along = Along(screen);
  // Measured from the start of the drag, not from the last call, so the rubber effect does not
  // compound. At a scale of 2, 60 screen pixels scroll 30.
  const float wanted = dragStartPosition_ + (along - dragStart_) / scale;
  const float top = 0, bottom = maxPosition();
  position_ = wanted < top      ? top + Rubber(wanted - top, viewLength_)
              : wanted > bottom ? bottom + Rubber(wanted - bottom, viewLength_)
                                : wanted;
  const float dt = std::max(Time::unscaledDeltaTime, 1e-3f);
  // Speed comes from this call's travel alone, so a finger that rests leaves none. The floor on dt
  // avoids a division by zero.
  velocity_ = (along - lastDrag_) / scale / dt;
  lastDrag_ = along;
  Apply();
}

void ScrollRect::EndDrag() { dragging_ = false; }

void ScrollRect::ScrollIntoView(const GameObject& row) {
  const RectTransform* rect = row.GetComponent<RectTransform>();
  if (!rect || !content) return;
  const float top = horizontal ? rect->anchoredPosition().x : -rect->anchoredPosition().y;
  // Relies on the anchors and pivot Layout gives a row. With position 0 and a view of 300, a row
  // from 320 to 380 scrolls the list to 80.
  const float bottom = top + (horizontal ? rect->sizeDelta.x : rect->sizeDelta.y);
  if (top < position_)
    SetPosition(top);
  else if (bottom > position_ + viewLength_)
    SetPosition(std::min(bottom - viewLength_, maxPosition()));
}

// `y` runs along the scroll axis, which is x in a horizontal list. Skipped children take no
// spacing: rows of 40 and 50 with spacing 8 give 98.
float ScrollRect::Layout() {
  RectTransform* list = content.get();
  if (!list) return 0;
  float y = 0;
  bool first = true;
  GameObject& holder = list->gameObject();
  for (std::size_t i = 0; i < holder.childCount(); ++i) {
    GameObject* row = holder.GetChild(i);
    if (!row->activeSelf() || row->destroyed()) continue;
    RectTransform* rect = row->GetComponent<RectTransform>();
    if (!rect) continue;
    if (!first) y += spacing;
    first = false;
    if (horizontal) {
      rect->anchorMin = rect->anchorMax = {0, 0.5f};
      rect->pivot = {0, 0.5f};
      rect->SetAnchoredPosition({y, 0});
      y += rect->sizeDelta.x;
      continue;
    }
    // Vertical rows stretch across the list's width, so sizeDelta.x is only a margin here;
    // horizontal rows keep their own height.
    rect->anchorMin = {0, 1};
    rect->anchorMax = {1, 1};
    rect->pivot = {0.5f, 1};
    rect->SetAnchoredPosition({0, -y});
    y += rect->sizeDelta.y;
  }
  return y;
}

void ScrollRect::Apply() {
  RectTransform* list = content.get();
  if (list && horizontal) {
    list->anchorMin = {0, 0};
    list->anchorMax = {0, 1};
    list->pivot = {0, 0.5f};
    list->sizeDelta = {contentLength_, 0};
    list->SetAnchoredPosition({-position_, 0});
  } else if (list) {
    list->anchorMin = {0, 1};
    list->anchorMax = {1, 1};
    list->pivot = {0.5f, 1};
    list->sizeDelta = {0, contentLength_};
    // y points up, so scrolling down the list raises the content.
    list->SetAnchoredPosition({0, position_});
  }
}

void ScrollRect::LateUpdate() {
  // Both lengths must be fresh before maxPosition is used below.
  contentLength_ = Layout();
  if (const RectTransform* self = gameObject().GetComponent<RectTransform>()) {
    UiPlacement placement;
    viewLength_ = PlaceOnScreen(gameObject(), Input::screenWidth, Input::screenHeight, placement)
                      ? (horizontal ? placement.size().x : placement.size().y)
                      : (horizontal ? self->sizeDelta.x : self->sizeDelta.y);
  }
  if (!dragging_) {
    const float dt = Time::unscaledDeltaTime;
    const float bottom = maxPosition();
    if (position_ < 0 || position_ > bottom) {
      // past an end: spring back, about `elasticity` seconds
      const float target = position_ < 0 ? 0 : bottom;
      // After `elasticity` seconds e^-3, about 5%, of the overshoot is left, whatever the frame
      // rate. The snap below ends the tail.
      const float keep = std::exp(-dt / std::max(elasticity, 1e-3f) * 3);
      position_ = target + (position_ - target) * keep;
      if (std::abs(position_ - target) < 0.5f) position_ = target;
      velocity_ = 0;
    } else if (velocity_ != 0) {
      // A flick may run past an end by a fifth of the view; the branch above then pulls it back.
      position_ = std::clamp(position_ + velocity_ * dt, -viewLength_ * 0.2f, bottom + viewLength_ * 0.2f);
      velocity_ *= std::pow(decelerationRate, dt);
      if (std::abs(velocity_) < 1) velocity_ = 0;
    }
  }
  Apply();
}

}  // namespace platform
