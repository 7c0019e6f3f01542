/*
 * Shows the price of a revive beside the keys held and passes the player's choice to the run. Both
 * figures are read in StartShowMessage alone, so it has to be called at each opening. Either
 * button closes the dialog through Hide.
 */
#include "meta/MessageBuyKeys.hpp"

#include <string>
#include <variant>

#include "core/Modules.hpp"
#include "core/RunFlowBase.hpp"
#include "localization/AllLanguages.hpp"
#include "platform/Animator.hpp"
#include "platform/GameObject.hpp"

void MessageBuyKeys::StartShowMessage() {
  const int language = Modules::indexLanguage;
  if (platform::Text* t = textTitle.get()) {
    t->font = AllLanguages::FontA(language);
    t->text = AllLanguages::Get(AllLanguages::playKeyNeed(), language);
  }
  if (platform::Text* t = textNeedKeys.get()) t->text = std::to_string(Modules::RevivePrice());
  if (platform::Text* t = textTotalKeySave.get()) t->text = std::to_string(Modules::totalKey);
}

void MessageBuyKeys::ButtonApply() {
  RunFlowBase* flow = RunFlowBase::Instance();
  // HandleReborn returning false means no revive took place, so the run is ended; the dialog
  // closes in both cases.
  if (flow && !flow->HandleReborn()) flow->EndRunForGood();
  Modules::PlayAudioClipFree(Modules::audioButton);
  Hide();
}

void MessageBuyKeys::ButtonCancel() {
  if (RunFlowBase* flow = RunFlowBase::Instance()) flow->EndRunForGood();
  Hide();
  Modules::PlayAudioClipFree(Modules::audioButton);
}

void MessageBuyKeys::Hide() {
  // With an animator the closing is left to its trigger; without one the object is switched off
  // directly.
  if (auto* animator = gameObject().GetComponent<platform::Animator>())
    animator->SetTrigger("TriClose");
  else
    gameObject().SetActive(false);
}

bool MessageBuyKeys::ReceiveCall(std::string_view operation, const platform::CallArgument& argument) {
  if (operation != "StartShowMessage" || !std::holds_alternative<std::monostate>(argument)) return false;
  StartShowMessage();
  return true;
}
