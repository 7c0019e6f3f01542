/*
 * Runs the room list dialog. CallStart fills in the saved names, connects and starts UpdateRooms,
 * which asks for the list every three seconds; ShowRooms builds the rows once a list has come.
 * Each button first checks and saves the names it needs, then sends its request through
 * NetworkMagnager. The answer comes back through OnJoined, which opens the room dialog, or
 * OnFailed, which shows a message. A row's click returns here through ButtonJoinSelect.
 */
#include "online/MessageNetwork.hpp"

#include "RoomClient.hpp"
#include "core/Modules.hpp"
#include "core/TextLoading.hpp"
#include "localization/AllLanguages.hpp"
#include "online/ButtonRoom.hpp"
#include "online/NetworkMagnager.hpp"
#include "platform/Animator.hpp"
#include "platform/Log.hpp"
#include "platform/ui/RectTransform.hpp"

namespace {

void SetActive(const platform::Ref<platform::GameObject>& object, bool active) {
  if (platform::GameObject* o = object.get()) o->SetActive(active);
}

// Cuts spaces at both ends but keeps inner ones: "  Ann B " has its first letter at 2 and its last
// at 6, so 5 characters remain, "Ann B". Tabs are not cut.
std::string Trimmed(const std::string& text) {
  const std::size_t from = text.find_first_not_of(' ');
  // Text that is empty or all spaces stops here, as substr would throw when started at npos.
  if (from == std::string::npos) return {};
  return text.substr(from, text.find_last_not_of(' ') - from + 1);
}

constexpr platform::Color refusedColor{0.95f, 0.2f, 0.2f, 1};

}  // namespace

void MessageNetwork::CallStart() {
  UpdateLanguage();
  if (platform::Text* play = inputNamePlay.get()) {
    play->text = Modules::namePlayOnline;
    originColorPlay = play->color;
  }
  if (platform::Text* room = inputNameRoom.get()) {
    room->text = Modules::nameRoomOnline;
    originColorRoom = room->color;
  }
  SetActive(contentFullA, false);
  SetActive(loadingTextA, true);
  SetActive(quickMessageBox, false);
  if (TextLoading* loading = textLoading.get()) loading->CallStart();
  // Makes the first connected refresh of this opening swap the loading line for the list.
  listShown_ = false;
  if (NetworkMagnager* manager = NetworkMagnager::Instance()) {
    if (!manager->Connect())
      ShowMessage(AllLanguages::Get(AllLanguages::onlineUnreachable(), Modules::indexLanguage));
    manager->ListRooms();
  }
  // Opening the dialog again must not leave two refresh timers running.
  CancelInvoke("UpdateRooms");
  // The zero delay makes the first refresh due at once instead of after three seconds.
  InvokeRepeating("UpdateRooms", 0, 3, [this] { UpdateRooms(); });
}

void MessageNetwork::UpdateLanguage() {
  const int language = Modules::indexLanguage;
  const std::pair<platform::Text*, const AllLanguages::Texts*> texts[] = {
      {textTitle.get(), &AllLanguages::onlineRooms()},
      {textCreate.get(), &AllLanguages::onlineCreate()},
      {textJoinRandom.get(), &AllLanguages::onlineJoinRandom()},
      {labelNamePlay.get(), &AllLanguages::onlinePlayerName()},
      {labelNameRoom.get(), &AllLanguages::onlineRoomName()}};
  for (const auto& [text, key] : texts)
    if (text) {
      text->text = AllLanguages::Get(*key, language);
      text->font = AllLanguages::FontA(language);
    }
  if (TextLoading* loading = textLoading.get())
    if (platform::Text* text = loading->textLoading.get()) {
      text->text = AllLanguages::Get(AllLanguages::topLoading(), language);
      text->font = AllLanguages::FontB(language);
    }
  if (platform::Text* message = textContentMessage.get()) message->font = AllLanguages::FontB(language);
}

