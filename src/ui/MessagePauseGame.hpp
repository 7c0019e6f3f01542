#pragma once
#include "platform/CallTarget.hpp"
#include "platform/Component.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Ref.hpp"
#include "platform/ui/Text.hpp"

// The pause dialog: the run stands still (time scale 0) until the player
// resumes through the countdown or leaves the run for the menu.
class MessagePauseGame : public platform::Component, public platform::CallTarget {
 public:
  platform::Ref<platform::GameObject> countTimeResume;  // the countdown dialog, with a MessageTimeCount
  platform::Prefab effectCount;                         // the countdown's number
  platform::Ref<platform::GameObject> settingBox;       // the settings dialog it opens, in front of it
  platform::Ref<platform::Text> textSetting, textGoHome;

  // Called when the dialog opens: the captions, and the game stops.
  void ShowMessageBox();
  void UpdateLanguages();
  // Resume: the dialog closes into the countdown. Nothing while a countdown runs.
  void ButtonCloseClick();
  // Leaves the run: the run is booked without a result page and the menu comes back.
  void ButtonHomeClick();

  // "ShowMessageBox", "UpdateLanguages", "ButtonCloseClick", "ButtonHomeClick".
  bool ReceiveCall(std::string_view operation, const platform::CallArgument& argument) override;
  // The back key resumes, as the close button does, unless the settings are in front.
  void Update() override;
};
