/*
 * Applies one usable flag to the button's interactability and to the colours of its background,
 * text and icon, skipping whichever of them is absent.
 */
#include "platform/ui/ButtonStatus.hpp"

#include "platform/GameObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/Text.hpp"

namespace platform {

void ButtonStatus::Enable() { Show(true); }
void ButtonStatus::Disable() { Show(false); }

void ButtonStatus::Show(bool usable) {
  const Color background = usable ? enableColorBackground : disableColorBackground;
  const Color front = usable ? enableColorText : disableColorText;
  if (Selectable* button = gameObject().GetComponent<Selectable>()) {
    button->interactable = usable;
    // White leaves the disable colours below untinted.
    button->disabledColor = {1, 1, 1, 1};
    // The button's base colour follows only when the graphic it tints is this very background.
    if (button->targetGraphic && button->targetGraphic == myBackground) button->SetBaseColor(background);
  }
  if (Image* image = myBackground.get()) image->color = background;
  if (Text* text = myText.get()) text->color = front;
  if (Image* icon = myIcon.get()) icon->color = front;
}

}  // namespace platform
