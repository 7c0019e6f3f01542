// velora-rooms under load: ROOMS rooms of two clients, each master streaming 10 states a second to
// the other, all clients in this process. Prints the relay latency (sent to received, both here):
// of all rooms, whose clients' own waiting is in it, and of a few probe rooms on a thread of their
// own; and the CPU time the server spends per room, its own code's (user) and the kernel's (system,
// which on loopback carries the receiving side of every datagram it sends).
//   velora_rooms_bench [ROOMS=500] [SECONDS=10] [THREADS=4] [REDIS=HOST:PORT or -] [SERVER]
// REDIS gives the server a room directory there (a running redis-server). SERVER defaults to the
// velora-rooms beside the build. Build it Release for figures that mean something. Nothing is pass/fail.
#include <signal.h>
#include <sys/epoll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Percentile.hpp"
#include "RoomClient.hpp"

namespace {

using Clock = std::chrono::steady_clock;
using rooms::RoomClient;
using Kind = rooms::RoomEvent::Kind;

struct Cpu {
  double user = 0, system = 0;
};

// The server's user and system CPU time in seconds.
Cpu CpuSeconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string field;
  for (int i = 1; i <= 13 && stat >> field; ++i) {
  }
  long user = 0, system = 0;
  stat >> user >> system;
  const auto ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
  return {static_cast<double>(user) / ticks, static_cast<double>(system) / ticks};
}

struct Pair {
  RoomClient master, other;
  std::uint32_t objectId = 0;
  Clock::time_point nextSend;
};

