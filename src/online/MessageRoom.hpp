#pragma once
#include "platform/CallTarget.hpp"
#include "platform/Component.hpp"
#include "platform/Ref.hpp"
#include "platform/ui/ButtonStatus.hpp"
#include "platform/ui/Text.hpp"

// The two-player room: its name and count, the competitor, and the master's kick and start.
class MessageRoom : public platform::Component, public platform::CallTarget {
 public:
  platform::Ref<platform::Text> textTitleMessage, nameCompetitor, textKick, textStart;
  platform::Ref<platform::ButtonStatus> butKick, butStart;

  void CallStart();
  void ResetDefault();
  void UpdateStatus();
  void ButtonKickClick();
  void ButtonStartClick();
  void ButtonCloseClick();
  // The room is left or the race starts: the dialog goes.
  void Hide();

  bool ReceiveCall(std::string_view operation, const platform::CallArgument& argument) override;
};
