/*
 * Runs the quick match as a chain of one-second timers. CallStart resets the state, connects and
 * makes the first CheckRooms, which schedules itself again until two players share a room and then
 * passes control to RunCountTime. Answers from NetworkMagnager arrive between the timers through
 * the On... methods. isClose and gaveUp mark a finished search, and randomRoom remembers that a
 * random join is already under way.
 */
#include "online/MessageFindOpponent.hpp"

#include "core/GameConfig.hpp"
#include "core/Modules.hpp"
#include "core/TextLoading.hpp"
#include "localization/AllLanguages.hpp"
#include "online/MessageNetwork.hpp"
#include "online/NetworkMagnager.hpp"
#include "platform/Animator.hpp"
#include "platform/Log.hpp"

namespace {

void SetActive(const platform::Ref<platform::GameObject>& object, bool active) {
  if (platform::GameObject* o = object.get()) o->SetActive(active);
}

}  // namespace

void MessageFindOpponent::CallStart() {
  UpdateLanguage();
  // Cleared before OnOpponentAvatar runs below, which would otherwise show the previous opponent's
  // picture.
  Modules::fbEnemyAvatar = nullptr;
  if (platform::Image* mine = myAvatar.get())
    mine->sprite = Modules::fbMyAvatar ? Modules::fbMyAvatar : Modules::iconAvatarNull;
  OnOpponentAvatar();
  if (platform::Text* message = textMessage.get()) message->gameObject().SetActive(false);
  isClose = false;
  gaveUp = false;
  secondsWaited = 0;
  // Search comes before the connection attempt because it shows the waiting line, which GiveUp
  // hides again on failure.
  Search();
  NetworkMagnager* manager = NetworkMagnager::Instance();
  if (!manager || !manager->Connect()) {
    GiveUp(AllLanguages::Get(AllLanguages::onlineUnreachable(), Modules::indexLanguage));
    return;
  }
  CheckRooms();
}

void MessageFindOpponent::UpdateLanguage() {
  const int language = Modules::indexLanguage;
  const std::pair<platform::Text*, const AllLanguages::Texts*> texts[] = {
      {textTitle.get(), &AllLanguages::menuFindOpponents()}, {textRooms.get(), &AllLanguages::onlineRooms()}};
  for (const auto& [text, key] : texts)
    if (text) {
      text->text = AllLanguages::Get(*key, language);
      text->font = AllLanguages::FontA(language);
    }
  if (TextLoading* loading = textLoading.get()) {
    loading->words = &AllLanguages::onlineSearching();
    if (platform::Text* text = loading->textLoading.get()) {
      text->text = AllLanguages::Get(AllLanguages::onlineSearching(), language);
      text->font = AllLanguages::FontB(language);
    }
  }
  if (platform::Text* message = textMessage.get()) message->font = AllLanguages::FontB(language);
}

void MessageFindOpponent::Search() {
  // Drops any pending check or countdown, so that two chains never run side by side.
  CancelInvoke();
  SetActive(iconLoading, true);
  if (TextLoading* loading = textLoading.get()) loading->CallStart();
  if (platform::Text* count = numLoading.get()) count->gameObject().SetActive(false);
  randomRoom = false;
  // A countdown broken off when the room was left may have stopped at 2 or 1.
  countTime = 3;
}

void MessageFindOpponent::OnRoomLeft() {
  // secondsWaited is not reset on this path: time spent before the room was left still counts
  // towards the limit.
  if (isClose || gaveUp) return;
  Search();
  Invoke("CheckRooms", 1, [this] { CheckRooms(); });
}

void MessageFindOpponent::CheckRooms() {
  NetworkMagnager* manager = NetworkMagnager::Instance();
  if (!manager || isClose) return;
  // This is tested before the time limit, so an opponent present at the last check still counts.
  // No further check is scheduled from here; the countdown takes over.
  if (manager->inRoom() && manager->roomPlayers() >= 2) {
    manager->SyncAvatar();
    SetActive(iconLoading, false);
    if (platform::Text* count = numLoading.get()) {
      count->gameObject().SetActive(true);
      count->text = std::to_string(countTime);
    }
    platform::Log("velora: quick match: " + std::to_string(countTime));
    Invoke("RunCountTime", 1, [this] { RunCountTime(); });
    return;
  }
  // The first check runs at once and counts as 1. With a limit of 20, the 21st check gives up,
  // about 20 seconds after the start.
  if (++secondsWaited > GameConfig::Get().quickMatchSeconds) {
    GiveUp(AllLanguages::Get(AllLanguages::onlineNoOpponent(), Modules::indexLanguage));
    return;
  }
  // randomRoom keeps the request from being repeated every second while its answer is awaited.
  // OnFailed clears it when a move to another room fails, and Search clears it for a new round.
  if (!manager->inRoom() && manager->inLobby() && !randomRoom) {
    manager->JoinRandom(NetworkMagnager::Asker::quickMatch);
    randomRoom = true;
  } else if (manager->inRoom()) {
    // two players who pressed at the same moment each made a room: the one in the newer room
    // moves to the older, which the service lists first
    manager->ListRooms();
    for (const rooms::RoomInfo& room : manager->roomList()) {
      // Only rooms listed before the player's own are candidates. With lone players in A and B,
      // listed in that order, the one in B moves to A and the one in A stops here and stays;
      // without this stop they could swap rooms and miss each other.
      if (room.name == manager->roomName()) break;
      // Exactly one player means somebody is waiting there, and the room must have a place left.
      if (room.open && room.players == 1 && room.players < room.maxPlayers) {
        manager->SwitchRoom(room.name);
        break;
      }
    }
  }
  // Reached whether or not a request was made above, so the polling goes on while answers are
  // awaited.
  Invoke("CheckRooms", 1, [this] { CheckRooms(); });
}

