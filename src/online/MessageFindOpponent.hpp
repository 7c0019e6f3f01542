#pragma once
#include "platform/CallTarget.hpp"
#include "platform/Component.hpp"
#include "platform/GameObject.hpp"
#include "platform/Ref.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

class TextLoading;

// The quick match the menu's ONLINE button opens: it joins a random room, or makes one when none
// is open, waits for a second player, counts 3, 2, 1 and has the master start the race. It gives
// up after GameConfig's quickMatchSeconds with a message.
class MessageFindOpponent : public platform::Component, public platform::CallTarget {
 public:
  platform::Ref<platform::Image> myAvatar, enemyAvatar;
  platform::Ref<platform::GameObject> iconLoading;  // the waiting line, while no opponent is there
  platform::Ref<TextLoading> textLoading;
  platform::Ref<platform::Text> numLoading;   // the countdown
  platform::Ref<platform::Text> textMessage;  // why the match gave up
  platform::Ref<platform::Text> textTitle, textRooms;
  platform::Ref<platform::GameObject> networkBox;  // the room list the ROOMS button opens
  bool randomRoom = false;                         // a random join was requested
  int countTime = 3;
  bool isClose = true;    // the dialog was closed
  int secondsWaited = 0;  // checks of the rooms since the start
  bool gaveUp = false;    // the search ended with a message

  void CallStart();
  void UpdateLanguage();
  // Once a second until two players are in the room.
  void CheckRooms();
  void RunCountTime();
  void ButtonCloseClick();
  // Closes this dialog and opens the room list.
  void ButtonRoomsClick();
  // The service's answers to this dialog's requests.
  void OnRandomJoinFailed();
  void OnRoomCreated();
  // A request failed: `joinRoom` when it was the move to another player's room.
  void OnFailed(bool joinRoom);
  void OnOpponentAvatar();
  // The room was left before the race: the search goes on, unless the dialog closed or gave up.
  void OnRoomLeft();
  // The race starts: the dialog goes without its closing sound.
  void Hide();

  bool ReceiveCall(std::string_view operation, const platform::CallArgument& argument) override;

 private:
  // Looks for an opponent from the start: the waiting line, a random join at the next check.
  void Search();
  void GiveUp(const std::string& message);
  void ShowMessage(const std::string& message);
};