void MessageNetwork::UpdateRooms() {
  NetworkMagnager* manager = NetworkMagnager::Instance();
  // While there is no connection the loading line stays, and the repeating timer tries again three
  // seconds later.
  if (!manager || !manager->connected()) return;
  manager->ListRooms();  // the rows follow when the list comes (ShowRooms)
  if (!listShown_) {
    listShown_ = true;
    SetActive(loadingTextA, false);
    SetActive(contentFullA, true);
  }
}

void MessageNetwork::ShowRooms() {
  NetworkMagnager* manager = NetworkMagnager::Instance();
  // A list can arrive after the player has joined a room or the dialog was hidden; the rows are
  // then left alone.
  if (!manager || manager->inRoom() || !gameObject().activeInHierarchy()) return;
  platform::GameObject* holder = contentListRoom.get();
  if (!holder) return;
  // The rows are rebuilt for each list, so rooms that have closed disappear and player counts are
  // fresh.
  for (std::size_t i = 0; i < holder->childCount(); ++i) engine().Destroy(holder->GetChild(i));
  int index = 0;
  for (const rooms::RoomInfo& room : manager->roomList()) {
    // Rooms beyond the first listedRooms get no row.
    if (index == listedRooms) break;
    platform::GameObject* row = engine().Instantiate(rowRoom, holder);
    if (auto* rect = row->GetComponent<platform::RectTransform>())
      rect->SetAnchoredPosition({0, -rowSpacing * static_cast<float>(index)});
    // index is raised here, after the position has used it: the third room sits at -2 x rowSpacing
    // and is named RoomRow2.
    row->name = "RoomRow" + std::to_string(index++);
    if (platform::GameObject* member = row->Find("Member"))
      if (auto* text = member->GetComponent<platform::Text>())
        text->text = std::to_string(room.players) + "/" + std::to_string(room.maxPlayers);
    if (platform::GameObject* name = row->Find("Name"))
      if (auto* text = name->GetComponent<platform::Text>()) text->text = room.name;
    if (auto* button = row->GetComponent<ButtonRoom>()) {
      // The row keeps its own copy of the name, so a click asks for the room it shows even if the
      // manager's list has changed since.
      button->nameRoom = room.name;
      button->networkManagerBox = this;
    }
  }
}

// Writes the trimmed name to `member` only when it is valid, so a refused one leaves the old name
// in place. `restore` names the timer that brings the colour back, and each field has its own.
bool MessageNetwork::CheckAndSave(platform::Text* input, std::string& member, platform::Color origin,
                                  const char* restore) {
  // A missing field counts as a refusal, but without a message.
  if (!input) return false;
  const std::string name = Trimmed(input->text);
  // a ';' would split the room's joined name list: refused like an empty name
  if (rooms::IsValidName(name)) {
    member = name;
    return true;
  }
  input->color = refusedColor;
  ShowMessage(AllLanguages::Get(AllLanguages::onlineBadName(), Modules::indexLanguage));
  // The timer fires a second later, so it holds a Ref and tests it again instead of keeping the
  // bare pointer.
  platform::Ref<platform::Text> ref = input;
  Invoke(restore, 1, [ref, origin] {
    if (platform::Text* text = ref.get()) text->color = origin;
  });
  return false;
}

// Saving follows the check, so a refused name is not written.
bool MessageNetwork::CheckAndSavePlay() {
  if (!CheckAndSave(inputNamePlay.get(), Modules::namePlayOnline, originColorPlay, "RestoreColorPlay"))
    return false;
  Modules::SaveNetworkNamePlay();
  return true;
}

bool MessageNetwork::CheckAndSaveRoom() {
  if (!CheckAndSave(inputNameRoom.get(), Modules::nameRoomOnline, originColorRoom, "RestoreColorRoom"))
    return false;
  Modules::SaveNetworkNameRoom();
  return true;
}

