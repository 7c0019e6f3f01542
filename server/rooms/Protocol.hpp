#pragma once
// The wire format of velora-rooms, shared by the server and RoomClient.
//
// Every message is one ENet packet: a 4-byte header, then the fields of its type in order.
//   header   'V' 'R' kVersion type
//   u8/u16/u32  little-endian integers
//   text     u16 length, then that many bytes (UTF-8, no control bytes; names never hold ';')
//   bytes    u16 length, then that many bytes
// Reliable messages travel on channel 0 in order; streams on channel 1, unreliable and sequenced.
// A reader checks every length against what is left: a short or overlong message is refused whole.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rooms {

inline constexpr std::uint8_t kVersion = 1;
inline constexpr std::size_t kHeaderSize = 4;
inline constexpr std::uint8_t kReliableChannel = 0;
inline constexpr std::uint8_t kStreamChannel = 1;
inline constexpr std::size_t kChannels = 2;
inline constexpr std::size_t kMaxNameLength = 32;  // bytes of a player, room, call or template name
inline constexpr std::uint8_t kMaxPlayers = 2;     // players a room holds

// Client to server.
enum class ClientMessage : std::uint8_t {
  hello = 1,         // text gameVersion, text playerName; the first message, answered by welcome or refused
  listRooms = 2,     // (nothing); answered by roomList
  createRoom = 3,    // text roomName ("" gives the room a name of the server's); answered by joined or failed
  joinRoom = 4,      // text roomName; answered by joined or failed
  joinRandom = 5,    // (nothing); answered by joined or failed
  leaveRoom = 6,     // (nothing); answered by left
  closeRoom = 7,     // (nothing); master only: newcomers can no longer join
  kick = 8,          // u32 playerId; master only
  call = 9,          // u8 CallTarget, text name, bytes arguments
  instantiate = 10,  // text templateName, u8 roomObject (1: the room's, master only; 0: the sender's)
  stream = 11,       // u32 objectId, bytes state; only the object's owner, on the stream channel
  joinHeld = 12,     // text roomName, text ticket: a redirected join; answered by joined or failed
  health = 13,       // (nothing); allowed before hello; answered by health
};

// Server to client.
enum class ServerMessage : std::uint8_t {
  welcome = 1,        // u32 playerId: the connection is in the lobby
  refused = 2,        // text reason: hello refused; the server then disconnects
  roomList = 3,       // u16 count, then per room: text name, u8 players, u8 maxPlayers, u8 open
  joined = 4,         // u8 created, text roomName, u32 masterId, u8 count, then per player: u32 id, text name
  failed = 5,         // u8 ClientMessage refused, text reason
  left = 6,           // u8 LeaveReason (left or kicked): this client is back in the lobby
  playerEntered = 7,  // u32 playerId, text name
  playerLeft = 8,     // u32 playerId, u8 LeaveReason
  masterChanged = 9,  // u32 masterId
  roomClosed = 10,    // (nothing): the room takes no newcomers
  callIn = 11,        // u32 senderId, u8 CallTarget, text name, bytes arguments
  objectCreated = 12,    // u32 objectId, u32 ownerId, u8 roomObject, text templateName
  objectDestroyed = 13,  // u32 objectId
  streamIn = 14,         // u32 objectId, u32 ownerId, bytes state; on the stream channel
  // u8 ClientMessage (joinRoom or joinRandom), text host, u16 port, text roomName, text ticket: the room
  // is held by the velora-rooms at host:port, where a seat is kept for joinHeld with the ticket
  redirect = 15,
  health = 16,  // u8 DirectoryState, u32 rooms, u32 players, text status (one line for a person)
};

// Whether the process shares a room directory with others.
enum class DirectoryState : std::uint8_t {
  none = 0,  // one process alone: no directory
  up = 1,    // the directory answers: every process's rooms are found from here
  down = 2,  // the directory is unreachable: this process serves its own rooms only
};

// One room of a room list.
struct RoomInfo {
  std::string name;
  int players = 0, maxPlayers = 0;
  bool open = false;
};

enum class CallTarget : std::uint8_t { all = 0, others = 1, master = 2 };
enum class LeaveReason : std::uint8_t { left = 0, kicked = 1, disconnected = 2 };

// Why the server ended a connection: the data of ENet's disconnect event.
enum class DropReason : std::uint32_t {
  none = 0,
  refused = 1,    // hello refused (the reason came in a refused message)
  malformed = 2,  // a message that does not parse
  oversized = 3,  // a message over the size cap
  flooding = 4,   // over the message or byte rate
  silent = 5,     // no hello in time
  stopping = 6,   // the server stops
};

// Appends fields to a message.
class Writer {
 public:
  template <typename Type>
  explicit Writer(Type type) : bytes_{'V', 'R', kVersion, static_cast<std::uint8_t>(type)} {}
  Writer& U8(std::uint8_t value);
  Writer& U16(std::uint16_t value);
  Writer& U32(std::uint32_t value);
  // Texts and byte strings longer than 65535 bytes are cut there; the caps keep them far below.
  Writer& Text(std::string_view text);
  Writer& Bytes(std::span<const std::uint8_t> bytes);
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

// Reads the fields of one message; any read past the end marks the whole message bad.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> message);
  // The message's type byte, or nothing when the header is not ours or of another version.
  std::optional<std::uint8_t> type() const { return type_; }
  std::uint8_t U8();
  std::uint16_t U16();
  std::uint32_t U32();
  std::string Text();
  std::vector<std::uint8_t> Bytes();
  // True while every field read was there.
  bool ok() const { return ok_; }
  // True when every field read was there and nothing is left over.
  bool Done() const { return ok_ && rest_.empty(); }

 private:
  std::span<const std::uint8_t> Take(std::size_t count);

  std::span<const std::uint8_t> rest_;
  std::optional<std::uint8_t> type_;
  bool ok_ = true;
};

// A seat ticket of a redirect: 32 lowercase hexadecimal digits.
inline constexpr std::size_t kTicketLength = 32;
bool IsValidTicket(std::string_view ticket);

// A player's or room's name: 1 to kMaxNameLength bytes, no control byte, no ';', no space at either end.
bool IsValidName(std::string_view name);

}  // namespace rooms
