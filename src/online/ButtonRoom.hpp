#pragma once
#include <string>

#include "platform/Component.hpp"
#include "platform/Ref.hpp"

class MessageNetwork;

// One row of the room list: a click asks the dialog to join the row's room.
class ButtonRoom : public platform::Component {
 public:
  std::string nameRoom = "Room1";
  platform::Ref<MessageNetwork> networkManagerBox;

  void ButtonClick();
};
