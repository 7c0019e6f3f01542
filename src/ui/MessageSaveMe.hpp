#pragma once
#include "platform/CallTarget.hpp"
#include "platform/Component.hpp"
#include "platform/Ref.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

// The dialog after a fatal crash: a revive for 2^timeSaveMe keys, offered for
// timeCooldown seconds counted in physics steps. It decides once: the button,
// the time running out and a tap outside the panel each end the offer, and
// whichever comes first is the only one that acts.
class MessageSaveMe : public platform::Component, public platform::CallTarget {
 public:
  platform::Ref<platform::Image> iconCooldown;  // a radial fill, 1 full to 0 empty
  platform::Ref<platform::Text> textKey;        // the price
  platform::Ref<platform::Text> totalTextKey;   // the keys owned
  platform::Ref<platform::Text> textSaveMe;
  platform::Ref<platform::RectTransform> panel;  // a touch beginning outside it is a tap outside
  int timeCooldown = 3;                          // seconds to decide
  bool mesShow = false;                          // counting
  int totalTime = 0, tunTime = 0;                // physics steps: length and elapsed

  // Called when the runner opens the dialog after a fatal crash.
  void StartShowMessage();
  // "Save me!": a revive when the keys suffice; ignored once the time is up.
  void ButtonSaveMeClick();
  // A tap outside the panel: the offer is declined.
  void PanelOutsideClick();

  // "StartShowMessage", "ButtonSaveMeClick", "PanelOutsideClick".
  bool ReceiveCall(std::string_view operation, const platform::CallArgument& argument) override;
  void FixedUpdate() override;
  void Update() override;

 private:
  // Ends the run for good and hides the dialog.
  void Decline();
  bool decided_ = true;  // the offer has been taken or declined; a fresh one clears it
};
