#pragma once
#include <memory>
#include <string>

#include "platform/Component.hpp"
#include "platform/Math.hpp"

namespace platform {

class Font;

enum class TextAnchor {
  upperLeft,
  upperCenter,
  upperRight,
  middleLeft,
  middleCenter,
  middleRight,
  lowerLeft,
  lowerCenter,
  lowerRight
};

// A text control of the canvas. The renderer draws it; game code sets its fields.
// With richText, <color=#RRGGBB>, <color=#RRGGBBAA> or <color=name> … </color>
// colour a span. Lines break at '\n' and, with wrap, at spaces (and between
// Chinese or Japanese characters) to fit the rectangle's width.
class Text : public Component {
 public:
  std::string text;
  std::shared_ptr<Font> font;
  int fontSize = 24;
  Color color{1, 1, 1, 1};
  TextAnchor alignment = TextAnchor::middleCenter;
  bool richText = true;
  bool wrap = true;
  float fitFloor = 0.6f;  // the smallest share of fontSize it shrinks to before it wraps
  float lineSpacing = 1;
  Color outlineColor{0, 0, 0, 0};  // drawn when alpha > 0
  int outlineWidth = 2;            // reference pixels
};

}  // namespace platform
