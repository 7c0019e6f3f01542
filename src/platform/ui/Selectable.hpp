#pragma once
#include "platform/Component.hpp"
#include "platform/Input.hpp"
#include "platform/Math.hpp"
#include "platform/Ref.hpp"

namespace platform {

class Image;

// A control the player presses or moves through: the EventSystem gives it the
// touches that begin on it, the focus (Tab, arrows, a d-pad) and presses of
// the focused control (Enter, a face button). Its look follows its state: the
// target image's colour times the state's tint, a glow around it while focused
// and a small shrink while pressed. A control that is not interactable shows
// the disabled tint and takes nothing.
class Selectable : public Component {
 public:
  bool interactable = true;
  Ref<Image> targetGraphic;
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.55f, 0.55f, 0.55f, 0.6f};
  Color focusGlow{1, 0.8f, 0.1f, 1};  // a ring of light around the focused control
  float pressedScale = 0.94f;

  bool focused() const { return focused_; }
  bool pressed() const { return pressed_; }
  // Interactable, enabled, active and not under a group that turned input off.
  bool IsInteractable() const;
  // The target image's own colour, which the state's tint multiplies.
  void SetBaseColor(const Color& color) { baseColor_ = color; }

  // A finger went down on the control, moved, and lifted (inside: over it).
  virtual void OnPress(const Vector2&) {}
  virtual void OnDrag(const Vector2&) {}
  virtual void OnRelease(bool) {}
  // Enter or a face button while focused.
  virtual void OnSubmit() {}
  // An arrow while focused; true when the control used it (a slider's value).
  virtual bool OnMove(SwipeDirection) { return false; }

  void Start() override;
  void LateUpdate() override;

 private:
  friend class EventSystem;
  bool focused_ = false;
  bool pressed_ = false;
  Color baseColor_{1, 1, 1, 1};
  Color baseShadow_{0, 0, 0, 0};
  Vector2 baseShadowOffset_{0, 0};
  float baseShadowSoftness_ = 0;
  Vector3 baseScale_{1, 1, 1};
};

}  // namespace platform
