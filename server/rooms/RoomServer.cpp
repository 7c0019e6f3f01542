/*
 * Runs the rooms and relays messages between their players over ENet. Serve() turns network events
 * into OnConnect, OnReceive and OnDisconnect; OnReceive checks size and rate, parses the message
 * and hands it to the handler for its type, which answers through Send, SendToRoom or Fail. Enter
 * and LeaveRoom are where membership changes, and they keep players_, rooms_, roomNames_ and
 * joinable_ in agreement. With a directory, seats are asked of it before Enter, and Publish and
 * RefreshDirectory report the rooms back. Bind must succeed before Serve.
 */
#include "RoomServer.hpp"

#include <enet/enet.h>

#include <algorithm>

#include "platform/Log.hpp"

namespace rooms {
namespace {

// ENet reassembles no message above this, and holds no more than kWaitingBytes for one peer;
// the size cap of the settings, checked on every message, is the one a client meets.
constexpr std::size_t kReassemblyBytes = 64 * 1024;
constexpr std::size_t kWaitingBytes = 256 * 1024;
// ENet notices a dead peer by reliable packets that stay unacknowledged. On an idle connection
// only pings provide these, so this interval adds to the time before a loss is seen.
constexpr std::uint32_t kPingMs = 250;
// Rooms refreshed in the directory in one call: a refresh of many rooms is cut in slices, so that it
// never holds up the relays for long (a slice costs Redis about 0.1 ms).
constexpr std::size_t kRefreshSlice = 20;

// The pointer field carries the id itself, not an address. Cleared data reads as 0, and callers
// look the id up in players_, so a peer that was already removed is ignored.
std::uint32_t PlayerIdOf(const ENetPeer* peer) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(peer->data));
}

std::string Peer(const ENetPeer* peer) {
  char host[64] = "?";
  enet_address_get_host_ip(&peer->address, host, sizeof host);
  return std::string(host) + ":" + std::to_string(peer->address.port);
}

}  // namespace

// The static makes enet_initialize run once in the process, however many servers are built.
RoomServer::RoomServer(RoomSettings settings) : settings_(std::move(settings)) {
  static const bool started = enet_initialize() == 0;
  if (!started) platform::Log("ENet could not be initialised");
}

RoomServer::~RoomServer() {
  if (host_) enet_host_destroy(host_);
}

// Returns the port really bound, or -1. Port 0 lets the system choose one, which is why the socket
// is asked for its address afterwards.
int RoomServer::Bind(const std::string& host, int port) {
  ENetAddress address{};
  if (enet_address_set_host(&address, host.c_str()) != 0) return -1;
  address.port = static_cast<enet_uint16>(port);
  host_ = enet_host_create(&address, settings_.maxClients, kChannels, 0, 0);
  if (!host_) return -1;
  host_->maximumPacketSize = std::max(kReassemblyBytes, settings_.maxMessageBytes);
  // Both limits are floors that grow with the settings: a message cap of 100 KiB raises the
  // waiting data to 400 KiB, while one of 16 KiB leaves it at 256 KiB.
  host_->maximumWaitingData = std::max(kWaitingBytes, 4 * settings_.maxMessageBytes);
  // A client gets one connection per address and port, but many from one address (players behind one router).
  ENetAddress bound{};
  if (enet_socket_get_address(host_->socket, &bound) != 0) return -1;
  if (!settings_.directoryHost.empty()) {
    // Clients of other processes are redirected to this address, so a wildcard address, which
    // means something only to the local socket, stops the start.
    const std::string publicHost = settings_.publicHost.empty() ? host : settings_.publicHost;
    if (publicHost.empty() || publicHost == "0.0.0.0" || publicHost == "::") {
      platform::Log("a room directory needs the public address of this process, which " + host + " is not");
      return -1;
    }
    // A publicPort of 0 stands for the bound port, so HOST with a bound port of 5055 gives
    // HOST:5055. Follow() compares this text with a room's holder to recognise rooms of this
    // process.
    publicAddress_ =
        publicHost + ":" + std::to_string(settings_.publicPort ? settings_.publicPort : bound.port);
    directory_ = std::make_unique<RoomDirectory>(settings_.directoryHost, settings_.directoryPort,
                                                 publicAddress_, settings_.directoryTtlMs);
    // A successful connection was logged by the directory itself. An unreachable one does not stop
    // the start: the process serves its own rooms until a refresh gets through.
    if (!directory_->up()) platform::Log(directory_->Status());
  }
  return bound.port;
}

