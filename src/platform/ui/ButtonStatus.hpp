#pragma once
#include "platform/Component.hpp"
#include "platform/Math.hpp"
#include "platform/Ref.hpp"

namespace platform {

class Image;
class Text;

// Shows whether the button on its object can be used: Enable and Disable set
// the button's interactable flag and colour its background, text and icon (the
// text and icon may be absent). Its colours replace the button's disabled tint.
class ButtonStatus : public Component {
 public:
  Ref<Image> myBackground;
  Ref<Text> myText;
  Ref<Image> myIcon;
  Color enableColorBackground{1, 1, 1, 1};
  Color disableColorBackground{0.6f, 0.6f, 0.6f, 1};
  Color enableColorText{1, 1, 1, 1};
  Color disableColorText{0.85f, 0.85f, 0.85f, 1};

  void Enable();
  void Disable();

 private:
  void Show(bool usable);
};

}  // namespace platform
