#pragma once
#include "platform/Component.hpp"
#include "platform/GameObject.hpp"
#include "platform/Ref.hpp"

// One row of the language list: a click sends "ChangeLanguage" with the row's
// language to the dialog.
class ButtonLanguage : public platform::Component {
 public:
  int indexLang = 0;
  platform::Ref<platform::GameObject> listLanguageBox;

  void ClickButton();
};
