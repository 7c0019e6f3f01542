/*
 * Turns room service events into game state and the dialogs' requests into service calls. Update
 * polls the client, Handle sorts the events, and HandleCall takes the players' own messages: first
 * the exchange of names, then the start handshake that ends in StartRace on both devices.
 * Modules::startViewOnline tells a race under way from a mere room, and the paths that leave a
 * room or lose the connection depend on it to decide whether a result is due. Leaving is only
 * asked for at first; the clean-up in ResetRoom follows when the service reports it.
 */
#include "online/NetworkMagnager.hpp"

#include <charconv>

#include "core/RunFlowBase.hpp"
#include "core/SaveLoadData.hpp"
#include "online/MessageFindOpponent.hpp"
#include "online/MessageNetwork.hpp"
#include "online/MessageRoom.hpp"
#include "online/RunEffectViewEnemy.hpp"
#include "online/SendViewEnemyNew.hpp"
#include "platform/Log.hpp"
#include "platform/web/Avatar.hpp"
#include "ui/PageMainGame.hpp"

using rooms::CallTarget;
using rooms::RoomEvent;

namespace {

platform::Ref<NetworkMagnager> current;

std::string Text(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

RunEffectViewEnemy* Panel() {
  platform::GameObject* panel = Modules::panelViewEnemy.get();
  return panel ? panel->GetComponent<RunEffectViewEnemy>() : nullptr;
}

}  // namespace

NetworkMagnager* NetworkMagnager::Instance() { return current.get(); }

bool NetworkMagnager::Online() {
  const NetworkMagnager* manager = Instance();
  return manager && (manager->connecting_ || manager->connected());
}

void NetworkMagnager::Awake() {
  current = this;
  // a race this device did not see to its end (the game was killed or lost power) is broken
  if (!Modules::raceOpponent.empty()) Broken(Modules::raceOpponent);
}

void NetworkMagnager::OnDestroy() { DisconectNetwork(); }

// True means a connection is up or under way, not that requests can be sent yet: those need
// connected().
bool NetworkMagnager::Connect() {
  if (connecting_ || connected()) return true;
  const std::string address = roomServer ? roomServer() : std::string();
  // Splitting at the last colon keeps any earlier ones in the host. An empty address has no colon
  // and so leaves by the same path as a port that does not parse.
  const std::size_t colon = address.rfind(':');
  int port = 0;
  if (colon == std::string::npos ||
      std::from_chars(address.data() + colon + 1, address.data() + address.size(), port).ec != std::errc()) {
    platform::Log("velora: the online race is off");
    return false;
  }
  if (!client_) client_ = std::make_unique<rooms::RoomClient>();
  // the service takes names of its own rules; a saved name outside them goes as a plain one
  const std::string name = rooms::IsValidName(Modules::namePlayOnline) ? Modules::namePlayOnline : "Play";
  if (!client_->Connect(address.substr(0, colon), port, gameVersion, name)) {
    platform::Log("velora: cannot reach the room service at " + platform::Printable(address));
    return false;
  }
  // Stays set until the connected or disconnected event, so that further calls meanwhile do not
  // start a second connection.
  connecting_ = true;
  return true;
}

// The result is a reference, so without a client it needs an empty string that outlives the call.
const std::string& NetworkMagnager::roomName() const {
  static const std::string none;
  return client_ ? client_->roomName() : none;
}

std::string NetworkMagnager::OpponentName() const {
  if (!client_) return {};
  for (const rooms::PlayerInfo& player : client_->players())
    if (player.id != client_->playerId()) return player.name;
  return {};
}

// The asker is kept in one field for all three join and create requests, and Joined and Failed
// read it when the answer comes. A newer request therefore also redirects the answer to an older
// one.
void NetworkMagnager::JoinRandom(Asker asker) {
  if (!connected()) return;
  asker_ = asker;
  client_->JoinRandom();
}

void NetworkMagnager::CreateRoom(Asker asker, std::string_view name) {
  if (!connected()) return;
  asker_ = asker;
  client_->CreateRoom(name);
}

void NetworkMagnager::JoinRoom(Asker asker, std::string_view name) {
  if (!connected()) return;
  asker_ = asker;
  client_->JoinRoom(name);
}

void NetworkMagnager::ListRooms() {
  if (connected()) client_->ListRooms();
}

// The flag must be set before leaving: the "left" event then clears only the names, where
// ResetRoom would also tell the quick match that its room is gone. The join is sent at once,
// without waiting for that event.
void NetworkMagnager::SwitchRoom(std::string_view name) {
  if (!inRoom()) return;
  switching_ = true;
  client_->LeaveRoom();
  JoinRoom(Asker::quickMatch, name);
}

// The text travels as bytes with a length, so it can carry encoded pictures as well as names.
// Outside a room the message is dropped without a word.
void NetworkMagnager::Send(CallTarget target, std::string_view name, std::string_view text) {
  if (!inRoom()) return;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  client_->Call(target, name, {bytes, text.size()});
}

void NetworkMagnager::Update() {
  if (!client_) return;
  for (const RoomEvent& event : client_->Poll(0)) Handle(event);
  // The client is looked at again because DisconectNetwork destroys it, and the events' handlers
  // have run since the first check.
  if (!client_) return;
  // this device's live view streams its newest state, one a capture at most
  if (SendViewEnemyNew* view = syncWrite.get(); view && view->objectId != 0 && inRoom())
    if (const std::vector<std::uint8_t> state = view->WriteState(); !state.empty())
      client_->Stream(view->objectId, state);
}

void NetworkMagnager::Handle(const RoomEvent& event) {
  using Kind = RoomEvent::Kind;
  switch (event.kind) {
    case Kind::connected:
      connecting_ = false;
      platform::Log("velora: room service: connected");
      break;
    case Kind::refused:
      platform::Log("velora: room service: refused: " + platform::Printable(event.text));
      break;
    case Kind::disconnected:
      ConnectionLost();
      break;
    case Kind::roomList:
      rooms_ = event.rooms;
      if (MessageNetwork* list = messageNetworkBox.get()) list->ShowRooms();
      break;
    case Kind::joined:
      Joined(event);
      break;
    case Kind::failed:
      Failed(event);
      break;
    case Kind::left:
      platform::Log(event.reason == rooms::LeaveReason::kicked ? "velora: left room (kicked)"
                                                               : "velora: left room");
      if (switching_) {
        switching_ = false;
        Modules::listNamePlayer.clear();
      } else {
        ResetRoom();
      }
      break;
    case Kind::playerEntered:
      break;
    case Kind::playerLeft:
      platform::Log("velora: dis room");
      OtherPlayerLeft();
      break;
    case Kind::call:
      HandleCall(event);
      break;
    case Kind::objectCreated:
      ObjectCreated(event);
      break;
    case Kind::objectDestroyed:
      for (const auto* view : {&syncWrite, &syncRead})
        if (SendViewEnemyNew* v = view->get(); v && v->objectId == event.objectId)
          engine().Destroy(&v->gameObject());
      break;
    // Only the opponent's bound object takes states; a stream for another id, or one that comes
    // before the handshake has set syncRead, is ignored.
    case Kind::stream:
      if (SendViewEnemyNew* view = syncRead.get(); view && view->objectId == event.objectId)
        view->ReadState(event.bytes);
      break;
    case Kind::masterChanged:
    case Kind::roomClosed:
    case Kind::health:
      break;
  }
}

// A creator starts the name list with itself; a joiner leaves the list alone and asks the master
// to add it. With "Ann" creating and "Bob" joining, the master's list grows from {"Ann"} to
// {"Ann", "Bob"} and comes back to Bob as "Ann;Bob".
void NetworkMagnager::Joined(const RoomEvent& event) {
  if (event.created) {
    platform::Log("velora: cretate " + platform::Printable(event.text));
    Modules::listNamePlayer = {Modules::namePlayOnline};
  } else {
    platform::Log("velora: join room " + platform::Printable(event.text));
    Send(CallTarget::master, "AskJoinRoom", Modules::namePlayOnline);
  }
  if (asker_ == Asker::quickMatch) {
    // The quick match hears only of a room it created, where it has to wait for someone; the room
    // list is told of both cases.
    if (event.created)
      if (MessageFindOpponent* find = messageFindBox.get()) find->OnRoomCreated();
  } else if (MessageNetwork* list = messageNetworkBox.get()) {
    list->OnJoined();
  }
}

void NetworkMagnager::Failed(const RoomEvent& event) {
  platform::Log("velora: room service: request " + std::to_string(static_cast<int>(event.request)) +
                " failed: " + platform::Printable(event.text));
  if (asker_ == Asker::quickMatch) {
    if (MessageFindOpponent* find = messageFindBox.get()) {
      // A failed random join has its own answer; for the other requests the flag says whether it
      // was joining a named room that failed.
      if (event.request == rooms::ClientMessage::joinRandom)
        find->OnRandomJoinFailed();
      else
        find->OnFailed(event.request == rooms::ClientMessage::joinRoom);
    }
  } else if (MessageNetwork* list = messageNetworkBox.get()) {
    list->OnFailed(static_cast<int>(event.request));
  }
}

// The player left behind in a race wins it. The win must be started before leaving, because the
// "left" event brings ResetRoom, which would otherwise start a loss; StartView ignores that second
// result while the first is being shown.
void NetworkMagnager::OtherPlayerLeft() {
  if (Modules::startViewOnline)
    if (RunEffectViewEnemy* panel = Panel()) panel->StartView(true);
  CancelRoom();
}

void NetworkMagnager::ConnectionLost() {
  platform::Log("velora: room service: connection lost");
  connecting_ = false;
  const bool racing = Modules::startViewOnline;
  // The race is booked as broken and its flag dropped before ResetRoom, which would otherwise
  // count a loss on top. The run itself is abandoned last, and only if there was a race, hence the
  // copy of the flag.
  if (racing) {
    Broken(opponent_);
    Modules::startViewOnline = false;
  }
  ResetRoom();
  if (MessageFindOpponent* find = messageFindBox.get()) find->OnFailed(false);
  if (racing)
    if (RunFlowBase* flow = RunFlowBase::Instance()) flow->AbandonRun(false);
}

// The name is taken by value because Awake passes Modules::raceOpponent itself, which is cleared
// below before the name is logged and kept in the tally.
void NetworkMagnager::Broken(std::string opponent) {
  const auto saves = SaveLoadData::SaveTogether();
  Modules::failNow = Modules::AddClamped(Modules::failNow, 1);
  Modules::raceOpponent.clear();
  Modules::SaveRaceResults();
  Modules::SaveRaceOpen();
  platform::Log("velora: race: broken against " + platform::Printable(opponent));
  lastRace = {"broken", std::move(opponent)};
}

// The start goes round in turns. The master's StartGame sends "SendSyncServer"; the other player
// binds the master's view, creates its own and answers "SendSyncClient"; the master binds that one
// and sends "SendStartGame" to all, itself included, so both enter StartRace by the same path.
// Each step checks the sender's or the receiver's role, and a call out of role changes nothing.
void NetworkMagnager::HandleCall(const RoomEvent& event) {
  const std::string& name = event.text;
  const bool fromMaster = client_ && event.playerId == client_->masterId();
  if (name == "AskJoinRoom" && isMaster()) {
    const std::string joiner = Text(event.bytes);
    // a name that would split the joined list is not taken
    if (!rooms::IsValidName(joiner)) return;
    Modules::listNamePlayer.push_back(joiner);
    Send(CallTarget::others, "SendJoinRoom", ImportDataArray(Modules::listNamePlayer, ";"));
  } else if (name == "SendJoinRoom" && fromMaster) {
    Modules::listNamePlayer = ExportDataArray(Text(event.bytes), ';');
  } else if (name == "SendSyncServer" && fromMaster && !isMaster()) {
    if (SendViewEnemyNew* view = FindView("PreSyncServer(Clone)")) {
      syncRead = view;
      view->isWriting = false;
      view->CallStart();
    }
    client_->Instantiate("PreSyncClient");
    Send(CallTarget::master, "SendSyncClient");
  } else if (name == "SendSyncClient" && isMaster()) {
    if (SendViewEnemyNew* view = FindView("PreSyncClient(Clone)")) {
      syncRead = view;
      view->isWriting = false;
      view->CallStart();
    }
    Send(CallTarget::all, "SendStartGame");
  } else if (name == "SendStartGame" && fromMaster) {
    StartRace();
  } else if (name == "SendSyncAvatar" || name == "SendNullAvatar") {
    // bytes from the other player: decoded within the avatar caps, else (logged) none
    if (name == "SendSyncAvatar") Modules::fbEnemyAvatar = platform::Avatar::Decode(Text(event.bytes));
    if (MessageFindOpponent* find = messageFindBox.get()) find->OnOpponentAvatar();
  }
  // A call may have changed the names, so an open room dialog is redrawn after it.
  if (MessageRoom* room = messageRoomBox.get(); room && room->gameObject().activeInHierarchy())
    room->UpdateStatus();
}

// The object becomes a child of this one under its name plus "(Clone)", which is how FindView
// finds it again. An opponent's view is only prepared here: the handshake makes it the reader and
// starts it.
void NetworkMagnager::ObjectCreated(const RoomEvent& event) {
  if (event.text != "PreSyncServer" && event.text != "PreSyncClient") return;
  platform::GameObject* object = engine().CreateGameObject(event.text + "(Clone)", &gameObject());
  auto* view = object->AddComponent<SendViewEnemyNew>();
  view->objectId = event.objectId;
  view->myImage = imageShowLive;
  if (platform::GameObject* panel = Modules::panelViewEnemy.get()) {
    if (platform::GameObject* score = panel->Find("TextScoreEnemy"))
      view->textScoreEnemy = score->GetComponent<platform::Text>();
    view->imageLoading = panel->Find("ImageShowLive/ImageLoading");
  }
  // this device's own instance is its sender
  if (client_ && event.playerId == client_->playerId()) {
    syncWrite = view;
    view->isWriting = true;
    view->CallStart();
  }
}

// This device's own sender is passed over, so the result can only be a view to read from.
SendViewEnemyNew* NetworkMagnager::FindView(std::string_view name) const {
  for (std::size_t i = 0; i < gameObject().childCount(); ++i)
    if (platform::GameObject* child = gameObject().GetChild(i); child->name == name)
      if (auto* view = child->GetComponent<SendViewEnemyNew>(); view && view != syncWrite.get()) return view;
  return nullptr;
}

void NetworkMagnager::StartGame() {
  if (!isMaster()) return;
  client_->CloseRoom();
  // The object is asked for before the call goes out, since the other player's handler looks for
  // it when the call arrives.
  client_->Instantiate("PreSyncServer");
  Send(CallTarget::others, "SendSyncServer");
}

void NetworkMagnager::StartRace() {
  opponent_ = OpponentName();
  {
    const auto saves = SaveLoadData::SaveTogether();
    Modules::raceOpponent = opponent_;
    Modules::SaveRaceOpen();
  }
  Modules::startViewOnline = true;
  platform::Log("velora: race: started against " + platform::Printable(opponent_));
  if (MessageFindOpponent* find = messageFindBox.get()) find->Hide();
  if (MessageRoom* room = messageRoomBox.get()) room->Hide();
  if (auto* page = dynamic_cast<PageMainGame*>(Modules::MainPage())) page->ClickPlayGame(false);
}

void NetworkMagnager::KickPlayer() {
  if (!isMaster()) return;
  // the service checks that only the master sends a player out
  for (const rooms::PlayerInfo& player : client_->players())
    if (player.id != client_->playerId()) client_->Kick(player.id);
}

// Only asks to leave; names, views and dialogs are cleared when the "left" event reaches
// ResetRoom.
void NetworkMagnager::CancelRoom() {
  if (inRoom()) client_->LeaveRoom();
}

void NetworkMagnager::ResetRoom() {
  for (auto* view : {&syncWrite, &syncRead}) {
    if (SendViewEnemyNew* v = view->get()) engine().Destroy(&v->gameObject());
    *view = nullptr;
  }
  Modules::listNamePlayer.clear();
  // Leaving in the middle of a race counts as a loss, unless a result is already being shown.
  if (platform::GameObject* panel = Modules::panelViewEnemy.get();
      Modules::startViewOnline && panel && panel->activeInHierarchy())
    if (RunEffectViewEnemy* effect = Panel()) effect->StartView(false);
  if (auto* page = dynamic_cast<PageMainGame*>(Modules::MainPage()))
    if (platform::Selectable* pause = page->scene.buttonPause.get()) pause->interactable = true;
  if (MessageFindOpponent* find = messageFindBox.get(); find && !Modules::startViewOnline) find->OnRoomLeft();
  if (MessageRoom* room = messageRoomBox.get()) room->Hide();
}

void NetworkMagnager::SyncAvatar() {
  // a picture the service would drop its sender for is not sent (a message holds at most 4 KiB)
  constexpr std::size_t mostBytes = 3 << 10;
  const std::string bytes =
      Modules::fbMyAvatar ? platform::Avatar::Encode(*Modules::fbMyAvatar) : std::string();
  if (!bytes.empty() && bytes.size() <= mostBytes) {
    Send(CallTarget::others, "SendSyncAvatar", bytes);
    return;
  }
  if (!bytes.empty())
    platform::Log("velora: the avatar's " + std::to_string(bytes.size()) + " bytes are too many to send");
  Send(CallTarget::others, "SendNullAvatar");
}

// With the client gone the queries answer false, zero or empty. The connecting flag is cleared by
// hand, as no event can come any more to do it.
void NetworkMagnager::DisconectNetwork() {
  if (client_) client_->Disconnect();
  client_.reset();
  connecting_ = false;
}

std::string NetworkMagnager::ImportDataArray(const Modules::TextList& list, std::string_view separator) {
  std::string joined;
  for (std::size_t i = 0; i < list.size(); ++i) joined.append(i ? separator : "").append(list[i]);
  return joined;
}

// Empty pieces are kept: "Ann;Bob" gives two names, "Ann;" gives "Ann" and an empty one, and an
// empty text gives a single empty piece, never an empty list.
Modules::TextList NetworkMagnager::ExportDataArray(std::string_view text, char separator) {
  Modules::TextList pieces;
  for (std::size_t from = 0;;) {
    const std::size_t at = text.find(separator, from);
    pieces.emplace_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
    if (at == std::string_view::npos) return pieces;
    from = at + 1;
  }
}
