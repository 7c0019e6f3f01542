#pragma once
// A connection to velora-rooms: requests go out at once, and Poll() hands back what the server
// said as events, in order, while the client keeps its own view of the room it is in.
//
// When the room a join asks for is held by another velora-rooms process sharing the room
// directory, the server redirects the client there: it connects to that process, joins on the
// seat kept for it and only then leaves the first one, so the caller sees just `joined` (with
// the player's new id) or `failed` for its join.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "Protocol.hpp"

struct _ENetHost;  // NOLINT(bugprone-reserved-identifier): ENet's own name
struct _ENetPeer;  // NOLINT(bugprone-reserved-identifier): ENet's own name

namespace rooms {

struct PlayerInfo {
  std::uint32_t id = 0;
  std::string name;
};

struct RoomEvent {
  enum class Kind {
    connected,      // playerId: in the lobby
    refused,        // text: why the server refused the hello
    disconnected,   // drop: why the server ended the connection (none: lost or closed)
    roomList,       // rooms
    joined,         // created, text: room name, masterId, players
    failed,         // request, text: why
    left,           // reason: this client is back in the lobby
    playerEntered,  // playerId, text: name
    playerLeft,     // playerId, reason (disconnected: the other player is gone)
    masterChanged,  // masterId
    roomClosed,
    call,             // playerId: the sender, target, text: call name, bytes: arguments
    objectCreated,    // objectId, playerId: owner, roomObject, text: template name
    objectDestroyed,  // objectId
    stream,           // objectId, playerId: owner, bytes: state
    health,           // directory, roomCount, playerCount (of the process), text: its status line
  };
  Kind kind = Kind::connected;
  std::uint32_t playerId = 0, masterId = 0, objectId = 0;
  std::string text;
  std::vector<std::uint8_t> bytes;
  bool created = false, roomObject = false;
  CallTarget target = CallTarget::all;
  LeaveReason reason = LeaveReason::left;
  DropReason drop = DropReason::none;
  ClientMessage request = ClientMessage::hello;
  DirectoryState directory = DirectoryState::none;
  std::uint32_t roomCount = 0, playerCount = 0;
  std::vector<RoomInfo> rooms;
  std::vector<PlayerInfo> players;
};

class RoomClient {
 public:
  RoomClient();
  ~RoomClient();
  RoomClient(const RoomClient&) = delete;
  RoomClient& operator=(const RoomClient&) = delete;

  // Starts connecting; the hello goes out once the connection stands. False when no connection can start.
  bool Connect(const std::string& host, int port, std::string gameVersion, std::string playerName,
               std::uint32_t timeoutMs = 2000);
  // Ends the connection politely (the server tells the room at once).
  void Disconnect();
  // Serves the connection, waiting up to `waitMs` for the first event; every event since the last call.
  std::vector<RoomEvent> Poll(std::uint32_t waitMs = 0);

  void ListRooms();
  void CreateRoom(std::string_view name);  // "" lets the server name it
  void JoinRoom(std::string_view name);
  void JoinRandom();
  void LeaveRoom();
  void CloseRoom();
  void Kick(std::uint32_t playerId);
  void Call(CallTarget target, std::string_view name, std::span<const std::uint8_t> arguments = {});
  void Instantiate(std::string_view templateName, bool roomObject = false);
  void Stream(std::uint32_t objectId, std::span<const std::uint8_t> state);
  // Asks the process for its health (answered by a health event).
  void Health();
  // Sends a message as it stands (the tests speak wrongly with it).
  void SendRaw(std::span<const std::uint8_t> bytes, std::uint8_t channel = kReliableChannel);

  bool connected() const { return playerId_ != 0; }
  bool inRoom() const { return !roomName_.empty(); }
  bool isMaster() const { return inRoom() && masterId_ == playerId_; }
  std::uint32_t playerId() const { return playerId_; }
  std::uint32_t masterId() const { return masterId_; }
  const std::string& roomName() const { return roomName_; }
  // The players of the room, in the order they came.
  const std::vector<PlayerInfo>& players() const { return players_; }
  // The connection's smoothed round-trip time in milliseconds (0 when not connected).
  std::uint32_t RoundTripMs() const;
  // The UDP socket, for a program that waits on many clients at once (-1 before Connect).
  int Socket() const;

 private:
  void Send(const Writer& message, std::uint8_t channel = kReliableChannel);
  static void SendOn(_ENetPeer* peer, std::span<const std::uint8_t> bytes,
                     std::uint8_t channel = kReliableChannel);
  bool Read(std::span<const std::uint8_t> message, RoomEvent& event);
  void LeftRoom();
  // A redirect: connect to the holder; then its answers until the join is done or failed.
  void StartRedirect(Reader& in, std::vector<RoomEvent>& events);
  void FollowRedirect(std::span<const std::uint8_t> message, std::vector<RoomEvent>& events);
  void FailRedirect(std::string reason, std::vector<RoomEvent>& events);

  struct Redirect {
    _ENetPeer* peer = nullptr;  // the connection to the holder, until its join is done
    ClientMessage request = ClientMessage::joinRoom;
    std::string room, ticket;
    std::uint32_t playerId = 0;  // the id the holder gave
  };

  _ENetHost* host_ = nullptr;
  _ENetPeer* peer_ = nullptr;
  Redirect redirect_;
  std::uint32_t timeoutMs_ = 2000;
  std::string gameVersion_, playerName_;
  std::uint32_t playerId_ = 0, masterId_ = 0;
  std::string roomName_;
  std::vector<PlayerInfo> players_;
};

}  // namespace rooms
