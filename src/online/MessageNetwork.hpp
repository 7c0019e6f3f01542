#pragma once
#include <string>

#include "platform/CallTarget.hpp"
#include "platform/Component.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Ref.hpp"
#include "platform/ui/Text.hpp"

class TextLoading;

// The room list: the player's and the new room's names, create, join at random or a listed room
// (at most 10, refreshed every 3 s), with a short message line; a room joined opens the room
// dialog.
class MessageNetwork : public platform::Component, public platform::CallTarget {
 public:
  platform::Ref<platform::GameObject> contentFullA;  // the list area
  platform::Ref<platform::GameObject> loadingTextA;  // shown until the service answers
  platform::Ref<TextLoading> textLoading;
  platform::Ref<platform::Text> inputNamePlay, inputNameRoom;
  platform::Ref<platform::GameObject> contentListRoom;  // holds the rows
  platform::Prefab rowRoom;  // one row: a ButtonRoom with children "Name" and "Member"
  platform::Ref<platform::GameObject> quickMessageBox;
  platform::Ref<platform::Text> textContentMessage;
  platform::Ref<platform::Text> textTitle, textCreate, textJoinRandom, labelNamePlay, labelNameRoom;
  platform::Ref<platform::GameObject> roomBox;  // the room dialog (MessageRoom)
  platform::Color originColorPlay{0.12f, 0.18f, 0.35f, 1}, originColorRoom{0.12f, 0.18f, 0.35f, 1};
  static constexpr int listedRooms = 10;
  float rowSpacing = 50;  // reference pixels from one row's top to the next

  void CallStart();
  void UpdateLanguage();
  // Every 3 s: asks for the room list.
  void UpdateRooms();
  // The list has come: a row for each of the first 10 rooms.
  void ShowRooms();
  // The name as typed without spaces at either end: kept and saved when the service takes it,
  // else refused with the input shown red for 1 s.
  bool CheckAndSavePlay();
  bool CheckAndSaveRoom();
  void ButtonCreateClick();
  void ButtonJoinRandomClick();
  void ButtonJoinSelect(const std::string& nameRoom);
  void ButtonCloseClick();
  // The service's answers to this dialog's requests.
  void OnJoined();
  void OnFailed(int request);
  void ShowMessage(const std::string& text);

  bool ReceiveCall(std::string_view operation, const platform::CallArgument& argument) override;

 private:
  bool CheckAndSave(platform::Text* input, std::string& member, platform::Color origin, const char* restore);
  bool listShown_ = false;
};
