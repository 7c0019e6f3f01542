#pragma once
#include <memory>
#include <string>

#include "platform/Component.hpp"
#include "platform/Math.hpp"

namespace platform {

class Font;

enum class TextAnchor { upperLeft, upperCenter, upperRight, middleLeft, middleCenter, middleRight,
                        lowerLeft, lowerCenter, lowerRight };

// A text control of the canvas. The renderer draws it; game code sets its fields.
class Text : public Component {
 public:
  std::string text;
  std::shared_ptr<Font> font;
  int fontSize = 24;
  Color color{1, 1, 1, 1};
  TextAnchor alignment = TextAnchor::middleCenter;
};

}  // namespace platform
