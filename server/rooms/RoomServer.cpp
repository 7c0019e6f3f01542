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
constexpr std::uint32_t kPingMs = 250;

std::uint32_t PlayerIdOf(const ENetPeer* peer) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(peer->data));
}

std::string Peer(const ENetPeer* peer) {
  char host[64] = "?";
  enet_address_get_host_ip(&peer->address, host, sizeof host);
  return std::string(host) + ":" + std::to_string(peer->address.port);
}

}  // namespace

RoomServer::RoomServer(RoomSettings settings) : settings_(std::move(settings)) {
  static const bool started = enet_initialize() == 0;
  if (!started) platform::Log("ENet could not be initialised");
}

RoomServer::~RoomServer() {
  if (host_) enet_host_destroy(host_);
}

int RoomServer::Bind(const std::string& host, int port) {
  ENetAddress address{};
  if (enet_address_set_host(&address, host.c_str()) != 0) return -1;
  address.port = static_cast<enet_uint16>(port);
  host_ = enet_host_create(&address, settings_.maxClients, kChannels, 0, 0);
  if (!host_) return -1;
  host_->maximumPacketSize = std::max(kReassemblyBytes, settings_.maxMessageBytes);
  host_->maximumWaitingData = std::max(kWaitingBytes, 4 * settings_.maxMessageBytes);
  // A client gets one connection per address and port, but many from one address (players behind one router).
  ENetAddress bound{};
  if (enet_socket_get_address(host_->socket, &bound) != 0) return -1;
  return bound.port;
}

void RoomServer::Serve() {
  auto lastSweep = Clock::now();
  while (!stop_) {
    ENetEvent event;
    int got = enet_host_service(host_, &event, 50);
    while (got > 0) {
      switch (event.type) {
        case ENET_EVENT_TYPE_CONNECT:
          OnConnect(event.peer);
          break;
        case ENET_EVENT_TYPE_RECEIVE: {
          const auto player = players_.find(PlayerIdOf(event.peer));
          if (player != players_.end()) OnReceive(player->second, *event.packet);
          enet_packet_destroy(event.packet);
          break;
        }
        case ENET_EVENT_TYPE_DISCONNECT:
          OnDisconnect(event.peer);
          break;
        case ENET_EVENT_TYPE_NONE:
          break;
      }
      got = enet_host_check_events(host_, &event);
    }
    if (got < 0) platform::Log("the UDP socket failed; serving on");
    if (Clock::now() - lastSweep > std::chrono::milliseconds(250)) {
      lastSweep = Clock::now();
      DropSilentConnections();
    }
  }
  for (auto& [id, player] : players_)
    enet_peer_disconnect(player.peer, static_cast<enet_uint32>(DropReason::stopping));
  enet_host_flush(host_);
}

void RoomServer::OnConnect(ENetPeer* peer) {
  const std::uint32_t id = nextId_++;
  peer->data = reinterpret_cast<void*>(static_cast<std::uintptr_t>(id));
  enet_peer_ping_interval(peer, kPingMs);
  enet_peer_timeout(peer, 0, settings_.timeoutMs / 2, settings_.timeoutMs);
  Player& player = players_[id];
  player.peer = peer;
  player.id = id;
  player.connected = player.refilled = Clock::now();
  player.messageTokens = 2 * settings_.messagesPerSecond;
  player.byteTokens = 2 * settings_.bytesPerSecond;
}

void RoomServer::OnDisconnect(ENetPeer* peer) {
  const auto player = players_.find(PlayerIdOf(peer));
  peer->data = nullptr;
  if (player == players_.end()) return;
  LeaveRoom(player->second, LeaveReason::disconnected);
  players_.erase(player);
}

void RoomServer::Drop(Player& player, DropReason reason, const std::string& why) {
  platform::Log("player " + std::to_string(player.id) + " at " + Peer(player.peer) + " dropped: " + why);
  LeaveRoom(player, LeaveReason::disconnected);
  ENetPeer* peer = player.peer;
  peer->data = nullptr;
  players_.erase(player.id);
  enet_peer_disconnect(peer, static_cast<enet_uint32>(reason));
}