// All handlers run on the thread that is in here, so whatever blocks in one of them, such as a
// directory call, delays every room.
void RoomServer::Serve() {
  auto lastSweep = Clock::now();
  auto lastRefresh = Clock::now();
  while (!stop_) {
    ENetEvent event;
    // Waits up to 50 ms for traffic, which also bounds how late an idle server sees stop_. While a
    // directory refresh is under way it does not wait, so the next slice follows at once.
    int got = enet_host_service(host_, &event, refreshNext_ ? 0 : 50);
    while (got > 0) {
      switch (event.type) {
        case ENET_EVENT_TYPE_CONNECT:
          OnConnect(event.peer);
          break;
        case ENET_EVENT_TYPE_RECEIVE: {
          // A peer that was dropped may still have messages queued; without a player they are
          // thrown away. OnReceive may erase the player, so the iterator must not be used after
          // it.
          const auto player = players_.find(PlayerIdOf(event.peer));
          if (player != players_.end()) OnReceive(player->second, *event.packet);
          // ENet hands the packet over with the event, so it is freed here whether or not it had a
          // player.
          enet_packet_destroy(event.packet);
          break;
        }
        case ENET_EVENT_TYPE_DISCONNECT:
          OnDisconnect(event.peer);
          break;
        case ENET_EVENT_TYPE_NONE:
          break;
      }
      // Takes the events ENet already holds without reading the socket again, so the sweep and the
      // refresh below get their turn.
      got = enet_host_check_events(host_, &event);
    }
    if (got < 0) platform::Log("the UDP socket failed; serving on");
    if (Clock::now() - lastSweep > std::chrono::milliseconds(250)) {
      lastSweep = Clock::now();
      DropSilentConnections();
    }
    // Refreshing at a third of the time to live leaves room for a miss: entries of 15 s are
    // renewed about every 5 s, so one failed refresh is followed by another before they expire.
    if (directory_ && (refreshNext_ || Clock::now() - lastRefresh >
                                           std::chrono::milliseconds(settings_.directoryTtlMs / 3))) {
      // Only the first slice of a pass restarts the clock, so passes are spaced from start to
      // start.
      if (!refreshNext_) lastRefresh = Clock::now();
      RefreshDirectory();
    }
  }
  for (auto& [id, player] : players_)
    enet_peer_disconnect(player.peer, static_cast<enet_uint32>(DropReason::stopping));
  // The disconnects are merely queued, and no further service call will send them once the loop
  // has ended.
  enet_host_flush(host_);
}

// The connection gets a Player before it has said hello. Players, rooms and objects draw their ids
// from the same counter.
void RoomServer::OnConnect(ENetPeer* peer) {
  const std::uint32_t id = nextId_++;
  peer->data = reinterpret_cast<void*>(static_cast<std::uintptr_t>(id));
  enet_peer_ping_interval(peer, kPingMs);
  // The 0 keeps ENet's default limit on retries. With timeoutMs 2000, a peer that acknowledges
  // nothing is lost after 2000 ms at the latest, or from 1000 ms on once its retries have reached
  // that limit.
  enet_peer_timeout(peer, 0, settings_.timeoutMs / 2, settings_.timeoutMs);
  Player& player = players_[id];
  player.peer = peer;
  player.id = id;
  player.connected = player.refilled = Clock::now();
  // Both allowances start full, at two seconds' worth, so that the burst of messages after
  // connecting is not taken for flooding.
  player.messageTokens = 2 * settings_.messagesPerSecond;
  player.byteTokens = 2 * settings_.bytesPerSecond;
}

// Finds no player when Drop or a refused hello removed it first. The data is cleared in any case,
// because ENet uses its peer slots again for new connections.
void RoomServer::OnDisconnect(ENetPeer* peer) {
  const auto player = players_.find(PlayerIdOf(peer));
  peer->data = nullptr;
  if (player == players_.end()) return;
  LeaveRoom(player->second, LeaveReason::disconnected);
  players_.erase(player);
}