void MessageNetwork::ButtonCreateClick() {
  Modules::PlayAudioClipFree(Modules::audioButton);
  // The test stops at the first refusal, so one field is marked at a time. A valid player name is
  // saved even when the room name is then refused.
  if (!CheckAndSavePlay() || !CheckAndSaveRoom()) return;
  if (NetworkMagnager* manager = NetworkMagnager::Instance())
    manager->CreateRoom(NetworkMagnager::Asker::roomList, Modules::nameRoomOnline);
}

void MessageNetwork::ButtonJoinRandomClick() {
  Modules::PlayAudioClipFree(Modules::audioButton);
  // Joining does not use the typed room name, so only the player name is checked.
  if (!CheckAndSavePlay()) return;
  if (NetworkMagnager* manager = NetworkMagnager::Instance())
    manager->JoinRandom(NetworkMagnager::Asker::roomList);
}

void MessageNetwork::ButtonJoinSelect(const std::string& nameRoom) {
  Modules::PlayAudioClipFree(Modules::audioButton);
  if (!CheckAndSavePlay()) return;
  if (NetworkMagnager* manager = NetworkMagnager::Instance())
    manager->JoinRoom(NetworkMagnager::Asker::roomList, nameRoom);
}

void MessageNetwork::ButtonCloseClick() {
  CancelInvoke();
  // CancelInvoke has just dropped the timer that would have hidden the message, so the box is
  // hidden here.
  SetActive(quickMessageBox, false);
  if (auto* animator = gameObject().GetComponent<platform::Animator>()) animator->SetTrigger("TriClose");
  Modules::PlayAudioClipFree(Modules::audioButton);
}

void MessageNetwork::OnJoined() {
  // Stops the list refresh before the dialog goes, since the room dialog takes over.
  CancelInvoke();
  gameObject().SetActive(false);
  if (platform::GameObject* room = roomBox.get()) {
    room->SetActive(true);
    if (auto* animator = room->GetComponent<platform::Animator>()) animator->SetTrigger("TriOpen");
    platform::SendCall(*room, "CallStart");
  }
}

// `request` is the number of the rooms::ClientMessage that failed. The message text is chosen by
// the kind of request alone, for example a failed createRoom is shown as a name already in use.
void MessageNetwork::OnFailed(int request) {
  const int language = Modules::indexLanguage;
  switch (static_cast<rooms::ClientMessage>(request)) {
    case rooms::ClientMessage::createRoom:
      ShowMessage(AllLanguages::Get(AllLanguages::onlineNameExists(), language));
      break;
    case rooms::ClientMessage::joinRandom:
      ShowMessage(AllLanguages::Get(AllLanguages::onlineNoRoom(), language));
      break;
    case rooms::ClientMessage::joinRoom:
      ShowMessage(AllLanguages::Get(AllLanguages::onlineRoomStarted(), language));
      break;
    default:
      ShowMessage(AllLanguages::Get(AllLanguages::onlineUnreachable(), language));
      break;
  }
}

void MessageNetwork::ShowMessage(const std::string& text) {
  if (platform::Text* message = textContentMessage.get()) message->text = text;
  SetActive(quickMessageBox, true);
  // Only this timer is cancelled, so the list refresh goes on. Without it, a message shown two
  // seconds after another would vanish after one second, when the first one's timer ran out.
  CancelInvoke("HideMessage");
  // a newer message restarts the time; longer than a second, so a person can read it
  Invoke("HideMessage", 3, [this] { SetActive(quickMessageBox, false); });
}

bool MessageNetwork::ReceiveCall(std::string_view operation, const platform::CallArgument& argument) {
  // As in the quick match dialog, a call with an argument is not handled here.
  if (!std::holds_alternative<std::monostate>(argument)) return false;
  if (operation == "CallStart") {
    CallStart();
    return true;
  }
  if (operation == "UpdateLanguage") {
    UpdateLanguage();
    return true;
  }
  return false;
}
