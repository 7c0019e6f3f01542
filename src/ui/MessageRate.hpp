#pragma once
#include "platform/Component.hpp"
#include "platform/Ref.hpp"
#include "platform/ui/Text.hpp"

// The dialog that asks for a rating: its button opens the game's store page
// and remembers that the player rated, so the menu stops offering it.
class MessageRate : public platform::Component {
 public:
  platform::Ref<platform::Text> textTitle;
  platform::Ref<platform::Text> textNote;  // rich text: the call to rate in green
  platform::Ref<platform::Text> textButton;

  // Shows the dialog filled in the current language and opens it ("TriOpen").
  void Open();
  void StartShowMessage();
  void ButtonCloseClick();
  void ButtonRateClick();
};