// Destroys the Player, so callers must return without touching it again. The peer is saved before
// the erase, and its cleared data keeps later events of this connection from reaching a player.
void RoomServer::Drop(Player& player, DropReason reason, const std::string& why) {
  platform::Log("player " + std::to_string(player.id) + " at " + Peer(player.peer) + " dropped: " + why);
  LeaveRoom(player, LeaveReason::disconnected);
  ENetPeer* peer = player.peer;
  peer->data = nullptr;
  players_.erase(player.id);
  // This kind of disconnect discards messages still queued for the peer; the reason travels with
  // the disconnect itself.
  enet_peer_disconnect(peer, static_cast<enet_uint32>(reason));
}

// Ids are gathered first because Drop erases from players_, which would break the loop over it. A
// health request does not count as a greeting, so a connection that sends nothing else is ended
// here too.
void RoomServer::DropSilentConnections() {
  const auto deadline = Clock::now() - std::chrono::milliseconds(settings_.helloMs);
  std::vector<std::uint32_t> silent;
  for (const auto& [id, player] : players_)
    if (!player.greeted && player.connected < deadline) silent.push_back(id);
  for (const std::uint32_t id : silent) Drop(players_.at(id), DropReason::silent, "no hello in time");
}

// Two allowances refill with time up to two seconds' worth. At 20 messages a second the cap is 40:
// of a burst with no time in between, the 40th message leaves 0 and passes, the 41st leaves -1 and
// fails. Half a second of silence gives 10 back.
bool RoomServer::WithinRate(Player& player, std::size_t bytes) {
  const auto now = Clock::now();
  const double seconds = std::chrono::duration<double>(now - player.refilled).count();
  player.refilled = now;
  player.messageTokens = std::min(2 * settings_.messagesPerSecond,
                                  player.messageTokens + seconds * settings_.messagesPerSecond) -
                         1;
  // The cap holds here too, so a single message larger than two seconds' worth of bytes fails even
  // with a full allowance.
  player.byteTokens =
      std::min(2 * settings_.bytesPerSecond, player.byteTokens + seconds * settings_.bytesPerSecond) -
      static_cast<double>(bytes);
  return player.messageTokens >= 0 && player.byteTokens >= 0;
}

// Size and rate are checked before anything is parsed. From then on `parsed` decides the player's
// fate: false at the end means Drop, so a handler that has removed the player itself must report
// true.
void RoomServer::OnReceive(Player& player, const ENetPacket& packet) {
  if (packet.dataLength > settings_.maxMessageBytes)
    return Drop(player, DropReason::oversized,
                "a message of " + std::to_string(packet.dataLength) + " bytes");
  if (!WithinRate(player, packet.dataLength))
    return Drop(player, DropReason::flooding, "over the message rate");
  Reader in({packet.data, packet.dataLength});
  const auto type = in.type();
  bool parsed = type.has_value();
  // Health is answered before the hello as well, so that a monitor needs neither a game version
  // nor a name.
  if (parsed && *type == static_cast<std::uint8_t>(ClientMessage::health)) {
    if ((parsed = in.Done())) Health(player);
  } else if (parsed && !player.greeted) {
    // Until it is greeted, a connection may only say hello; any other type counts as malformed.
    parsed = *type == static_cast<std::uint8_t>(ClientMessage::hello) && Hello(player, in);
  } else if (parsed) {
    switch (static_cast<ClientMessage>(*type)) {
      case ClientMessage::listRooms:
        // Done() comes before the action in each case, so a message that is cut short or has bytes
        // left over changes nothing.
        if ((parsed = in.Done())) ListRooms(player);
        break;
      case ClientMessage::createRoom: {
        const std::string name = in.Text();
        if ((parsed = in.Done())) CreateRoom(player, name);
        break;
      }
      case ClientMessage::joinRoom: {
        const std::string name = in.Text();
        if ((parsed = in.Done())) JoinRoom(player, name);
        break;
      }
      case ClientMessage::joinRandom:
        if ((parsed = in.Done())) JoinRandom(player);
        break;
      case ClientMessage::leaveRoom:
        if ((parsed = in.Done())) {
          if (player.room)
            LeaveRoom(player, LeaveReason::left);
          else
            Fail(player, ClientMessage::leaveRoom, "not in a room");
        }
        break;
      case ClientMessage::closeRoom:
        if ((parsed = in.Done())) CloseRoom(player);
        break;
      case ClientMessage::kick: {
        const std::uint32_t target = in.U32();
        if ((parsed = in.Done())) Kick(player, target);
        break;
      }
      case ClientMessage::call:
        // These handlers parse for themselves. They return false only for malformed bytes; a
        // well-formed request that cannot be met is answered with Fail and returns true, which
        // keeps the connection.
        parsed = Call(player, in);
        break;
      case ClientMessage::instantiate:
        parsed = Instantiate(player, in);
        break;
      case ClientMessage::stream:
        parsed = Stream(player, in);
        break;
      case ClientMessage::joinHeld:
        parsed = JoinHeld(player, in);
        break;
      default:
        parsed = false;  // hello twice, or a type of no known message
    }
  }
  if (!parsed)
    Drop(player, DropReason::malformed,
         "a malformed message of " + std::to_string(packet.dataLength) + " bytes, type " +
             (type ? std::to_string(*type) : std::string("none")));
}

