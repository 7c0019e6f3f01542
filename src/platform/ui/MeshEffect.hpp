#pragma once
#include "platform/Component.hpp"
#include "platform/Math.hpp"

namespace platform {

// A hook on how an Image on the same object is drawn: the renderer asks it for
// the colour of each corner of the image's quad, given where the corner lies in
// the image's rectangle (0 to 1, lower left at 0, 0) and the colour it would have.
class MeshEffect : public Component {
 public:
  virtual Color ModifyColor(const Vector2& inRect, const Color& color) const = 0;
};

// Blends from `from` (bottom, or left) to `to` (top, or right), multiplied into
// the image's own colour.
class Gradient : public MeshEffect {
 public:
  Color from{1, 1, 1, 1};
  Color to{1, 1, 1, 1};
  bool vertical = true;

  Color ModifyColor(const Vector2& inRect, const Color& color) const override {
    const Color blend = Color::Lerp(from, to, vertical ? inRect.y : inRect.x);
    return {color.r * blend.r, color.g * blend.g, color.b * blend.b, color.a * blend.a};
  }
};

}  // namespace platform
