/*
 * Clicks on a release inside: the sound first, then onClick, neither while not interactable.
 */
#include "platform/ui/Button.hpp"

namespace platform {

void Button::Click() {
  if (!IsInteractable()) return;
  if (playClickSound && clickSound) clickSound();
  if (onClick) onClick();
}

void Button::OnRelease(bool inside) {
  if (inside) Click();
}

}  // namespace platform
