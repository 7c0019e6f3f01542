/*
 * Stops the run by setting the time scale to 0 and offers two ways out. Resuming starts the
 * countdown and leaves time stopped while it runs, or restarts time directly if there is no
 * countdown; going home hides the dialog and hands the run to RunFlowBase. The captions are filled
 * apart from the stop, so a language change can refresh them without touching time.
 */
#include "ui/MessagePauseGame.hpp"

#include "core/Modules.hpp"
#include "core/RunFlowBase.hpp"
#include "localization/AllLanguages.hpp"
#include "platform/Animator.hpp"
#include "platform/Input.hpp"
#include "platform/Time.hpp"
#include "ui/MessageTimeCount.hpp"

namespace {

void Caption(const platform::Ref<platform::Text>& text, const AllLanguages::Texts& key) {
  if (platform::Text* t = text.get()) {
    t->font = AllLanguages::FontA(Modules::indexLanguage);
    t->text = AllLanguages::Get(key, Modules::indexLanguage);
  }
}

}  // namespace

void MessagePauseGame::ShowMessageBox() {
  UpdateLanguages();
  platform::Time::timeScale = 0;
}

void MessagePauseGame::UpdateLanguages() {
  Caption(textSetting, AllLanguages::playSetting());
  Caption(textGoHome, AllLanguages::playGoHome());
}

void MessagePauseGame::ButtonCloseClick() {
  platform::GameObject* countdown = countTimeResume.get();
  // A missing countdown object and one without a MessageTimeCount are treated alike: count is null
  // and the run resumes at once.
  auto* count = countdown ? countdown->GetComponent<MessageTimeCount>() : nullptr;
  if (count && count->counting()) return;  // a resume is already under way
  if (auto* animator = gameObject().GetComponent<platform::Animator>()) animator->SetTrigger("TriClose");
  if (count) {
    countdown->SetActive(true);
    // The prefab has to be set before StartCount, which returns without counting when
    // effectTimeShow has nothing to build.
    count->effectTimeShow = effectCount;
    count->StartCount();
  } else {
    platform::Time::timeScale = 1;  // no countdown in this scene: the run goes on at once
  }
  Modules::PlayAudioClipFree(Modules::audioButton);
}

void MessagePauseGame::ButtonHomeClick() {
  gameObject().SetActive(false);
  if (RunFlowBase* flow = RunFlowBase::Instance()) {
    flow->AbandonRun(true);
  } else {
    // With no run flow to take over, time is restarted here; otherwise the scale would stay at 0
    // after the dialog is gone.
    platform::Time::timeScale = 1;
  }
}

bool MessagePauseGame::ReceiveCall(std::string_view operation, const platform::CallArgument&) {
  if (operation == "ShowMessageBox") {
    ShowMessageBox();
  } else if (operation == "UpdateLanguages") {
    UpdateLanguages();
  } else if (operation == "ButtonCloseClick") {
    ButtonCloseClick();
  } else if (operation == "ButtonHomeClick") {
    ButtonHomeClick();
  } else {
    return false;
  }
  return true;
}

void MessagePauseGame::Update() {
  // While the settings are in front, the back key belongs to them; without this check one press
  // would also resume the run.
  if (const platform::GameObject* settings = settingBox.get(); settings && settings->activeInHierarchy())
    return;
  for (const platform::InputEvent& event : platform::Input::events)
    if (event.kind == platform::InputEvent::Kind::back) {
      ButtonCloseClick();
      return;
    }
}
