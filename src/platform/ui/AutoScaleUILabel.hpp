#pragma once
#include <string_view>

#include "platform/Component.hpp"
#include "platform/Ref.hpp"

namespace platform {

class RectTransform;
class Text;

// Widens a label's background with its text: each frame the background is
// widthStart + widthPerUnit × the text's characters wide, and the text (on this
// object) keeps the margin it had to the background at start. Widths are the
// rectangles' sizes along x (both anchored at a point); heights stay.
class AutoScaleUILabel : public Component {
 public:
  float widthStart = 100;
  float widthPerUnit = 7;
  Ref<RectTransform> background;
  Ref<Text> myText;
  float deltaWidth = 0;

  // Characters of a UTF-8 text (code points, not bytes).
  static int CountCharacters(std::string_view text);

  void Start() override;
  void LateUpdate() override;
};

}  // namespace platform