// A refusal also returns true: the player is erased by then, and false would make OnReceive drop
// it a second time through a dead reference.
bool RoomServer::Hello(Player& player, Reader& in) {
  const std::string version = in.Text();
  const std::string name = in.Text();
  if (!in.Done()) return false;
  std::string reason;
  if (version != settings_.gameVersion)
    reason =
        "this server serves game version " + settings_.gameVersion + ", not " + platform::Quoted(version);
  else if (!IsValidName(name))
    reason = "a player's name is 1 to 32 bytes, without ';', control characters or spaces at its ends";
  if (!reason.empty()) {
    Send(player, Writer(ServerMessage::refused).Text(reason));
    platform::Log("hello from " + Peer(player.peer) + " refused: " + reason);
    ENetPeer* peer = player.peer;
    peer->data = nullptr;
    players_.erase(player.id);
    // Unlike a plain disconnect, this one lets queued messages go out first, so the client
    // receives the reason sent above.
    enet_peer_disconnect_later(peer, static_cast<enet_uint32>(DropReason::refused));
    return true;
  }
  player.greeted = true;
  player.name = name;
  Send(player, Writer(ServerMessage::welcome).U32(player.id));
  return true;
}

void RoomServer::ListRooms(Player& player) {
  std::optional<std::vector<RoomInfo>> list;
  if (directory_) list = directory_->List(settings_.listedRooms);
  // Without a directory, or when it gives no answer, the list falls back to the rooms of this
  // process. A directory's empty list is an answer and is sent as it is.
  if (!list) {
    list.emplace();
    for (const auto& [id, room] : rooms_) {
      if (list->size() == settings_.listedRooms) break;
      list->push_back({room.name, static_cast<int>(room.players.size()), kMaxPlayers, room.open});
    }
  }
  Writer out(ServerMessage::roomList);
  // The count goes first, so the client knows how many groups of four fields follow.
  out.U16(static_cast<std::uint16_t>(list->size()));
  for (const RoomInfo& room : *list)
    out.Text(room.name)
        .U8(static_cast<std::uint8_t>(room.players))
        .U8(static_cast<std::uint8_t>(room.maxPlayers))
        .U8(room.open ? 1 : 0);
  Send(player, out);
}

// Every check comes before the room is made, so a refusal leaves nothing to undo here. The
// directory is asked after the local checks because its acceptance already lists the room.
void RoomServer::CreateRoom(Player& player, const std::string& requested) {
  if (player.room) return Fail(player, ClientMessage::createRoom, "already in a room");
  if (!requested.empty() && !IsValidName(requested))
    return Fail(player, ClientMessage::createRoom,
                "a room's name is 1 to 32 bytes, without ';', control characters or spaces at its ends");
  if (roomNames_.contains(requested))
    return Fail(player, ClientMessage::createRoom, "a room of that name exists");
  std::string name = requested;
  std::optional<RoomDirectory::Answer> listed;
  if (directory_) listed = directory_->Create(requested);
  if (listed && !listed->ok) return Fail(player, ClientMessage::createRoom, listed->reason);
  if (listed) {
    name = listed->room;
  } else if (name.empty()) {
    // Only reached when no directory named the room. With nextId_ at 17 it tries #17, then #18 if
    // that is taken.
    for (std::uint32_t n = nextId_; name.empty() || roomNames_.contains(name); ++n)
      name = "#" + std::to_string(n);
  }
  // a name of the directory's that a room here has, listed nowhere while the directory was down
  if (roomNames_.contains(name)) return Fail(player, ClientMessage::createRoom, "a room of that name exists");
  const std::uint32_t id = nextId_++;
  Room& room = rooms_[id];
  room.id = id;
  room.name = name;
  room.master = player.id;
  roomNames_[name] = id;
  // Passing true keeps Enter from publishing, as the directory already counts the creator. A room
  // made while the directory did not answer is listed by a later refresh.
  Enter(player, room, true);
}

