/*
 * Fills three texts when the dialog is opened and handles its two buttons. Both end in the shared
 * Close, which triggers the closing animation and the button sound; the rate button first opens
 * the link and saves the click.
 */
#include "ui/MessageRate.hpp"

#include "core/Modules.hpp"
#include "localization/AllLanguages.hpp"
#include "platform/Animator.hpp"
#include "platform/Browser.hpp"
#include "platform/GameObject.hpp"

namespace {

void Close(platform::GameObject& dialog) {
  if (auto* animator = dialog.GetComponent<platform::Animator>()) animator->SetTrigger("TriClose");
  Modules::PlayAudioClipFree(Modules::audioButton);
}

}  // namespace

void MessageRate::StartShowMessage() {
  const int language = Modules::indexLanguage;
  const std::pair<platform::Text*, const AllLanguages::Texts*> texts[] = {
      {textTitle.get(), &AllLanguages::menuRate()},
      {textNote.get(), &AllLanguages::menuNoteRate()},
      {textButton.get(), &AllLanguages::menuButtonRate()},
  };
  for (const auto& [text, key] : texts)
    if (text) {
      text->text = AllLanguages::Get(*key, language);
      // The note takes FontB while title and button take FontA; labels are told apart by pointer,
      // and unset ones were skipped above.
      text->font = text == textNote.get() ? AllLanguages::FontB(language) : AllLanguages::FontA(language);
    }
}

void MessageRate::ButtonCloseClick() { Close(gameObject()); }

void MessageRate::ButtonRateClick() {
  platform::Browser::Open(Modules::linkChange);
  // The press itself is what counts as rated: nothing here checks whether the page opened or a
  // rating was given.
  Modules::clickRate = 1;
  Modules::SaveRateGame();
  Close(gameObject());
}

bool MessageRate::ReceiveCall(std::string_view operation, const platform::CallArgument& argument) {
  // The call must come without an argument; one that carries a value is refused.
  if (operation != "StartShowMessage" || !std::holds_alternative<std::monostate>(argument)) return false;
  StartShowMessage();
  return true;
}
