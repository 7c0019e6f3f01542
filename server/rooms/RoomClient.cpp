#include "RoomClient.hpp"

#include <enet/enet.h>

#include <algorithm>

#include "platform/Log.hpp"

namespace rooms {
namespace {

constexpr std::uint32_t kPingMs = 250;

// A room list of the server, read field by field.
bool ReadRooms(Reader& in, std::vector<RoomInfo>& rooms) {
  const std::uint16_t count = in.U16();
  for (std::uint16_t i = 0; i < count && in.ok(); ++i) {
    RoomInfo room;
    room.name = in.Text();
    room.players = in.U8();
    room.maxPlayers = in.U8();
    room.open = in.U8() == 1;
    rooms.push_back(std::move(room));
  }
  return in.Done();
}

}  // namespace

RoomClient::RoomClient() {
  static const bool started = enet_initialize() == 0;
  if (!started) platform::Log("ENet could not be initialised");
}

RoomClient::~RoomClient() {
  Disconnect();
  if (host_) enet_host_destroy(host_);
}

bool RoomClient::Connect(const std::string& host, int port, std::string gameVersion, std::string playerName,
                         std::uint32_t timeoutMs) {
  Disconnect();
  if (!host_) host_ = enet_host_create(nullptr, 1, kChannels, 0, 0);
  if (!host_) return false;
  ENetAddress address{};
  if (enet_address_set_host(&address, host.c_str()) != 0) return false;
  address.port = static_cast<enet_uint16>(port);
  peer_ = enet_host_connect(host_, &address, kChannels, 0);
  if (!peer_) return false;
  enet_peer_ping_interval(peer_, kPingMs);
  enet_peer_timeout(peer_, 0, timeoutMs / 2, timeoutMs);
  gameVersion_ = std::move(gameVersion);
  playerName_ = std::move(playerName);
  return true;
}

void RoomClient::Disconnect() {
  if (peer_) {
    enet_peer_disconnect_now(peer_, 0);
    peer_ = nullptr;
  }
  playerId_ = 0;
  LeftRoom();
}

std::vector<RoomEvent> RoomClient::Poll(std::uint32_t waitMs) {
  std::vector<RoomEvent> events;
  if (!host_) return events;
  ENetEvent received;
  for (int got = enet_host_service(host_, &received, waitMs); got > 0;
       got = enet_host_service(host_, &received, 0)) {
    switch (received.type) {
      case ENET_EVENT_TYPE_CONNECT:
        Send(Writer(ClientMessage::hello).Text(gameVersion_).Text(playerName_));
        break;
      case ENET_EVENT_TYPE_RECEIVE: {
        RoomEvent event;
        if (Read({received.packet->data, received.packet->dataLength}, event))
          events.push_back(std::move(event));
        else
          platform::Log("the room service sent a malformed message of " +
                        std::to_string(received.packet->dataLength) + " bytes");
        enet_packet_destroy(received.packet);
        break;
      }
      case ENET_EVENT_TYPE_DISCONNECT: {
        RoomEvent event;
        event.kind = RoomEvent::Kind::disconnected;
        event.drop = static_cast<DropReason>(received.data);
        events.push_back(std::move(event));
        peer_ = nullptr;
        playerId_ = 0;
        LeftRoom();
        break;
      }
      case ENET_EVENT_TYPE_NONE:
        break;
    }
  }
  return events;
}

bool RoomClient::Read(std::span<const std::uint8_t> message, RoomEvent& event) {
  using Kind = RoomEvent::Kind;
  Reader in(message);
  if (!in.type()) return false;
  switch (static_cast<ServerMessage>(*in.type())) {
    case ServerMessage::welcome:
      event.kind = Kind::connected;
      event.playerId = in.U32();
      if (!in.Done() || event.playerId == 0) return false;
      playerId_ = event.playerId;
      return true;
    case ServerMessage::refused:
      event.kind = Kind::refused;
      event.text = in.Text();
      return in.Done();
    case ServerMessage::roomList:
      event.kind = Kind::roomList;
      return ReadRooms(in, event.rooms);
    case ServerMessage::joined: {
      event.kind = Kind::joined;
      event.created = in.U8() == 1;
      event.text = in.Text();
      event.masterId = in.U32();
      const std::uint8_t count = in.U8();
      for (std::uint8_t i = 0; i < count; ++i) {
        PlayerInfo player;
        player.id = in.U32();
        player.name = in.Text();
        event.players.push_back(std::move(player));
      }
      if (!in.Done() || event.text.empty()) return false;
      roomName_ = event.text;
      masterId_ = event.masterId;
      players_ = event.players;
      return true;
    }
    case ServerMessage::failed:
      event.kind = Kind::failed;
      event.request = static_cast<ClientMessage>(in.U8());
      event.text = in.Text();
      return in.Done();
    case ServerMessage::left:
      event.kind = Kind::left;
      event.reason = static_cast<LeaveReason>(in.U8());
      if (!in.Done()) return false;
      LeftRoom();
      return true;
    case ServerMessage::playerEntered:
      event.kind = Kind::playerEntered;
      event.playerId = in.U32();
      event.text = in.Text();
      if (!in.Done()) return false;
      players_.push_back({event.playerId, event.text});
      return true;
    case ServerMessage::playerLeft:
      event.kind = Kind::playerLeft;
      event.playerId = in.U32();
      event.reason = static_cast<LeaveReason>(in.U8());
      if (!in.Done()) return false;
      std::erase_if(players_, [&](const PlayerInfo& p) { return p.id == event.playerId; });
      return true;
    case ServerMessage::masterChanged:
      event.kind = Kind::masterChanged;
      event.masterId = in.U32();
      if (!in.Done()) return false;
      masterId_ = event.masterId;
      return true;
    case ServerMessage::roomClosed:
      event.kind = Kind::roomClosed;
      return in.Done();
    case ServerMessage::callIn:
      event.kind = Kind::call;
      event.playerId = in.U32();
      event.target = static_cast<CallTarget>(in.U8());
      event.text = in.Text();
      event.bytes = in.Bytes();
      return in.Done();
    case ServerMessage::objectCreated:
      event.kind = Kind::objectCreated;
      event.objectId = in.U32();
      event.playerId = in.U32();
      event.roomObject = in.U8() == 1;
      event.text = in.Text();
      return in.Done();
    case ServerMessage::objectDestroyed:
      event.kind = Kind::objectDestroyed;
      event.objectId = in.U32();
      return in.Done();
    case ServerMessage::streamIn:
      event.kind = Kind::stream;
      event.objectId = in.U32();
      event.playerId = in.U32();
      event.bytes = in.Bytes();
      return in.Done();
  }
  return false;
}

void RoomClient::LeftRoom() {
  roomName_.clear();
  masterId_ = 0;
  players_.clear();
}

std::uint32_t RoomClient::RoundTripMs() const { return peer_ && connected() ? peer_->roundTripTime : 0; }

int RoomClient::Socket() const { return host_ ? static_cast<int>(host_->socket) : -1; }

void RoomClient::ListRooms() { Send(Writer(ClientMessage::listRooms)); }
void RoomClient::CreateRoom(std::string_view name) { Send(Writer(ClientMessage::createRoom).Text(name)); }
void RoomClient::JoinRoom(std::string_view name) { Send(Writer(ClientMessage::joinRoom).Text(name)); }
void RoomClient::JoinRandom() { Send(Writer(ClientMessage::joinRandom)); }
void RoomClient::LeaveRoom() { Send(Writer(ClientMessage::leaveRoom)); }
void RoomClient::CloseRoom() { Send(Writer(ClientMessage::closeRoom)); }
void RoomClient::Kick(std::uint32_t playerId) { Send(Writer(ClientMessage::kick).U32(playerId)); }

void RoomClient::Call(CallTarget target, std::string_view name, std::span<const std::uint8_t> arguments) {
  Send(Writer(ClientMessage::call).U8(static_cast<std::uint8_t>(target)).Text(name).Bytes(arguments));
}

void RoomClient::Instantiate(std::string_view templateName, bool roomObject) {
  Send(Writer(ClientMessage::instantiate).Text(templateName).U8(roomObject ? 1 : 0));
}

void RoomClient::Stream(std::uint32_t objectId, std::span<const std::uint8_t> state) {
  Send(Writer(ClientMessage::stream).U32(objectId).Bytes(state), kStreamChannel);
}

void RoomClient::Send(const Writer& message, std::uint8_t channel) { SendRaw(message.bytes(), channel); }

void RoomClient::SendRaw(std::span<const std::uint8_t> bytes, std::uint8_t channel) {
  if (!peer_) return;
  ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(),
                                          channel == kReliableChannel ? ENET_PACKET_FLAG_RELIABLE : 0);
  if (enet_peer_send(peer_, channel, packet) != 0) enet_packet_destroy(packet);
}

}  // namespace rooms
