#pragma once
#include <vector>

#include "platform/Component.hpp"
#include "platform/Math.hpp"
#include "platform/Ref.hpp"

namespace platform {

class Modal;
class ScrollRect;
class Selectable;

// Hands the frame's input to the canvases' controls before the pages read it
// (it must be created before them: components update in creation order). A
// touch that begins on a control presses it and is claimed, so no gesture
// sees it; a drag that starts on a scrolling list scrolls it. Tab and Shift+Tab
// move the focus, Enter presses the focused control. While a Modal dialog is
// open it takes every touch and event: arrows and a d-pad move the focus (or a
// focused slider's value), the board's tap (Space, a face button) presses the
// focused control, and nothing behind the dialog reacts.
class EventSystem : public Component {
 public:
  // Screen pixels a finger moves on a list before the press becomes a scroll.
  float dragThreshold = 12;

  Selectable* focused() const { return focused_.get(); }
  void SetFocus(Selectable* selectable);
  // The open dialog in front, or null.
  Modal* FrontModal() const;
  // The control a touch beginning at `screen` would press now, or null.
  Selectable* SelectableAt(const Vector2& screen) const;

  void Update() override;

 private:
  struct Scene {
    std::vector<Selectable*> selectables;  // in drawing order, in the front dialog when one is open
    std::vector<ScrollRect*> lists;
    Modal* modal = nullptr;
  };
  Scene Gather() const;
  Selectable* HitSelectable(const Scene& scene, const Vector2& screen) const;
  ScrollRect* HitList(const Scene& scene, const Vector2& screen) const;
  void MoveFocus(const Scene& scene, int step);
  void Release(bool inside);

  Ref<Selectable> focused_;
  Ref<Selectable> pressed_;
  Ref<ScrollRect> scrolling_;
  int finger_ = -1;
  Vector2 pressStart_{0, 0};
};

}  // namespace platform