// One thread's rooms: set up, then streamed until `end`; the latencies seen, in milliseconds.
// `end` is read only once `go` is set.
std::vector<double> RunRooms(std::vector<std::unique_ptr<Pair>>& pairs, int port, int first,
                             std::atomic<int>& ready, const Clock::time_point& end,
                             const std::atomic<bool>& go) {
  const int epoll = epoll_create1(0);
  auto watch = [&](RoomClient& client) {
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.ptr = &client;
    epoll_ctl(epoll, EPOLL_CTL_ADD, client.Socket(), &event);
  };
  // every step of the set-up waits for its answer
  auto await = [](RoomClient& client, Kind kind) {
    for (int i = 0; i < 5000; ++i)
      for (const auto& event : client.Poll(1))
        if (event.kind == kind) return event;
    std::fprintf(stderr, "set-up timed out\n");
    std::exit(1);
  };
  int n = first;
  for (auto& pair : pairs) {
    const std::string name = "Bench" + std::to_string(n++);
    pair->master.Connect("127.0.0.1", port, "v1.0", name + "a");
    pair->other.Connect("127.0.0.1", port, "v1.0", name + "b");
    await(pair->master, Kind::connected);
    await(pair->other, Kind::connected);
    pair->master.CreateRoom(name);
    await(pair->master, Kind::joined);
    pair->other.JoinRoom(name);
    await(pair->other, Kind::joined);
    pair->master.Instantiate("PreSyncServer", true);
    pair->objectId = await(pair->master, Kind::objectCreated).objectId;
    watch(pair->master);
    watch(pair->other);
  }
  ++ready;
  while (!go) {
    for (auto& pair : pairs) {
      pair->master.Poll(0);
      pair->other.Poll(0);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // spread the sends over the first 100 ms
  const auto start = Clock::now();
  for (std::size_t i = 0; i < pairs.size(); ++i)
    pairs[i]->nextSend = start + std::chrono::microseconds(100000 * i / pairs.size());
  std::vector<double> latencies;
  std::vector<std::uint8_t> state(600, 0x5A);  // about a small JPEG picture
  while (Clock::now() < end) {
    for (auto& pair : pairs)
      if (const auto now = Clock::now(); now >= pair->nextSend) {
        const auto stamp =
            std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count();
        std::memcpy(state.data(), &stamp, sizeof stamp);
        pair->master.Stream(pair->objectId, state);
        pair->master.Poll(0);  // sends it now
        pair->nextSend += std::chrono::milliseconds(100);
      }
    epoll_event ready[64];
    const int count = epoll_wait(epoll, ready, 64, 1);
    for (int i = 0; i < count; ++i)
      for (const auto& event : static_cast<RoomClient*>(ready[i].data.ptr)->Poll(0))
        if (event.kind == Kind::stream && event.bytes.size() >= sizeof(std::int64_t)) {
          std::int64_t sent = 0;
          std::memcpy(&sent, event.bytes.data(), sizeof sent);
          const auto received =
              std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
          latencies.push_back(static_cast<double>(received - sent) / 1e6);
        }
  }
  close(epoll);
  return latencies;
}

}  // namespace

int main(int argc, char** argv) {
  const int roomCount = argc > 1 ? std::atoi(argv[1]) : 500;
  const int seconds = argc > 2 ? std::atoi(argv[2]) : 10;
  const int threads = argc > 3 ? std::atoi(argv[3]) : 4;
  const std::string redis = argc > 4 && std::strcmp(argv[4], "-") != 0 ? argv[4] : "";
  const std::string server = argc > 5 ? argv[5] : VELORA_ROOMS;
  if (roomCount < 1 || seconds < 1 || threads < 1 || threads > roomCount) {
    std::fprintf(stderr, "usage: velora_rooms_bench [ROOMS] [SECONDS] [THREADS] [REDIS or -] [SERVER]\n");
    return 2;
  }

  int out[2];
  if (pipe(out) != 0) return 1;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    if (redis.empty())
      execl(server.c_str(), server.c_str(), "--listen", "127.0.0.1:0", static_cast<char*>(nullptr));
    else
      execl(server.c_str(), server.c_str(), "--listen", "127.0.0.1:0", "--redis", redis.c_str(),
            static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  std::string line;
  char c;
  while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
  const int port = std::atoi(line.c_str() + line.rfind(':') + 1);
  if (!line.starts_with("listening on ") || port == 0) {
    std::fprintf(stderr, "%s did not start\n", server.c_str());
    return 1;
  }

  // the load on `threads` threads, and a few probe rooms on a thread of their own, whose clients
  // wait for nothing but the server: their latency is the relay's
  const int probes = std::max(1, std::min(10, roomCount / 10));
  std::vector<std::vector<std::unique_ptr<Pair>>> groups(static_cast<std::size_t>(threads) + 1);
  for (int i = 0; i < roomCount; ++i)
    groups[i < probes ? groups.size() - 1 : static_cast<std::size_t>(i % threads)].push_back(
        std::make_unique<Pair>());
  std::atomic<int> ready = 0;
  std::atomic<bool> go = false;
  Clock::time_point end = Clock::time_point::max();
  std::vector<std::vector<double>> results(groups.size());
  std::vector<std::thread> workers;
  int first = 0;
  for (std::size_t t = 0; t < groups.size(); ++t) {
    auto& group = groups[static_cast<std::size_t>(t)];
    workers.emplace_back([&, t, first] { results[t] = RunRooms(group, port, first, ready, end, go); });
    first += static_cast<int>(group.size());
  }
  while (ready < static_cast<int>(groups.size())) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  const Cpu cpuBefore = CpuSeconds(pid);
  end = Clock::now() + std::chrono::seconds(seconds);
  go = true;
  for (auto& worker : workers) worker.join();
  const Cpu cpuAfter = CpuSeconds(pid);
  const double user = cpuAfter.user - cpuBefore.user, system = cpuAfter.system - cpuBefore.system;

  std::vector<double> latencies;
  for (const auto& result : results) latencies.insert(latencies.end(), result.begin(), result.end());
  const double expected = 10.0 * roomCount * seconds;
  std::printf(
      "rooms %d, %d s, %d client threads%s: %zu states relayed (%.1f %% of those sent at 10 a second)\n",
      roomCount, seconds, threads, redis.empty() ? "" : ", a room directory in Redis", latencies.size(),
      100.0 * static_cast<double>(latencies.size()) / expected);
  std::printf(
      "relay latency ms, all rooms (their clients' own queueing in it): p50 %.3f  p99 %.3f  max %.3f\n",
      Percentile(latencies, 0.5), Percentile(latencies, 0.99), Percentile(latencies, 1.0));
  const auto& probed = results.back();
  std::printf(
      "relay latency ms, %d probe rooms on a thread of their own (%zu states): p50 %.3f  p99 %.3f  max "
      "%.3f\n",
      probes, probed.size(), Percentile(probed, 0.5), Percentile(probed, 0.99), Percentile(probed, 1.0));
  std::printf("server CPU: %.1f %% of one core, %.0f us per room each second (user %.0f, system %.0f)\n",
              100.0 * (user + system) / seconds, 1e6 * (user + system) / seconds / roomCount,
              1e6 * user / seconds / roomCount, 1e6 * system / seconds / roomCount);
  groups.clear();
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  return 0;
}
