#pragma once
#include <glm/mat3x3.hpp>

#include "platform/Component.hpp"
#include "platform/Math.hpp"

namespace platform {

class Canvas;

// Where a UI object sits inside its parent's rectangle, in reference pixels.
// Its anchors are fractions of the parent's rectangle; its position (the
// anchored position: from the anchors' reference point to its pivot) is the x
// and y of its Transform's localPosition, and the Transform's scale and z angle
// turn it about the pivot. An object without one is a 100 x 100 box anchored at
// its parent's centre.
class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 sizeDelta{100, 100};  // size beyond the anchors' span

  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(const Vector2& position);
  // Stretches over the whole parent with no margin.
  void Stretch();
  // Whether a screen point (pixels, origin lower left) falls inside the drawn
  // rectangle, using Input's screen size.
  bool ContainsScreenPoint(const Vector2& screen) const;
};

// A UI object placed on the screen: its rectangle in its own space (origin at
// its pivot, reference pixels) and the matrix from that space to screen pixels.
struct UiPlacement {
  glm::mat3 toScreen{1.0f};
  Vector2 rectMin{0, 0};
  Vector2 rectMax{0, 0};
  Vector2 size() const { return rectMax - rectMin; }
  Vector2 ToScreen(const Vector2& local) const;
  bool Contains(const Vector2& screen) const;
};

// The placement of a canvas root on a screen of width x height pixels.
UiPlacement PlaceCanvas(const Canvas& canvas, int width, int height);
// The placement of `child` inside its parent's placement.
UiPlacement PlaceChild(const UiPlacement& parent, const GameObject& child);
// The placement of any object under a canvas; false when it has no canvas above it.
bool PlaceOnScreen(const GameObject& object, int width, int height, UiPlacement& out);

}  // namespace platform