// A name held here is settled here; any other name is claimed in the directory, which leads to a
// redirect or a refusal. Without an answer from it, the name is unknown.
void RoomServer::JoinRoom(Player& player, const std::string& name) {
  if (player.room) return Fail(player, ClientMessage::joinRoom, "already in a room");
  const auto found = roomNames_.find(name);
  if (found == roomNames_.end()) {
    if (directory_)
      if (const auto claimed = directory_->Claim(name, NewTicket()))
        return Follow(player, ClientMessage::joinRoom, *claimed);
    return Fail(player, ClientMessage::joinRoom, "no room of that name");
  }
  Room& room = rooms_.at(found->second);
  // The local refusal must come before Seat(), because a granted seat raises the directory's count
  // and has to be followed by Enter.
  if (const char* refusal = Refusal(room)) return Fail(player, ClientMessage::joinRoom, refusal);
  // a seat another process keeps for a player it sent here is not free
  if (!Seat(room, "")) return Fail(player, ClientMessage::joinRoom, "the room is full");
  Enter(player, room, false);
}

// The directory chooses among the rooms of all processes, and its refusal is final. joinable_ is
// used only without a directory or when it does not answer.
void RoomServer::JoinRandom(Player& player) {
  if (player.room) return Fail(player, ClientMessage::joinRandom, "already in a room");
  if (directory_)
    if (const auto claimed = directory_->Claim("", NewTicket()))
      return Follow(player, ClientMessage::joinRandom, *claimed);
  if (joinable_.empty()) return Fail(player, ClientMessage::joinRandom, "no open room");
  Enter(player, rooms_.at(*joinable_.begin()), false);
}

// The arriving end of a redirect: the ticket was made by the process that sent the player and
// names the seat kept in this room. False is returned only for malformed bytes or a ticket of the
// wrong form.
bool RoomServer::JoinHeld(Player& player, Reader& in) {
  const std::string name = in.Text();
  const std::string ticket = in.Text();
  if (!in.Done() || !IsValidTicket(ticket)) return false;
  if (player.room) {
    Fail(player, ClientMessage::joinHeld, "already in a room");
    return true;
  }
  const auto found = roomNames_.find(name);
  if (found == roomNames_.end()) {
    Fail(player, ClientMessage::joinHeld, "no room of that name");
    return true;
  }
  Room& room = rooms_.at(found->second);
  // A ticket does not override this process's own view: the room may have closed or filled up
  // since the seat was claimed.
  if (const char* refusal = Refusal(room)) {
    Fail(player, ClientMessage::joinHeld, refusal);
  } else if (!Seat(room, ticket)) {
    Fail(player, ClientMessage::joinHeld, "the room is full");
  } else {
    Enter(player, room, false);
  }
  return true;
}

// Carries out a claim in one of three ways: it passes on the refusal, enters a room held here, or
// sends the client to the holder. The original request goes along, so that a failure is reported
// for what the player asked.
void RoomServer::Follow(Player& player, ClientMessage request, const RoomDirectory::Answer& claimed) {
  if (!claimed.ok) return Fail(player, request, claimed.reason);
  if (claimed.holder == publicAddress_) {
    // a room of this process's own, picked at random: the directory has seated the player already
    const auto found = roomNames_.find(claimed.room);
    if (found == roomNames_.end()) return Fail(player, request, "no open room");
    Room& room = rooms_.at(found->second);
    if (Refusal(room)) {
      Publish(room);  // the directory counted the player in: it hears the room as it is
      return Fail(player, request, "no open room");
    }
    return Enter(player, room, false);
  }
  // Splits at the last colon, so colons within the host stay with it. A missing colon or a port
  // that is not a number gives 0, which is refused below.
  const auto colon = claimed.holder.rfind(':');
  const int port = colon == std::string::npos ? 0 : std::atoi(claimed.holder.c_str() + colon + 1);
  if (port <= 0 || port > 65535) {
    platform::Log("room directory: room " + platform::Quoted(claimed.room) + " is held at " +
                  platform::Quoted(claimed.holder) + ", which is no address");
    return Fail(player, request, "the room's server cannot be reached");
  }
  // The player is not removed here. It stays connected to this process while the client tries its
  // ticket at the holder.
  Send(player, Writer(ServerMessage::redirect)
                   .U8(static_cast<std::uint8_t>(request))
                   .Text(claimed.holder.substr(0, colon))
                   .U16(static_cast<std::uint16_t>(port))
                   .Text(claimed.room)
                   .Text(claimed.ticket));
}

