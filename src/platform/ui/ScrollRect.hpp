#pragma once
#include "platform/Component.hpp"
#include "platform/Math.hpp"
#include "platform/Ref.hpp"

namespace platform {

class RectTransform;

// A list that scrolls its content within its own rectangle: the content's
// active children are stacked from the top (a horizontal list: from the left)
// with `spacing` between them, a drag moves them, a flick keeps going and slows
// down, and past either end the list gives way elastically and springs back
// when let go. Focus moving onto a row scrolls it into view.
class ScrollRect : public Component {
 public:
  Ref<RectTransform> content;  // anchored at the top (horizontal: the left) of the list
  bool horizontal = false;
  float spacing = 8;
  float elasticity = 0.1f;          // seconds to spring back, about
  float decelerationRate = 0.135f;  // of the speed kept after one second

  // How far the content is scrolled down from the top, or left from the left end (reference pixels).
  float position() const { return position_; }
  void SetPosition(float position);
  // The furthest the content scrolls: its length beyond the list's.
  float maxPosition() const;
  void ScrollIntoView(const GameObject& row);

  void BeginDrag(const Vector2& screen);
  void Drag(const Vector2& screen);
  void EndDrag();
  bool dragging() const { return dragging_; }

  void LateUpdate() override;

 private:
  float Layout();                            // stacks the rows; returns the content's length
  float Along(const Vector2& screen) const;  // a screen point's coordinate that scrolls the list on
  float Scale() const;
  void Apply();

  float position_ = 0;
  float velocity_ = 0;
  float contentLength_ = 0;
  float viewLength_ = 0;
  bool dragging_ = false;
  float dragStart_ = 0, dragStartPosition_ = 0, lastDrag_ = 0;
};

}  // namespace platform
