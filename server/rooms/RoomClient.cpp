/*
 * Runs a player's connection to the room service over ENet. Requests are written as messages and
 * queued; Poll drives the network, turns what arrives into RoomEvents and keeps the player id,
 * room name, master and player list in step with them. When the server answers a join with a
 * redirect, a second connection is opened beside the first, goes through hello, welcome and
 * joinHeld, and replaces the first once joined arrives. If that fails, the first connection stays
 * and the caller gets a failed event. Connect comes first, then Poll again and again, as
 * connecting, sending and timeouts make progress there.
 */
#include "RoomClient.hpp"

#include <enet/enet.h>

#include <algorithm>

#include "platform/Log.hpp"

namespace rooms {
namespace {

// How often ENet pings a connection with no other reliable traffic, which keeps the round trip
// time current and lets a dead link be noticed.
constexpr std::uint32_t kPingMs = 250;

// A room list of the server, read field by field.
bool ReadRooms(Reader& in, std::vector<RoomInfo>& rooms) {
  const std::uint16_t count = in.U16();
  // The count comes from the wire, so the loop also stops at the first short read: a count of
  // 65535 over an empty rest adds one blank room, and Done then refuses the list.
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
  // A function-local static runs once per process, so further clients reuse the first result.
  static const bool started = enet_initialize() == 0;
  if (!started) platform::Log("ENet could not be initialised");
}

RoomClient::~RoomClient() {
  // The peers live inside the host, so they are closed before it is destroyed.
  Disconnect();
  if (host_) enet_host_destroy(host_);
}

// True means only that the attempt has begun. Poll later reports connected after the server's
// welcome, or disconnected if nobody answers in time. The version and name are kept because hello
// can go out only once ENet has connected, and again to the server of a redirect.
bool RoomClient::Connect(const std::string& host, int port, std::string gameVersion, std::string playerName,
                         std::uint32_t timeoutMs) {
  Disconnect();
  // two connections: the one served, and the one a redirect opens
  if (!host_) host_ = enet_host_create(nullptr, 2, kChannels, 0, 0);
  if (!host_) return false;
  ENetAddress address{};
  // Resolving a host name can block the caller here.
  if (enet_address_set_host(&address, host.c_str()) != 0) return false;
  address.port = static_cast<enet_uint16>(port);
  peer_ = enet_host_connect(host_, &address, kChannels, 0);
  if (!peer_) return false;
  enet_peer_ping_interval(peer_, kPingMs);
  // The 0 keeps ENet's own retry limit. With timeoutMs 5000, a peer that leaves reliable data
  // unacknowledged is dropped after 2500 ms at the earliest, once the retries pass that limit, and
  // after 5000 ms at the latest.
  enet_peer_timeout(peer_, 0, timeoutMs / 2, timeoutMs);
  gameVersion_ = std::move(gameVersion);
  playerName_ = std::move(playerName);
  timeoutMs_ = timeoutMs;
  return true;
}

// enet_peer_disconnect_now tells the other side at once and raises no local event, so Poll will
// not report this and the state has to be cleared here. Calling it without a connection only
// clears the state again.
void RoomClient::Disconnect() {
  if (redirect_.peer) enet_peer_disconnect_now(redirect_.peer, 0);
  redirect_ = {};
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
  // Only the first call waits, up to waitMs; the later ones take what is already there. Zero
  // (nothing more) and a negative result (an error) both end the loop.
  for (int got = enet_host_service(host_, &received, waitMs); got > 0;
       got = enet_host_service(host_, &received, 0)) {
    // Settled before the event is handled, since FollowRedirect and FailRedirect change redirect_
    // and peer_.
    const bool redirected = redirect_.peer && received.peer == redirect_.peer;
    if (!redirected && received.peer != peer_) {  // a connection given up before
      // A receive event hands its packet over to us, so even an unwanted one must be destroyed.
      if (received.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(received.packet);
      continue;
    }
    if (redirected) {
      if (received.type == ENET_EVENT_TYPE_CONNECT) {
        SendOn(redirect_.peer, Writer(ClientMessage::hello).Text(gameVersion_).Text(playerName_).bytes());
      } else if (received.type == ENET_EVENT_TYPE_RECEIVE) {
        FollowRedirect({received.packet->data, received.packet->dataLength}, events);
        enet_packet_destroy(received.packet);
      } else if (received.type == ENET_EVENT_TYPE_DISCONNECT) {
        // ENet has already reset this peer, so it is forgotten first; otherwise FailRedirect would
        // disconnect it again.
        redirect_.peer = nullptr;
        FailRedirect("the room's server did not answer", events);
      }
      continue;
    }
    switch (received.type) {
      case ENET_EVENT_TYPE_CONNECT:
        Send(Writer(ClientMessage::hello).Text(gameVersion_).Text(playerName_));
        break;
      case ENET_EVENT_TYPE_RECEIVE: {
        RoomEvent event;
        Reader in({received.packet->data, received.packet->dataLength});
        // Only the type has been looked at so far: StartRedirect goes on with this reader from the
        // first field, while Read starts one of its own. A bad header leaves the type empty, which
        // equals no message type and is then refused by Read.
        if (in.type() == static_cast<std::uint8_t>(ServerMessage::redirect))
          StartRedirect(in, events);
        else if (Read({received.packet->data, received.packet->dataLength}, event))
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
        // The server's DropReason travels as ENet's disconnect data; a timeout carries 0 and so
        // shows as none.
        event.drop = static_cast<DropReason>(received.data);
        events.push_back(std::move(event));
        peer_ = nullptr;
        playerId_ = 0;
        LeftRoom();
        // A redirect still under way ends with the connection that started it, and the
        // disconnected event stands for both.
        if (redirect_.peer) enet_peer_disconnect_now(redirect_.peer, 0);
        redirect_ = {};
        break;
      }
      case ENET_EVENT_TYPE_NONE:
        break;
    }
  }
  return events;
}

// Fills the event from one message and updates the client's own state to match. The state changes
// only after Done has accepted every field, so a malformed message leaves the room as it was; the
// half-filled event is then dropped by the caller.
bool RoomClient::Read(std::span<const std::uint8_t> message, RoomEvent& event) {
  using Kind = RoomEvent::Kind;
  Reader in(message);
  if (!in.type()) return false;
  switch (static_cast<ServerMessage>(*in.type())) {
    case ServerMessage::welcome:
      event.kind = Kind::connected;
      event.playerId = in.U32();
      // Id 0 is refused because playerId_ uses 0 for having no connection.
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
      // No ok() test is needed: the count is at most 255, and short reads only add blank players
      // to an event that Done then refuses.
      for (std::uint8_t i = 0; i < count; ++i) {
        PlayerInfo player;
        player.id = in.U32();
        player.name = in.Text();
        event.players.push_back(std::move(player));
      }
      // An empty name is refused because an empty roomName_ stands for being in no room.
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
      // An id that is not in the list changes nothing.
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
    case ServerMessage::health: {
      event.kind = Kind::health;
      // Kept as a raw byte for the range check below: 0 to 2 pass, 3 and above make the message
      // malformed.
      const std::uint8_t directory = in.U8();
      event.directory = static_cast<DirectoryState>(directory);
      event.roomCount = in.U32();
      event.playerCount = in.U32();
      event.text = in.Text();
      return in.Done() && directory <= static_cast<std::uint8_t>(DirectoryState::down);
    }
    case ServerMessage::redirect:
      return false;  // followed by Poll, never read here
  }
  // Reached by type bytes with no enumerator, such as 17.
  return false;
}

// Takes over from Poll with the reader just behind the header. Every field is read and checked
// before redirect_ is touched, so a malformed redirect leaves a pending one alone.
void RoomClient::StartRedirect(Reader& in, std::vector<RoomEvent>& events) {
  const auto request = static_cast<ClientMessage>(in.U8());
  const std::string host = in.Text();
  const std::uint16_t port = in.U16();
  std::string room = in.Text();
  std::string ticket = in.Text();
  if (!in.Done() || (request != ClientMessage::joinRoom && request != ClientMessage::joinRandom)) {
    platform::Log("the room service sent a malformed redirect");
    return;
  }
  // A newer redirect replaces the pending one. The host has room for two peers, so the old one
  // must give up its slot before the next connect.
  if (redirect_.peer) enet_peer_disconnect_now(redirect_.peer, 0);
  // The peer stays null until a connect has started, so the one check below covers both a name
  // that does not resolve and a connect that fails. The request is stored first because
  // FailRedirect reports it.
  redirect_ = {nullptr, request, std::move(room), std::move(ticket)};
  ENetAddress address{};
  if (enet_address_set_host(&address, host.c_str()) == 0) {
    address.port = port;
    redirect_.peer = enet_host_connect(host_, &address, kChannels, 0);
  }
  if (!redirect_.peer) return FailRedirect("the room's server " + host + " cannot be reached", events);
  enet_peer_ping_interval(redirect_.peer, kPingMs);
  enet_peer_timeout(redirect_.peer, 0, timeoutMs_ / 2, timeoutMs_);
  platform::Log("room " + platform::Quoted(redirect_.room) + " is held at " + host + ":" +
                std::to_string(port) + "; joining there");
}

// Handles what the room's holder sends on the second connection. Until joined arrives, peer_ is
// still the first server, and requests made meanwhile go there.
void RoomClient::FollowRedirect(std::span<const std::uint8_t> message, std::vector<RoomEvent>& events) {
  Reader in(message);
  // A bad header becomes type 0, which is no message, and falls to the default.
  switch (static_cast<ServerMessage>(in.type().value_or(0))) {
    case ServerMessage::welcome:
      // Held here and not in playerId_, which belongs to the first connection until the switch.
      redirect_.playerId = in.U32();
      if (!in.Done() || redirect_.playerId == 0)
        return FailRedirect("the room's server spoke wrongly", events);
      SendOn(redirect_.peer,
             Writer(ClientMessage::joinHeld).Text(redirect_.room).Text(redirect_.ticket).bytes());
      return;
    case ServerMessage::joined: {
      // the join is done: the holder's connection is the one from now on
      RoomEvent event;
      const std::uint32_t playerId = redirect_.playerId;
      // Raises no event, so the caller sees a plain joined and no disconnected. The peer must be
      // taken over before redirect_ is cleared, or its handle would be lost. The holder's player
      // id replaces the old one without a new connected event.
      if (peer_) enet_peer_disconnect_now(peer_, 0);
      peer_ = redirect_.peer;
      redirect_ = {};
      playerId_ = playerId;
      // Parsed again from the start, so that a redirected join sets the room state exactly as a
      // direct one does.
      if (Read(message, event)) events.push_back(std::move(event));
      return;
    }
    case ServerMessage::failed: {
      // Skipped to reach the text: the failed event names the caller's own joinRoom or joinRandom,
      // kept in redirect_.
      in.U8();
      const std::string reason = in.Text();
      return FailRedirect(
          in.Done() ? "the room's server refused the join: " + reason : "the room's server spoke wrongly",
          events);
    }
    case ServerMessage::refused:
      return FailRedirect("the room's server refused: " + in.Text(), events);
    default:
      return;  // nothing else matters before the join
  }
}

// Reports the failure as that of the original join and drops the second connection; peer_ is
// untouched, so the player can ask the first server again. The request is read before redirect_ is
// cleared.
void RoomClient::FailRedirect(std::string reason, std::vector<RoomEvent>& events) {
  RoomEvent event;
  event.kind = RoomEvent::Kind::failed;
  event.request = redirect_.request;
  event.text = std::move(reason);
  events.push_back(std::move(event));
  if (redirect_.peer) enet_peer_disconnect_now(redirect_.peer, 0);
  redirect_ = {};
}

// Leaves playerId_ alone, since leaving a room keeps the connection.
void RoomClient::LeftRoom() {
  roomName_.clear();
  masterId_ = 0;
  players_.clear();
}

// ENet starts a new peer with a guessed round trip time, so 0 is given until the client is
// connected.
std::uint32_t RoomClient::RoundTripMs() const { return peer_ && connected() ? peer_->roundTripTime : 0; }

// The host is kept until the destructor, so the socket stays the same across reconnects.
int RoomClient::Socket() const { return host_ ? static_cast<int>(host_->socket) : -1; }

// These requests only queue a packet; it leaves when Poll next services the host, and the answer
// comes back as an event. Without a connection they do nothing.
void RoomClient::Health() { Send(Writer(ClientMessage::health)); }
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
  // Streamed states are unreliable: a lost one is not sent again, and ENet drops one that arrives
  // after a newer one.
  Send(Writer(ClientMessage::stream).U32(objectId).Bytes(state), kStreamChannel);
}

void RoomClient::Send(const Writer& message, std::uint8_t channel) { SendRaw(message.bytes(), channel); }

void RoomClient::SendRaw(std::span<const std::uint8_t> bytes, std::uint8_t channel) {
  SendOn(peer_, bytes, channel);
}

void RoomClient::SendOn(_ENetPeer* peer, std::span<const std::uint8_t> bytes, std::uint8_t channel) {
  if (!peer) return;
  // ENet copies the bytes here, so the temporary Writer behind them may go once the call returns.
  ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(),
                                          channel == kReliableChannel ? ENET_PACKET_FLAG_RELIABLE : 0);
  // ENet owns the packet once it is queued; when queuing fails it is still ours to free.
  if (enet_peer_send(peer, channel, packet) != 0) enet_packet_destroy(packet);
}

}  // namespace rooms