// Gives a text for the client, or null when the player may enter. It knows only the players
// present; seats claimed by other processes are Seat()'s concern.
const char* RoomServer::Refusal(const Room& room) {
  if (!room.open) return "the room is closed";
  if (room.players.size() >= kMaxPlayers) return "the room is full";
  return nullptr;
}

// Not a mere question: a yes has counted the player in the directory, so ask once and right before
// Enter. Without a directory, or with one that does not answer, it agrees, and the check in
// Refusal() alone limits the room.
bool RoomServer::Seat(const Room& room, std::string_view ticket) {
  return !directory_ || directory_->Seat(room.name, ticket).value_or(true);
}

// Sends the whole state rather than a change, so repeating it does no harm. With no players left
// it removes the room from the directory.
void RoomServer::Publish(const Room& room) {
  if (directory_) directory_->Put({{room.name, static_cast<int>(room.players.size()), room.open}});
}

// One call sends one slice. With 45 rooms, three calls send 20, 20 and 5, while refreshNext_ keeps
// the id to go on from; 0 means that no pass is under way. Reconnecting is tried only at the start
// of a pass.
void RoomServer::RefreshDirectory() {
  if (!refreshNext_) {
    const bool back = directory_->Reconnect();
    if (!directory_->up()) return;
    if (back)
      platform::Log("room directory: listing this process's " + std::to_string(rooms_.size()) +
                    " rooms anew");
  }
  std::vector<RoomDirectory::Held> held;
  // lower_bound finds the next room even if the one remembered has gone since the last slice.
  auto room = rooms_.lower_bound(refreshNext_);
  for (; room != rooms_.end() && held.size() < kRefreshSlice; ++room)
    held.push_back({room->second.name, static_cast<int>(room->second.players.size()), room->second.open});
  refreshNext_ = room == rooms_.end() ? 0 : room->first;
  // Also called with no rooms at all, which is how a process without rooms notices that Redis has
  // stopped answering.
  directory_->Put(held);
}

// Builds 32 hexadecimal digits, 16 from each of two drawn numbers, lowest four bits first: a
// number ending in 0x2F starts with "f2". JoinHeld checks the form again with IsValidTicket.
std::string RoomServer::NewTicket() {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string ticket;
  for (int half = 0; half < 2; ++half)
    for (std::uint64_t bits = tickets_(), i = 0; i < 16; ++i, bits >>= 4) ticket += kDigits[bits & 0xF];
  return ticket;
}

// The player count takes in every connection, also those that have not said hello, and so the one
// asking.
void RoomServer::Health(Player& player) {
  const DirectoryState state = !directory_        ? DirectoryState::none
                               : directory_->up() ? DirectoryState::up
                                                  : DirectoryState::down;
  Send(player, Writer(ServerMessage::health)
                   .U8(static_cast<std::uint8_t>(state))
                   .U32(static_cast<std::uint32_t>(rooms_.size()))
                   .U32(static_cast<std::uint32_t>(players_.size()))
                   .Text(directory_ ? directory_->Status() : "ok: one process, no room directory"));
}

// Callers have made sure that the player is in no room and has a seat. The answer is written
// before the player is added, hence the size + 1, and it lists the newcomer last, in order of
// arrival.
void RoomServer::Enter(Player& player, Room& room, bool created) {
  player.room = room.id;
  Writer joined(ServerMessage::joined);
  joined.U8(created ? 1 : 0)
      .Text(room.name)
      .U32(room.master)
      .U8(static_cast<std::uint8_t>(room.players.size() + 1));
  for (const std::uint32_t id : room.players) joined.U32(id).Text(players_.at(id).name);
  joined.U32(player.id).Text(player.name);
  // Goes out before the player joins the list, so only those already there hear of it.
  SendToRoom(room, Writer(ServerMessage::playerEntered).U32(player.id).Text(player.name));
  room.players.push_back(player.id);
  UpdateJoinable(room);
  if (!created) Publish(room);
  // Sent before the objects below, so the client knows it is in the room when they arrive.
  Send(player, joined);
  // the objects already there, so the newcomer sees the room as the others do
  for (const NetObject& object : room.objects)
    Send(player, Writer(ServerMessage::objectCreated)
                     .U32(object.id)
                     .U32(object.owner)
                     .U8(object.roomObject ? 1 : 0)
                     .Text(object.templateName));
}

