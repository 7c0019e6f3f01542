// The dialogs the main page opens: the pause dialog in a run, the settings
// dialog in the menu, and the back key that opens them when nothing else shows.
#include "ui/PageMainGame.hpp"

#include <initializer_list>

#include "core/Modules.hpp"
#include "platform/Animator.hpp"
#include "platform/CallTarget.hpp"

namespace {

bool Shown(const platform::Ref<platform::GameObject>& dialog) {
  return dialog && dialog->activeInHierarchy();
}

}  // namespace

void PageMainGame::OpenDialog(const ObjectRef& dialog, const char* operation) {
  platform::GameObject* box = dialog.get();
  if (!box) return;
  box->SetActive(true);
  if (auto* animator = box->GetComponent<platform::Animator>()) animator->SetTrigger("TriOpen");
  if (*operation) platform::SendCall(*box, operation);
}

bool PageMainGame::CheckNoMessageShow() const {
  using Dialog = const platform::Ref<platform::GameObject>*;
  for (Dialog dialog : std::initializer_list<Dialog>{
           &scene.mesSetting, &scene.mesPauseGame, &Modules::mesSaveMeBox, &Modules::mesNotEnoughKey,
           &scene.getSkisBox, &scene.getKeysBox, &scene.missionsBox, &scene.challengeBox,
           &scene.listLanguageBox, &scene.mesCountTime, &scene.rateBox, &scene.shareFBBox, &scene.inviteFBBox,
           &scene.networkBox, &scene.roomBox, &scene.findOpponentsBox, &Modules::bonusFirstBox,
           &scene.resultOnlineBox})
    if (Shown(*dialog)) return false;
  return true;
}

void PageMainGame::ButtonPauseGameClick() {
  Modules::PlayAudioClipFree(Modules::audioButton);
  // only in a run that goes on: a run that has ended is booked already, and Home would book it again
  if (Modules::statusGame != StatusGame::play || Modules::startViewOnline) return;
  OpenDialog(scene.mesPauseGame, "ShowMessageBox");
}

void PageMainGame::ButtonSettingClick() {
  Modules::PlayAudioClipFree(Modules::audioButton);
  OpenDialog(scene.mesSetting, "StartShowMessage");
}

void PageMainGame::BackKey() {
  if (!CheckNoMessageShow()) return;
  if (Modules::statusGame == StatusGame::play) {
    ButtonPauseGameClick();
  } else if (Modules::statusGame == StatusGame::menu) {
    ButtonSettingClick();
  }
}
