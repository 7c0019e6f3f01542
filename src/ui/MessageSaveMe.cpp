/*
 * Drives the timed revive offer. StartShowMessage fills the labels and arms the count, FixedUpdate
 * drains the radial icon step by step, and Update turns a touch outside the panel into a refusal.
 * mesShow keeps the count going while decided_ blocks a second answer, so both the button and a
 * refusal set the two before they call the run flow.
 */
#include "ui/MessageSaveMe.hpp"

#include <algorithm>
#include <string>

#include "core/Modules.hpp"
#include "core/RunFlowBase.hpp"
#include "localization/AllLanguages.hpp"
#include "platform/Animator.hpp"
#include "platform/CallTarget.hpp"
#include "platform/GameObject.hpp"
#include "platform/Input.hpp"

namespace {

void SetText(const platform::Ref<platform::Text>& text, const std::string& value) {
  if (platform::Text* t = text.get()) t->text = value;
}

void EndRun() {
  if (RunFlowBase* flow = RunFlowBase::Instance()) flow->EndRunForGood();
}

}  // namespace

void MessageSaveMe::StartShowMessage() {
  if (platform::Text* title = textSaveMe.get()) {
    title->font = AllLanguages::FontA(Modules::indexLanguage);
    title->text = AllLanguages::Get(AllLanguages::playSaveMe(), Modules::indexLanguage);
  }
  SetText(totalTextKey, std::to_string(Modules::totalKey));
  SetText(textKey, std::to_string(Modules::RevivePrice()));
  if (platform::Image* fill = iconCooldown.get()) fill->fillAmount = 1;
  // Converts the seconds into physics steps, the unit tunTime counts in.
  totalTime = Modules::SecondsToTimePerFrame(static_cast<float>(timeCooldown));
  tunTime = 0;
  mesShow = true;
  decided_ = false;
}

void MessageSaveMe::FixedUpdate() {
  if (!mesShow) return;
  if (tunTime < totalTime) {
    ++tunTime;
    // Both counts are cast because integer division would give 0 until the last step; at 75 of 150
    // steps the icon is half full.
    if (platform::Image* fill = iconCooldown.get())
      fill->fillAmount =
          std::clamp(1 - static_cast<float>(tunTime) / static_cast<float>(totalTime), 0.0f, 1.0f);
    return;
  }
  Decline();
}

void MessageSaveMe::ButtonSaveMeClick() {
  // The time check covers the step between the count reaching its end and FixedUpdate declining on
  // the next one.
  if (decided_ || tunTime >= totalTime) return;
  decided_ = true;
  mesShow = false;
  tunTime = 0;
  Modules::PlayAudioClipFree(Modules::audioButton);
  RunFlowBase* flow = RunFlowBase::Instance();
  // Without a flow there is no revive either, so the code goes on to the dialog that sells keys.
  const bool revived = flow && flow->HandleReborn();
  if (auto* animator = gameObject().GetComponent<platform::Animator>()) animator->SetTrigger("TriClose");
  if (revived) return;
  if (platform::GameObject* buyKeys = Modules::mesNotEnoughKey.get()) {
    buyKeys->SetActive(true);
    platform::SendCall(*buyKeys, "StartShowMessage");
  } else {
    // without the dialog that sells keys, the run ends as that dialog's cancel would end it
    EndRun();
  }
}

void MessageSaveMe::PanelOutsideClick() {
  if (decided_) return;
  Decline();
}

void MessageSaveMe::Decline() {
  // Set before EndRun, so a call that comes back into this dialog during it finds the offer
  // closed.
  decided_ = true;
  mesShow = false;
  EndRun();
  gameObject().SetActive(false);
}

bool MessageSaveMe::ReceiveCall(std::string_view operation, const platform::CallArgument&) {
  if (operation == "StartShowMessage") {
    StartShowMessage();
  } else if (operation == "ButtonSaveMeClick") {
    ButtonSaveMeClick();
  } else if (operation == "PanelOutsideClick") {
    PanelOutsideClick();
  } else {
    return false;
  }
  return true;
}

void MessageSaveMe::Update() {
  const platform::RectTransform* body = panel.get();
  if (!body) return;
  for (const platform::Touch& touch : platform::Input::touches)
    if (touch.phase == platform::TouchPhase::began && !body->ContainsScreenPoint(touch.position)) {
      PanelOutsideClick();
      return;
    }
}
