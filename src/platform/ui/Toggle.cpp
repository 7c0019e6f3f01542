/*
 * Flips a flag on submit or on a release inside, and notifies on change; writing the flag directly
 * still updates the graphic in LateUpdate, but without a callback.
 */
#include "platform/ui/Toggle.hpp"

#include "platform/ui/Button.hpp"

namespace platform {

void Toggle::SetIsOn(bool on) {
  if (on == isOn) return;
  isOn = on;
  if (onValueChanged) onValueChanged(isOn);
}

void Toggle::OnRelease(bool inside) {
  if (inside) OnSubmit();
}

void Toggle::OnSubmit() {
  if (!IsInteractable()) return;
  if (Button::clickSound) Button::clickSound();
  SetIsOn(!isOn);
}

void Toggle::LateUpdate() {
  Selectable::LateUpdate();
  if (GameObject* g = graphic.get(); g && g->activeSelf() != isOn) g->SetActive(isOn);
}

}  // namespace platform
