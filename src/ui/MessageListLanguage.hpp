#pragma once
#include "platform/CallTarget.hpp"
#include "platform/Component.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Ref.hpp"
#include "platform/ui/Text.hpp"

// The language dialog: a row for every language that may be chosen, each name
// in its own script's font; choosing one switches every shown text at once
// and saves the choice.
class MessageListLanguage : public platform::Component, public platform::CallTarget {
 public:
  platform::Ref<platform::GameObject> settingBox;   // refreshed by "StartShowMessage" after a change
  platform::Ref<platform::GameObject> pauseBox;     // refreshed by "UpdateLanguages"
  platform::Ref<platform::GameObject> contentList;  // its child "Item" is the row template
  platform::Ref<platform::Text> textTitle;
  // Builds a row like the template: children "Avatar" (an image), "Name" (a
  // text), a ButtonLanguage and a button that calls it.
  platform::Prefab rowTemplate;

  // Builds the list and shows the dialog ("TriOpen").
  void StartShowMessage();
  void ChangeLanguage(int index);
  // Closes without a change ("TriClose").
  void CloseListLanguage();

  // "StartShowMessage", "ChangeLanguage" (a language index), "CloseListLanguage".
  bool ReceiveCall(std::string_view operation, const platform::CallArgument& argument) override;
  // The back key closes the dialog while it shows.
  void Update() override;

 private:
  void Close();
};
