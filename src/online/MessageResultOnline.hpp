#pragma once
#include "platform/CallTarget.hpp"
#include "platform/Component.hpp"
#include "platform/Ref.hpp"
#include "platform/ui/Text.hpp"

// The race's result dialog over the runner's pose: OKAY books the run and goes back to the menu.
class MessageResultOnline : public platform::Component, public platform::CallTarget {
 public:
  platform::Ref<platform::Text> textButOkay;

  void ShowMessageBox();
  void UpdateLanguages();
  void ButtonOkayClick();

  // "ShowMessageBox", as the opponent's panel opens the dialog.
  bool ReceiveCall(std::string_view operation, const platform::CallArgument& argument) override;
};
