#pragma once
// velora-rooms processes on loopback ports, a Redis server for their shared room directory, and
// ENet clients served together.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "RoomClient.hpp"
#include "ServiceFixture.hpp"

// velora-rooms serving on a free loopback port until the test ends or kills it.
class RoomsProcess {
 public:
  explicit RoomsProcess(std::vector<std::string> extra) {
    std::vector<std::string> argv = {VELORA_ROOMS, "--listen", "127.0.0.1:0"};
    argv.insert(argv.end(), extra.begin(), extra.end());
    int outFd = -1;
    pid_ = Spawn(argv, (logs_.path / "stderr").string(), outFd);
    std::string line;
    char c;
    while (read(outFd, &c, 1) == 1 && c != '\n') line += c;
    close(outFd);
    const auto colon = line.rfind(':');
    if (line.starts_with("listening on ") && colon != std::string::npos)
      port_ = std::atoi(line.c_str() + colon + 1);
  }
  ~RoomsProcess() {
    if (pid_ > 0) Kill(SIGTERM);
  }
  RoomsProcess(const RoomsProcess&) = delete;
  RoomsProcess& operator=(const RoomsProcess&) = delete;

  int port() const { return port_; }
  // True while the process runs.
  bool running() const { return pid_ > 0 && kill(pid_, 0) == 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }
  std::string log() const { return ReadFile(logs_.path / "stderr"); }
  // Ends the process with `signal` (SIGKILL: it dies as a crash would, saying nothing to anybody).
  void Kill(int signal) {
    kill(pid_, signal);
    ExitCode(pid_);
    pid_ = -1;
  }

 private:
  TempDir logs_;
  pid_t pid_ = -1;
  int port_ = 0;
};

// velora-rooms run to its end with `arguments`: its exit code and its stdout.
inline std::pair<int, std::string> RunRooms(std::vector<std::string> arguments) {
  const TempDir logs;
  arguments.insert(arguments.begin(), VELORA_ROOMS);
  int outFd = -1;
  const pid_t pid = Spawn(arguments, (logs.path / "stderr").string(), outFd);
  std::string out;
  char buffer[512];
  for (ssize_t n; (n = read(outFd, buffer, sizeof buffer)) > 0;)
    out.append(buffer, static_cast<std::size_t>(n));
  close(outFd);
  return {ExitCode(pid), out};
}

// Debian's redis-server on a free loopback port, keeping nothing on disk, until the test ends.
class RedisProcess {
 public:
  static constexpr const char* kServer = "/usr/bin/redis-server";

  RedisProcess() {
    if (!std::filesystem::exists(kServer)) {
      skipReason_ = "redis-server is not installed (scripts/install-deps installs it)";
      return;
    }
    // a port found free may be taken before Redis binds it: then try another
    for (int attempt = 0; attempt < 5 && !Start(FreeLoopbackPort()); ++attempt) {
    }
    if (!pid_) skipReason_ = "redis-server did not start: " + ReadFile(dir_.path / "log");
  }
  ~RedisProcess() { Stop(); }
  RedisProcess(const RedisProcess&) = delete;
  RedisProcess& operator=(const RedisProcess&) = delete;

  // Empty when the server runs; otherwise why it cannot.
  const std::string& skipReason() const { return skipReason_; }
  std::string address() const { return "127.0.0.1:" + std::to_string(port_); }
  // Starts it on `port`, and waits until it answers; false when it did not come up.
  bool Start(int port) {
    int outFd = -1;
    pid_ =
        Spawn({kServer, "--port", std::to_string(port), "--bind", "127.0.0.1", "--save", "", "--appendonly",
               "no", "--dir", dir_.path.string(), "--logfile", (dir_.path / "log").string()},
              (dir_.path / "stderr").string(), outFd);
    close(outFd);
    for (int i = 0; i < 100; ++i) {
      RawConnection connection(port);
      if (connection.connected() && connection.Send("PING\r\n") &&
          connection.Read("\r\n", 500) == "+PONG\r\n") {
        port_ = port;
        return true;
      }
      if (waitpid(pid_, nullptr, WNOHANG) != 0) break;  // it exited: the port was taken
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    Stop();
    return false;
  }
  // Kills it (it keeps nothing, so a new one starts empty).
  void Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    ExitCode(pid_);
    pid_ = 0;
  }
  int port() const { return port_; }

 private:
  TempDir dir_;
  pid_t pid_ = 0;
  int port_ = 0;
  std::string skipReason_;
};

// Clients served together (an unserved ENet client stops answering and is given up), with the
// events each has not yet taken.
class RoomClientsTest : public testing::Test {
 protected:
  using Kind = rooms::RoomEvent::Kind;
  using Clock = std::chrono::steady_clock;
  struct Client {
    rooms::RoomClient room;
    std::deque<rooms::RoomEvent> events;
    bool served = true;
  };

  // A client that connected to the process on `port` and is in the lobby.
  Client& Connect(int port, const std::string& name) {
    Client& client = Start(port, name, "v1.0");
    EXPECT_TRUE(Next(client, Kind::connected)) << name << " did not connect to port " << port;
    return client;
  }
  Client& Start(int port, const std::string& name, const std::string& version) {
    auto& client = *clients_.emplace_back(std::make_unique<Client>());
    EXPECT_TRUE(client.room.Connect("127.0.0.1", port, version, name));
    return client;
  }

  void Serve() {
    for (auto& client : clients_)
      if (client->served)
        for (auto& event : client->room.Poll(0)) client->events.push_back(std::move(event));
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }

  // The client's first waiting event of `kind` (earlier events of other kinds stay), within `wait`.
  std::optional<rooms::RoomEvent> Next(Client& client, Kind kind,
                                       std::chrono::milliseconds wait = std::chrono::milliseconds(3000)) {
    return NextOf(client, {kind}, wait);
  }
  // Serves everybody for a while and says whether `client` got an event of `kind`.
  bool Got(Client& client, Kind kind) {
    return Next(client, kind, std::chrono::milliseconds(300)).has_value();
  }

  // The client's first waiting event of one of `kinds`, within `wait`.
  std::optional<rooms::RoomEvent> NextOf(Client& client, std::initializer_list<Kind> kinds,
                                         std::chrono::milliseconds wait = std::chrono::milliseconds(3000)) {
    const auto end = Clock::now() + wait;
    do {
      Serve();
      for (auto event = client.events.begin(); event != client.events.end(); ++event)
        if (std::find(kinds.begin(), kinds.end(), event->kind) != kinds.end()) {
          auto taken = std::move(*event);
          client.events.erase(event);
          return taken;
        }
    } while (Clock::now() < end);
    return std::nullopt;
  }

  std::vector<std::unique_ptr<Client>> clients_;
};
