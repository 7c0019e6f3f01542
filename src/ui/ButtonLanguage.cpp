/*
 * Forwards a row's language index to the dialog, if one is set.
 */
#include "ui/ButtonLanguage.hpp"

#include "platform/CallTarget.hpp"

void ButtonLanguage::ClickButton() {
  if (platform::GameObject* box = listLanguageBox.get())
    platform::SendCall(*box, "ChangeLanguage", indexLang);
}
