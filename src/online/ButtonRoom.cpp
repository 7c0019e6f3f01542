/*
 * Forwards a room row's click, with its room name, to MessageNetwork.
 */
#include "online/ButtonRoom.hpp"

#include "online/MessageNetwork.hpp"

void ButtonRoom::ButtonClick() {
  if (MessageNetwork* box = networkManagerBox.get()) box->ButtonJoinSelect(nameRoom);
}
