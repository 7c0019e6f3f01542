/*
 * Runs the wait and the payout of a rewarded-video dialog. ShowMessageBox writes the captions and
 * starts a one-second timer on UpdateTime, which compares the saved time of the last use with the
 * device's clock and sets allowClick, the status text and the bar. ButtonViewAdsClick goes by that
 * allowClick, saves the new time and only then asks for the video. The answer comes back through
 * CallReward while the dialog exists. Close stops the timer.
 */
#include "meta/CooldownReward.hpp"

#include <chrono>
#include <cmath>
#include <string>
#include <variant>

#include "core/Modules.hpp"
#include "localization/AllLanguages.hpp"
#include "platform/Animator.hpp"
#include "platform/Device.hpp"
#include "services/ADSController.hpp"

double CooldownReward::SecondsBetween(const platform::DateTime& from, const platform::DateTime& to) {
  // Each date becomes a day count from the calendar, so month ends and leap years come out right:
  // from 23:59:50 on 28 February 2024 to 00:00:05 on the 29th is 15 seconds.
  auto seconds = [](const platform::DateTime& t) {
    using namespace std::chrono;
    const sys_days date =
        year{t.year} / month{static_cast<unsigned>(t.month)} / day{static_cast<unsigned>(t.day)};
    return static_cast<double>(date.time_since_epoch().count()) * 86400 + t.hour * 3600 + t.minute * 60 +
           t.second;
  };
  return seconds(to) - seconds(from);
}

void CooldownReward::ShowMessageBox() {
  const int language = Modules::indexLanguage;
  if (platform::Text* t = textTitle.get()) {
    t->font = AllLanguages::FontA(language);
    t->text =
        AllLanguages::Get(keys ? AllLanguages::menuGetKeys() : AllLanguages::menuGetHoverboard(), language);
  }
  if (platform::Text* t = textInfo.get()) {
    t->font = AllLanguages::FontB(language);
    t->text =
        AllLanguages::Get(keys ? AllLanguages::menuNoteKeys() : AllLanguages::menuNoteHoverboard(), language);
  }
  if (platform::Text* t = textStatus.get()) {
    t->font = AllLanguages::FontA(language);
    const bool full = runProgress && runProgress->fillAmount >= 1;
    t->text =
        AllLanguages::Get(full ? AllLanguages::menuClickView() : AllLanguages::menuPleaseWait(), language);
  }
  UpdateTime();
  // The timer of an earlier opening goes first, so that two never run side by side.
  CancelInvoke("UpdateTime");
  InvokeRepeating("UpdateTime", 1, 1, [this] { UpdateTime(); });
}

void CooldownReward::UpdateTime() {
  const double elapsed = SecondsBetween(Modules::LoadOldDateTime(TimeKey()), platform::Device::Now());
  const int language = Modules::indexLanguage;
  if (elapsed < 0) {
    // the device's clock went back: the wait starts again now
    Modules::SaveNewDateTime(TimeKey());
    ShowCount();
    Close();
    return;
  }
  // A wait of zero or less counts as over, which also avoids the division; 6 seconds of 15 give
  // 0.4.
  const double ratio = secondsCooldown > 0 ? elapsed / secondsCooldown : 1;
  allowClick = ratio >= 1;
  if (platform::Text* t = textStatus.get()) {
    t->text = AllLanguages::Get(allowClick ? AllLanguages::menuClickView() : AllLanguages::menuPleaseWait(),
                                language);
    // how long the wait still lasts, as minutes and seconds
    if (!allowClick) {
      // Rounded up, so the text cannot read 0:00 while the button is still shut: 8.2 seconds left
      // show as 0:09, and 75 as 1:15.
      const auto left = static_cast<int>(std::ceil(secondsCooldown - elapsed));
      const std::string seconds = std::to_string(left % 60);
      t->text += " " + std::to_string(left / 60) + ":" + (seconds.size() < 2 ? "0" : "") + seconds;
    }
  }
  if (platform::Image* fill = runProgress.get())
    fill->fillAmount = allowClick ? 1 : static_cast<float>(ratio);
}

void CooldownReward::ButtonViewAdsClick() {
  Modules::PlayAudioClipFree(Modules::audioButton);
  if (!allowClick) return;
  // The new time is saved before the video is asked for, and UpdateTime clears allowClick at once,
  // so a second tap during the wait stops at the test above.
  Modules::SaveNewDateTime(TimeKey());
  UpdateTime();
  // the reward travels with the request: the answer pays this dialog's kind
  platform::Ref<CooldownReward> self = this;
  // The kind is copied because the dialog may be gone when the answer comes; the reward is then
  // paid without it, and no count is refreshed.
  auto answer = [self, kind = std::string(keys ? "Key" : "Skis")](bool earned) {
    if (CooldownReward* dialog = self.get())
      dialog->CallReward(earned);
    else if (earned)
      Modules::RewardKeysSkis(kind);
  };
  if (ADSController* ads = ADSController::Instance())
    ads->ShowRewardBasedVideo(answer);
  else
    answer(false);
}

void CooldownReward::CallReward(bool earned) {
  if (!earned) return;
  Modules::RewardKeysSkis(keys ? "Key" : "Skis");
  ShowCount();
}

void CooldownReward::ShowCount() {
  if (platform::Text* t = textNumMenu.get())
    t->text = std::to_string(keys ? Modules::totalKey : Modules::totalSkis);
}

void CooldownReward::ButtonCloseClick() {
  Modules::PlayAudioClipFree(Modules::audioButton);
  Close();
}

void CooldownReward::Close() {
  CancelInvoke("UpdateTime");
  if (auto* animator = gameObject().GetComponent<platform::Animator>()) animator->SetTrigger("TriClose");
}

bool CooldownReward::ReceiveCall(std::string_view operation, const platform::CallArgument& argument) {
  if (operation != "ShowMessageBox" || !std::holds_alternative<std::monostate>(argument)) return false;
  ShowMessageBox();
  return true;
}