void RoomServer::DropSilentConnections() {
  const auto deadline = Clock::now() - std::chrono::milliseconds(settings_.helloMs);
  std::vector<std::uint32_t> silent;
  for (const auto& [id, player] : players_)
    if (!player.greeted && player.connected < deadline) silent.push_back(id);
  for (const std::uint32_t id : silent) Drop(players_.at(id), DropReason::silent, "no hello in time");
}

bool RoomServer::WithinRate(Player& player, std::size_t bytes) {
  const auto now = Clock::now();
  const double seconds = std::chrono::duration<double>(now - player.refilled).count();
  player.refilled = now;
  player.messageTokens = std::min(2 * settings_.messagesPerSecond,
                                  player.messageTokens + seconds * settings_.messagesPerSecond) -
                         1;
  player.byteTokens =
      std::min(2 * settings_.bytesPerSecond, player.byteTokens + seconds * settings_.bytesPerSecond) -
      static_cast<double>(bytes);
  return player.messageTokens >= 0 && player.byteTokens >= 0;
}

void RoomServer::OnReceive(Player& player, const ENetPacket& packet) {
  if (packet.dataLength > settings_.maxMessageBytes)
    return Drop(player, DropReason::oversized,
                "a message of " + std::to_string(packet.dataLength) + " bytes");
  if (!WithinRate(player, packet.dataLength))
    return Drop(player, DropReason::flooding, "over the message rate");
  Reader in({packet.data, packet.dataLength});
  const auto type = in.type();
  bool parsed = type.has_value();
  if (parsed && !player.greeted) {
    parsed = *type == static_cast<std::uint8_t>(ClientMessage::hello) && Hello(player, in);
  } else if (parsed) {
    switch (static_cast<ClientMessage>(*type)) {
      case ClientMessage::listRooms:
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
        parsed = Call(player, in);
        break;
      case ClientMessage::instantiate:
        parsed = Instantiate(player, in);
        break;
      case ClientMessage::stream:
        parsed = Stream(player, in);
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
    enet_peer_disconnect_later(peer, static_cast<enet_uint32>(DropReason::refused));
    return true;
  }
  player.greeted = true;
  player.name = name;
  Send(player, Writer(ServerMessage::welcome).U32(player.id));
  return true;
}

void RoomServer::ListRooms(Player& player) {
  Writer out(ServerMessage::roomList);
  const std::size_t count = std::min(rooms_.size(), settings_.listedRooms);
  out.U16(static_cast<std::uint16_t>(count));
  std::size_t listed = 0;
  for (const auto& [id, room] : rooms_) {
    if (listed++ == count) break;
    out.Text(room.name)
        .U8(static_cast<std::uint8_t>(room.players.size()))
        .U8(kMaxPlayers)
        .U8(room.open ? 1 : 0);
  }
  Send(player, out);
}

void RoomServer::CreateRoom(Player& player, const std::string& requested) {
  if (player.room) return Fail(player, ClientMessage::createRoom, "already in a room");
  std::string name = requested;
  if (name.empty()) {
    for (std::uint32_t n = nextId_; name.empty() || roomNames_.contains(name); ++n)
      name = "#" + std::to_string(n);
  } else if (!IsValidName(name)) {
    return Fail(player, ClientMessage::createRoom,
                "a room's name is 1 to 32 bytes, without ';', control characters or spaces at its ends");
  } else if (roomNames_.contains(name)) {
    return Fail(player, ClientMessage::createRoom, "a room of that name exists");
  }
  const std::uint32_t id = nextId_++;
  Room& room = rooms_[id];
  room.id = id;
  room.name = name;
  room.master = player.id;
  roomNames_[name] = id;
  Enter(player, room, true);
}

void RoomServer::JoinRoom(Player& player, const std::string& name) {
  if (player.room) return Fail(player, ClientMessage::joinRoom, "already in a room");
  const auto found = roomNames_.find(name);
  if (found == roomNames_.end()) return Fail(player, ClientMessage::joinRoom, "no room of that name");
  Room& room = rooms_.at(found->second);
  if (!room.open) return Fail(player, ClientMessage::joinRoom, "the room is closed");
  if (room.players.size() >= kMaxPlayers) return Fail(player, ClientMessage::joinRoom, "the room is full");
  Enter(player, room, false);
}

void RoomServer::JoinRandom(Player& player) {
  if (player.room) return Fail(player, ClientMessage::joinRandom, "already in a room");
  if (joinable_.empty()) return Fail(player, ClientMessage::joinRandom, "no open room");
  Enter(player, rooms_.at(*joinable_.begin()), false);
}

void RoomServer::Enter(Player& player, Room& room, bool created) {
  player.room = room.id;
  Writer joined(ServerMessage::joined);
  joined.U8(created ? 1 : 0)
      .Text(room.name)
      .U32(room.master)
      .U8(static_cast<std::uint8_t>(room.players.size() + 1));
  for (const std::uint32_t id : room.players) joined.U32(id).Text(players_.at(id).name);
  joined.U32(player.id).Text(player.name);
  SendToRoom(room, Writer(ServerMessage::playerEntered).U32(player.id).Text(player.name));
  room.players.push_back(player.id);
  UpdateJoinable(room);
  Send(player, joined);
  // the objects already there, so the newcomer sees the room as the others do
  for (const NetObject& object : room.objects)
    Send(player, Writer(ServerMessage::objectCreated)
                     .U32(object.id)
                     .U32(object.owner)
                     .U8(object.roomObject ? 1 : 0)
                     .Text(object.templateName));
}

void RoomServer::LeaveRoom(Player& player, LeaveReason reason) {
  const auto found = rooms_.find(player.room);
  if (found == rooms_.end()) return;
  Room& room = found->second;
  player.room = 0;
  std::erase(room.players, player.id);
  if (reason != LeaveReason::disconnected)
    Send(player, Writer(ServerMessage::left).U8(static_cast<std::uint8_t>(reason)));
  if (room.players.empty()) {
    joinable_.erase(room.id);
    roomNames_.erase(room.name);
    rooms_.erase(found);
    return;
  }
  SendToRoom(room, Writer(ServerMessage::playerLeft).U32(player.id).U8(static_cast<std::uint8_t>(reason)));
  std::erase_if(room.objects, [&](const NetObject& object) {
    if (object.roomObject || object.owner != player.id) return false;
    SendToRoom(room, Writer(ServerMessage::objectDestroyed).U32(object.id));
    return true;
  });
  if (room.master == player.id) {
    room.master = room.players.front();
    for (NetObject& object : room.objects)
      if (object.roomObject) object.owner = room.master;
    SendToRoom(room, Writer(ServerMessage::masterChanged).U32(room.master));
  }
  UpdateJoinable(room);
}

void RoomServer::UpdateJoinable(const Room& room) {
  if (room.open && room.players.size() < kMaxPlayers)
    joinable_.insert(room.id);
  else
    joinable_.erase(room.id);
}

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
  if (!room || !room->open) return;
  room->open = false;
  UpdateJoinable(*room);
  SendToRoom(*room, Writer(ServerMessage::roomClosed));
}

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
  if (object->owner != player.id) {
    Fail(player, ClientMessage::stream, "only the object's owner streams it");
    return true;
  }
  SendToRoom(room, Writer(ServerMessage::streamIn).U32(objectId).U32(player.id).Bytes(state), player.id,
             kStreamChannel);
  return true;
}

void RoomServer::Send(const Player& player, const Writer& message, std::uint8_t channel) {
  const auto& bytes = message.bytes();
  const bool reliable = channel == kReliableChannel;
  ENetPacket* packet =
      enet_packet_create(bytes.data(), bytes.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
  if (enet_peer_send(player.peer, channel, packet) != 0) enet_packet_destroy(packet);
}

void RoomServer::SendToRoom(const Room& room, const Writer& message, std::uint32_t except,
                            std::uint8_t channel) {
  for (const std::uint32_t id : room.players)
    if (id != except) Send(players_.at(id), message, channel);
}

void RoomServer::Fail(const Player& player, ClientMessage request, std::string_view reason) {
  Send(player, Writer(ServerMessage::failed).U8(static_cast<std::uint8_t>(request)).Text(reason));
}

}  // namespace rooms