// CheckRooms has already shown 3; this shows 2 and 1, and at 0 starts the game, three seconds
// after the opponent was seen.
void MessageFindOpponent::RunCountTime() {
  NetworkMagnager* manager = NetworkMagnager::Instance();
  if (!manager || isClose) return;
  --countTime;
  if (platform::Text* count = numLoading.get()) count->text = std::to_string(countTime);
  if (countTime > 0) {
    platform::Log("velora: quick match: " + std::to_string(countTime));
    Invoke("RunCountTime", 1, [this] { RunCountTime(); });
    return;
  }
  CancelInvoke();
  manager->StartGame();
}

void MessageFindOpponent::GiveUp(const std::string& message) {
  CancelInvoke();
  // Set before the room is cancelled, so that OnRoomLeft does not begin a new search if leaving
  // the room calls it.
  gaveUp = true;
  platform::Log("velora: quick match: given up: " + message);
  if (NetworkMagnager* manager = NetworkMagnager::Instance()) manager->CancelRoom();
  SetActive(iconLoading, false);
  if (platform::Text* count = numLoading.get()) count->gameObject().SetActive(false);
  ShowMessage(message);
}

void MessageFindOpponent::ShowMessage(const std::string& message) {
  if (platform::Text* text = textMessage.get()) {
    text->text = message;
    text->gameObject().SetActive(true);
  }
}

void MessageFindOpponent::ButtonCloseClick() {
  CancelInvoke();
  if (auto* animator = gameObject().GetComponent<platform::Animator>()) animator->SetTrigger("TriClose");
  if (NetworkMagnager* manager = NetworkMagnager::Instance()) manager->CancelRoom();
  Modules::PlayAudioClipFree(Modules::audioButton);
  isClose = true;
}

// Closing first stops the timers and cancels the quick match's room before the room list takes
// over.
void MessageFindOpponent::ButtonRoomsClick() {
  ButtonCloseClick();
  if (platform::GameObject* rooms = networkBox.get()) {
    rooms->SetActive(true);
    if (auto* animator = rooms->GetComponent<platform::Animator>()) animator->SetTrigger("TriOpen");
    platform::SendCall(*rooms, "CallStart");
  }
}

// No room could be joined, so this player makes one and waits in it; the running checks then find
// inRoom true and look for a second player.
void MessageFindOpponent::OnRandomJoinFailed() {
  if (isClose) return;
  if (NetworkMagnager* manager = NetworkMagnager::Instance())
    manager->CreateRoom(NetworkMagnager::Asker::quickMatch, "");
}

void MessageFindOpponent::OnRoomCreated() {
  // a room that came after the dialog was closed is left at once
  if (isClose)
    if (NetworkMagnager* manager = NetworkMagnager::Instance()) manager->CancelRoom();
}

void MessageFindOpponent::OnFailed(bool joinRoom) {
  if (isClose) return;
  // the room moved to was taken or gone: a random join again at the next check
  if (joinRoom) {
    randomRoom = false;
    return;
  }
  // A failure other than the move to a room ends the search.
  GiveUp(AllLanguages::Get(AllLanguages::onlineUnreachable(), Modules::indexLanguage));
}

// Called by CallStart for the placeholder, and again to show a picture that has arrived in
// Modules::fbEnemyAvatar.
void MessageFindOpponent::OnOpponentAvatar() {
  if (platform::Image* enemy = enemyAvatar.get())
    enemy->sprite = Modules::fbEnemyAvatar ? Modules::fbEnemyAvatar : Modules::iconAvatarNull;
}

void MessageFindOpponent::Hide() {
  CancelInvoke();
  // Makes answers that come after the race has started do nothing in the handlers that test it.
  isClose = true;
  gameObject().SetActive(false);
}

bool MessageFindOpponent::ReceiveCall(std::string_view operation, const platform::CallArgument& argument) {
  // Both operations take no argument; a call that carries one is reported as not handled.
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
