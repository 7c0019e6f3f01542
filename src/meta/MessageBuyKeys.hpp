#pragma once
#include <string_view>

#include "platform/CallTarget.hpp"
#include "platform/Component.hpp"
#include "platform/Ref.hpp"
#include "platform/ui/Text.hpp"

// The dialog of a revive the keys do not pay for: the keys it needs and those held; Apply tries the
// revive again, Cancel ends the run (with the first-play bonus when it is still due).
class MessageBuyKeys : public platform::Component, public platform::CallTarget {
 public:
  platform::Ref<platform::Text> textTitle, textNeedKeys, textTotalKeySave;

  void StartShowMessage();
  void ButtonApply();
  void ButtonCancel();
  // "StartShowMessage", as the save-me dialog opens it.
  bool ReceiveCall(std::string_view operation, const platform::CallArgument& argument) override;

 private:
  void Hide();
};
