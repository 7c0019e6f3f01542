#pragma once
// The room directory that several velora-rooms processes share in Redis: for every room its name,
// the process that holds it (its public address), its players, whether it is open, and the seats
// that other processes keep for players they sent there. Each room's entry expires unless its
// holder refreshes it, so the rooms of a process that died leave the directory by themselves.
//
// Every decision on a seat is one Lua script, run by Redis as a whole: two processes racing for
// the last seat of a room cannot both get it. Only the holder writes a room's players and state;
// the others add seat claims, which run out unless redeemed at the holder.
//
// Calls are synchronous, each bounded by a short timeout. When Redis does not answer, the
// directory is down: every call returns nothing until Reconnect() gets through again.
#include <chrono>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Protocol.hpp"

struct redisContext;
struct redisReply;

namespace rooms {

class RoomDirectory {
 public:
  // `holder` is this process's public address ("HOST:PORT"); entries live `ttlMs` unless refreshed.
  RoomDirectory(std::string host, int port, std::string holder, std::uint32_t ttlMs);
  ~RoomDirectory();
  RoomDirectory(const RoomDirectory&) = delete;
  RoomDirectory& operator=(const RoomDirectory&) = delete;

  bool up() const { return context_ != nullptr; }
  // One line for the log and the health answer.
  std::string Status() const;
  // When down, tries to connect again (at most once a second); true when the directory just came back.
  bool Reconnect();

  // A decision of the directory: accepted, or refused with the reason a client is told.
  struct Answer {
    bool ok = false;
    std::string room;    // the room's name (a new room without a name is given one here)
    std::string holder;  // the address of the process holding the room
    std::string ticket;  // the seat kept there (Claim)
    std::string reason;
  };
  // Every call below returns nothing when the directory is down (this process then decides alone).

  // Lists a new room held here, under its name or, when `name` is empty, a name no room has.
  std::optional<Answer> Create(std::string_view name);
  // Seats a player in a room held here: on the seat `ticket` kept, or else on a free seat.
  std::optional<bool> Seat(std::string_view room, std::string_view ticket);
  // Keeps a seat for `ticket` in the room of that name, or in the oldest open room with a free seat
  // when `room` is empty. A room of this process's own that is picked at random is seated at once.
  std::optional<Answer> Claim(std::string_view room, std::string_view ticket);

  // The state of a room held here; a room without players leaves the directory.
  struct Held {
    std::string name;
    int players = 0;
    bool open = true;
  };
  // Writes held rooms' states and refreshes their time to live (one round trip for all of them).
  // A room whose name another process holds now is logged and left out. With no rooms it only
  // finds out whether Redis answers.
  void Put(const std::vector<Held>& rooms);
  // The first `limit` rooms of every process, the oldest first.
  std::optional<std::vector<RoomInfo>> List(std::size_t limit);

  std::uint32_t ttlMs() const { return ttlMs_; }

 private:
  using Clock = std::chrono::steady_clock;
  // Runs a script with its arguments; nothing (and the directory down) when Redis does not answer.
  redisReply* Run(std::string_view script, const std::vector<std::string>& args);
  void Down(const std::string& why);

  std::string host_, holder_;
  int port_ = 0;
  std::uint32_t ttlMs_ = 0;
  redisContext* context_ = nullptr;
  std::string downWhy_;
  std::set<std::string> lost_;  // held rooms whose names another process holds, logged once
  Clock::time_point downSince_, lastTry_;
};

}  // namespace rooms
