#pragma once
#include <functional>

#include "platform/Ref.hpp"
#include "platform/ui/Selectable.hpp"

namespace platform {

class Image;
class RectTransform;

// A value from minValue to maxValue along the control's width: a finger sets
// it where it touches and drags; left and right arrows step it while focused.
// The fill image grows with the value and the handle rides at its end.
class Slider : public Selectable {
 public:
  // It keeps its size under the finger: a shrink would move the value away from it.
  Slider() { pressedScale = 1; }

  float minValue = 0, maxValue = 1;
  float step = 0.1f;  // of the range, per arrow
  Ref<Image> fillImage;
  Ref<RectTransform> handle;
  std::function<void(float)> onValueChanged;

  float value() const { return value_; }
  float normalizedValue() const;
  void SetValue(float value);

  void OnPress(const Vector2& screen) override { OnDrag(screen); }
  void OnDrag(const Vector2& screen) override;
  bool OnMove(SwipeDirection direction) override;
  void LateUpdate() override;

 private:
  float value_ = 0;
};

}  // namespace platform
