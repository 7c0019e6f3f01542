#pragma once
// velora-rooms: the lobby, the rooms of at most two players, remote calls and object streams.
// One thread serves every connection; a room lives as long as a player is in it.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "Protocol.hpp"
#include "RoomDirectory.hpp"

struct _ENetHost;    // NOLINT(bugprone-reserved-identifier): ENet's own name
struct _ENetPeer;    // NOLINT(bugprone-reserved-identifier): ENet's own name
struct _ENetPacket;  // NOLINT(bugprone-reserved-identifier): ENet's own name

namespace rooms {

struct RoomSettings {
  std::string gameVersion = "v1.0";    // the version a hello must carry
  std::size_t maxClients = 4095;       // connections at once (ENet's most)
  std::size_t maxMessageBytes = 4096;  // a bigger message drops its sender
  double messagesPerSecond = 60;       // a client's sustained rate; twice as many may come in a burst
  double bytesPerSecond = 64 * 1024;   // the same for bytes
  std::uint32_t timeoutMs = 2000;      // an unanswered connection is given up after this
  std::uint32_t helloMs = 5000;        // a connection without hello is dropped after this
  std::size_t listedRooms = 100;       // rooms in one room list
  std::size_t objectsPerRoom = 16;     // networked objects one room may hold
  // The room directory shared with other processes (a Redis server); no host: this process alone.
  std::string directoryHost;
  int directoryPort = 6379;
  std::uint32_t directoryTtlMs = 3000;  // a room of a process that stopped refreshing leaves after this
  // The address other processes send clients to for this process's rooms; no host: the listen
  // address, no port: the port bound.
  std::string publicHost;
  int publicPort = 0;
};

class RoomServer {
 public:
  explicit RoomServer(RoomSettings settings);
  ~RoomServer();
  RoomServer(const RoomServer&) = delete;
  RoomServer& operator=(const RoomServer&) = delete;

  // Binds the UDP port (0: a free one) and opens the room directory when there is one; the port
  // bound, or -1 (a wildcard listen address with a directory needs a public host).
  int Bind(const std::string& host, int port);
  // Serves until Stop(), then disconnects every client.
  void Serve();
  // Safe from any thread or a signal handler.
  void Stop() { stop_ = true; }

 private:
  using Clock = std::chrono::steady_clock;
  struct Player {
    _ENetPeer* peer = nullptr;
    std::uint32_t id = 0;
    std::string name;
    bool greeted = false;
    std::uint32_t room = 0;  // 0: in the lobby
    Clock::time_point connected, refilled;
    double messageTokens = 0, byteTokens = 0;
  };
  struct NetObject {
    std::uint32_t id = 0, owner = 0;
    bool roomObject = false;
    std::string templateName;
  };
  struct Room {
    std::uint32_t id = 0;
    std::string name;
    std::vector<std::uint32_t> players;  // in the order they came; the master is one of them
    std::uint32_t master = 0;
    bool open = true;
    std::vector<NetObject> objects;
  };

  void OnConnect(_ENetPeer* peer);
  void OnReceive(Player& player, const _ENetPacket& packet);
  void OnDisconnect(_ENetPeer* peer);
  bool WithinRate(Player& player, std::size_t bytes);
  void Drop(Player& player, DropReason reason, const std::string& why);
  void DropSilentConnections();

  // One handler per client message; false when the message does not parse.
  bool Hello(Player& player, Reader& in);
  void ListRooms(Player& player);
  void CreateRoom(Player& player, const std::string& name);
  void JoinRoom(Player& player, const std::string& name);
  void JoinRandom(Player& player);
  void CloseRoom(Player& player);
  void Kick(Player& player, std::uint32_t target);
  bool Call(Player& player, Reader& in);
  bool Instantiate(Player& player, Reader& in);
  bool Stream(Player& player, Reader& in);
  bool JoinHeld(Player& player, Reader& in);
  void Health(Player& player);

  // Where the directory sends a join: into a room here, to the process holding it, or refused.
  void Follow(Player& player, ClientMessage request, const RoomDirectory::Answer& claimed);
  // Whether the directory lets a player into a room held here (true without a directory or when it is down).
  bool Seat(const Room& room, std::string_view ticket);
  // Tells the directory a room's players and state (no players: the room is gone).
  void Publish(const Room& room);
  // Refreshes the next slice of the rooms' entries, and lists them anew when the directory came back.
  void RefreshDirectory();
  std::string NewTicket();
  // Why a room held here refuses a newcomer, or nothing.
  static const char* Refusal(const Room& room);

  void Enter(Player& player, Room& room, bool created);
  void LeaveRoom(Player& player, LeaveReason reason);
  void UpdateJoinable(const Room& room);
  Room* MasterRoom(Player& player, ClientMessage request);

  void Send(const Player& player, const Writer& message, std::uint8_t channel = kReliableChannel);
  void SendToRoom(const Room& room, const Writer& message, std::uint32_t except = 0,
                  std::uint8_t channel = kReliableChannel);
  void Fail(const Player& player, ClientMessage request, std::string_view reason);

  RoomSettings settings_;
  _ENetHost* host_ = nullptr;
  std::atomic<bool> stop_ = false;
  std::uint32_t nextId_ = 1;
  std::unordered_map<std::uint32_t, Player> players_;
  std::map<std::uint32_t, Room> rooms_;  // by id, the oldest first
  std::unordered_map<std::string, std::uint32_t> roomNames_;
  std::set<std::uint32_t> joinable_;  // open rooms with room for one more, the oldest first
  std::unique_ptr<RoomDirectory> directory_;
  std::uint32_t refreshNext_ = 0;  // the room a refresh under way goes on from; 0: none under way
  std::string publicAddress_;
  std::mt19937_64 tickets_{std::random_device{}()};
};

}  // namespace rooms
