#pragma once
#include <string>
#include <string_view>

#include "platform/CallTarget.hpp"
#include "platform/Component.hpp"
#include "platform/Device.hpp"
#include "platform/Ref.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

// A free-reward dialog of the main page (the keys' or the hoverboards'): once secondsCooldown have
// passed since its last use, its button shows a rewarded video, which pays its reward when watched to
// the end. The wait restarts at the tap, whatever the video's outcome.
class CooldownReward : public platform::Component, public platform::CallTarget {
 public:
  bool keys = true;  // the keys' dialog ("GetKey", "Key"), else the hoverboards' ("GetSkis", "Skis")
  int secondsCooldown = 15;
  platform::Ref<platform::Image> runProgress;
  platform::Ref<platform::Text> textNumMenu;  // the count on the main page's button
  platform::Ref<platform::Text> textTitle, textInfo, textStatus;
  bool allowClick = false;

  void ShowMessageBox();
  void UpdateTime();
  void ButtonViewAdsClick();
  void ButtonCloseClick();
  // The advertising service's answer: pays the reward when earned.
  void CallReward(bool earned);
  // "ShowMessageBox", as the main page opens the dialog.
  bool ReceiveCall(std::string_view operation, const platform::CallArgument& argument) override;

  // Seconds from `from` to `to`, calendar dates as they are.
  static double SecondsBetween(const platform::DateTime& from, const platform::DateTime& to);

 private:
  std::string TimeKey() const { return keys ? "GetKey" : "GetSkis"; }
  void ShowCount();
  void Close();
};
