/*
 * Puts the OKAY button's words and font into the current language and, when it is pressed, closes
 * the result display and hands over to the run flow. Opening and language updates come in as named
 * calls through ReceiveCall, and both lead to the same relabelling.
 */
#include "online/MessageResultOnline.hpp"

#include "core/Modules.hpp"
#include "core/RunFlowBase.hpp"
#include "localization/AllLanguages.hpp"
#include "platform/Animator.hpp"
#include "platform/GameObject.hpp"

void MessageResultOnline::ShowMessageBox() { UpdateLanguages(); }

void MessageResultOnline::UpdateLanguages() {
  if (platform::Text* text = textButOkay.get()) {
    text->text = AllLanguages::Get(AllLanguages::playBonusButton(), Modules::indexLanguage);
    text->font = AllLanguages::FontA(Modules::indexLanguage);
  }
}

// The banner is reached through its own reference, apart from the dialog's parent, so each is
// hidden here before the run is abandoned.
void MessageResultOnline::ButtonOkayClick() {
  Modules::PlayAudioClipFree(Modules::audioButton);
  if (auto* animator = gameObject().GetComponent<platform::Animator>()) animator->SetTrigger("TriClose");
  if (platform::GameObject* parent = Modules::parentResultOnline.get()) parent->SetActive(false);
  if (platform::GameObject* banner = Modules::panelTextEffectWinLose.get()) banner->SetActive(false);
  if (RunFlowBase* flow = RunFlowBase::Instance()) flow->AbandonRun(false);
}

bool MessageResultOnline::ReceiveCall(std::string_view operation, const platform::CallArgument& argument) {
  if (!std::holds_alternative<std::monostate>(argument)) return false;
  if (operation == "ShowMessageBox") {
    ShowMessageBox();
    return true;
  }
  if (operation == "UpdateLanguages") {
    UpdateLanguages();
    return true;
  }
  return false;
}