// Does nothing for a player in no room, so callers need not check. The player itself stays in
// players_; callers that end the connection erase it afterwards, because this still uses it.
void RoomServer::LeaveRoom(Player& player, LeaveReason reason) {
  const auto found = rooms_.find(player.room);
  if (found == rooms_.end()) return;
  Room& room = found->second;
  player.room = 0;
  std::erase(room.players, player.id);
  // With a lost or dropped connection there is nobody left to tell.
  if (reason != LeaveReason::disconnected)
    Send(player, Writer(ServerMessage::left).U8(static_cast<std::uint8_t>(reason)));
  // Publishing the empty room takes it out of the directory. It needs the name, and so do the
  // local indexes, so the room itself is erased last.
  if (room.players.empty()) {
    Publish(room);
    joinable_.erase(room.id);
    roomNames_.erase(room.name);
    rooms_.erase(found);
    return;
  }
  SendToRoom(room, Writer(ServerMessage::playerLeft).U32(player.id).U8(static_cast<std::uint8_t>(reason)));
  // The leaver's own objects go with it, while room objects outlive whoever made them.
  std::erase_if(room.objects, [&](const NetObject& object) {
    if (object.roomObject || object.owner != player.id) return false;
    SendToRoom(room, Writer(ServerMessage::objectDestroyed).U32(object.id));
    return true;
  });
  if (room.master == player.id) {
    // The list is in order of arrival, so the player who has been there longest takes over. It
    // also becomes the owner of the room objects, or Stream would refuse its updates for them.
    room.master = room.players.front();
    for (NetObject& object : room.objects)
      if (object.roomObject) object.owner = room.master;
    SendToRoom(room, Writer(ServerMessage::masterChanged).U32(room.master));
  }
  UpdateJoinable(room);
  Publish(room);
}

// Must follow every change of `open` or of the player list, or JoinRandom would offer a room that
// cannot be entered or miss one that can. Repeating it is harmless.
void RoomServer::UpdateJoinable(const Room& room) {
  if (room.open && room.players.size() < kMaxPlayers)
    joinable_.insert(room.id);
  else
    joinable_.erase(room.id);
}

// Tells the player itself why it may not, so callers simply stop on null.
RoomServer::Room* RoomServer::MasterRoom(Player& player, ClientMessage request) {
  const auto found = rooms_.find(player.room);
  if (found == rooms_.end()) {
    Fail(player, request, "not in a room");
    return nullptr;
  }
  if (found->second.master != player.id) {
    Fail(player, request, "only the room's master may");
    return nullptr;
  }
  return &found->second;
}

void RoomServer::CloseRoom(Player& player) {
  Room* room = MasterRoom(player, ClientMessage::closeRoom);
  // Closing a closed room is passed over in silence, so the others hear of it once.
  if (!room || !room->open) return;
  room->open = false;
  UpdateJoinable(*room);
  Publish(*room);
  SendToRoom(*room, Writer(ServerMessage::roomClosed));
}

// The target has to be in the master's own room, which keeps a master from reaching into others
// and guarantees that players_ has it. A kicked player loses the room but keeps its connection.
void RoomServer::Kick(Player& player, std::uint32_t target) {
  Room* room = MasterRoom(player, ClientMessage::kick);
  if (!room) return;
  if (target == player.id ||
      std::find(room->players.begin(), room->players.end(), target) == room->players.end())
    return Fail(player, ClientMessage::kick, "no other player of that id in the room");
  LeaveRoom(players_.at(target), LeaveReason::kicked);
}

bool RoomServer::Call(Player& player, Reader& in) {
  const std::uint8_t target = in.U8();
  const std::string name = in.Text();
  const std::vector<std::uint8_t> arguments = in.Bytes();
  // The number must be checked before the cast below, since the switch has no case for other
  // values.
  if (!in.Done() || target > static_cast<std::uint8_t>(CallTarget::master)) return false;
  const auto found = rooms_.find(player.room);
  if (found == rooms_.end()) {
    Fail(player, ClientMessage::call, "not in a room");
    return true;
  }
  if (!IsValidName(name)) {
    Fail(player, ClientMessage::call, "a call's name is 1 to 32 bytes");
    return true;
  }
  // the sender is the connection's own player: a client speaks only for itself
  Writer out(ServerMessage::callIn);
  out.U32(player.id).U8(target).Text(name).Bytes(arguments);
  const Room& room = found->second;
  switch (static_cast<CallTarget>(target)) {
    // `all` includes the sender, who gets its own call back through the server in the same order
    // as the rest of the room.
    case CallTarget::all:
      SendToRoom(room, out);
      break;
    case CallTarget::others:
      SendToRoom(room, out, player.id);
      break;
    case CallTarget::master:
      Send(players_.at(room.master), out);
      break;
  }
  return true;
}

