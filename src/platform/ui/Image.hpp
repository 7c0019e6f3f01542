#pragma once
#include <memory>

#include "platform/Component.hpp"
#include "platform/Math.hpp"

namespace platform {

class Sprite;

enum class FillMethod { none, horizontal, vertical, radial360 };

// A picture on the canvas: sprite, tint and fill amount. Without a sprite it is
// a flat rectangle of its colour, with rounded corners when cornerRadius is set
// and a soft drop shadow when shadowColor has alpha.
class Image : public Component {
 public:
  std::shared_ptr<Sprite> sprite;
  Color color{1, 1, 1, 1};
  FillMethod fillMethod = FillMethod::none;
  float fillAmount = 1;
  // Horizontal fills grow from the left (origin 0) or right (1); vertical from
  // the bottom (0) or top (1); radial fills start at the top, clockwise unless
  // fillClockwise is false.
  int fillOrigin = 0;
  bool fillClockwise = true;
  float cornerRadius = 0;  // reference pixels
  Color shadowColor{0, 0, 0, 0};
  Vector2 shadowOffset{0, -4};
  float shadowSoftness = 8;
};

}  // namespace platform
