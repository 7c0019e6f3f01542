#pragma once
#include "platform/CallTarget.hpp"
#include "platform/Component.hpp"
#include "platform/Ref.hpp"
#include "platform/ui/Text.hpp"

// The dialog that asks for a rating: its button opens the game's store page
// and remembers that the player rated, so the menu stops offering it.
class MessageRate : public platform::Component, public platform::CallTarget {
 public:
  platform::Ref<platform::Text> textTitle;
  platform::Ref<platform::Text> textNote;  // rich text: the call to rate in green
  platform::Ref<platform::Text> textButton;

  // Fills the texts in the current language.
  void StartShowMessage();
  void ButtonCloseClick();
  void ButtonRateClick();

  // "StartShowMessage", as the page opens the dialog.
  bool ReceiveCall(std::string_view operation, const platform::CallArgument& argument) override;
};