// The creator is sent objectCreated like everyone else and learns the new object's id from it.
// Room objects take their creator as owner at first, which is the master, as only the master may
// make them.
bool RoomServer::Instantiate(Player& player, Reader& in) {
  const std::string templateName = in.Text();
  const std::uint8_t roomObject = in.U8();
  if (!in.Done() || roomObject > 1) return false;
  const auto found = rooms_.find(player.room);
  if (found == rooms_.end()) {
    Fail(player, ClientMessage::instantiate, "not in a room");
    return true;
  }
  Room& room = found->second;
  if (roomObject && room.master != player.id) {
    Fail(player, ClientMessage::instantiate, "only the room's master may");
    return true;
  }
  if (!IsValidName(templateName)) {
    Fail(player, ClientMessage::instantiate, "a template's name is 1 to 32 bytes");
    return true;
  }
  // Counts the objects alive now, so places become free when a player leaves and its objects are
  // destroyed.
  if (room.objects.size() >= settings_.objectsPerRoom) {
    Fail(player, ClientMessage::instantiate, "the room holds as many objects as it may");
    return true;
  }
  const NetObject& object =
      room.objects.emplace_back(NetObject{nextId_++, player.id, roomObject == 1, templateName});
  SendToRoom(room, Writer(ServerMessage::objectCreated)
                       .U32(object.id)
                       .U32(object.owner)
                       .U8(roomObject)
                       .Text(object.templateName));
  return true;
}

bool RoomServer::Stream(Player& player, Reader& in) {
  const std::uint32_t objectId = in.U32();
  const std::vector<std::uint8_t> state = in.Bytes();
  if (!in.Done()) return false;
  const auto found = rooms_.find(player.room);
  // a stream that arrives after its object or room is gone is late, not wrong: it is dropped quietly
  if (found == rooms_.end()) return true;
  const Room& room = found->second;
  const auto object = std::find_if(room.objects.begin(), room.objects.end(),
                                   [&](const NetObject& o) { return o.id == objectId; });
  if (object == room.objects.end()) return true;
  // Ownership can move while the room lives: after a change of master, the new one streams the
  // room objects.
  if (object->owner != player.id) {
    Fail(player, ClientMessage::stream, "only the object's owner streams it");
    return true;
  }
  // The sender has this state already, so it is left out, and the stream channel accepts that a
  // packet may be lost.
  SendToRoom(room, Writer(ServerMessage::streamIn).U32(objectId).U32(player.id).Bytes(state), player.id,
             kStreamChannel);
  return true;
}

// Each recipient gets a packet of its own, copied from the message. Without the reliable flag ENet
// does not resend, and drops a packet that arrives after a newer one on its channel.
void RoomServer::Send(const Player& player, const Writer& message, std::uint8_t channel) {
  const auto& bytes = message.bytes();
  const bool reliable = channel == kReliableChannel;
  ENetPacket* packet =
      enet_packet_create(bytes.data(), bytes.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
  // ENet takes over the packet only when the send succeeds; otherwise it has to be freed here.
  if (enet_peer_send(player.peer, channel, packet) != 0) enet_packet_destroy(packet);
}

void RoomServer::SendToRoom(const Room& room, const Writer& message, std::uint32_t except,
                            std::uint8_t channel) {
  // at() relies on LeaveRoom taking a player off the room's list before anyone erases it from
  // players_.
  for (const std::uint32_t id : room.players)
    if (id != except) Send(players_.at(id), message, channel);
}

// The request's type goes along, so the client can tell which of its requests failed.
void RoomServer::Fail(const Player& player, ClientMessage request, std::string_view reason) {
  Send(player, Writer(ServerMessage::failed).U8(static_cast<std::uint8_t>(request)).Text(reason));
}

}  // namespace rooms
