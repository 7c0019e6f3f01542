#pragma once
#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "RequestLog.hpp"

namespace score {

// A posted score with the replay of the session that reached it, as the game recorded it.
struct RunReplay {
  std::string address;  // of the client that posted it, for the log
  std::string idUser;
  std::int64_t score = 0;  // what the re-simulated session must reach
  std::uint32_t seed = 1;
  bool autoplay = false;
  std::string tape;      // the session's input, web answers and frame lengths (the game's replay file)
  std::string progress;  // the saved progress the session started from
};

// Where and how far re-simulations may go.
struct VerifyLimits {
  std::filesystem::path game;       // the game's executable; empty: replays are not re-simulated
  std::filesystem::path sandboxes;  // each re-simulation gets a fresh folder in here
  int workers = 1;                  // re-simulations at once, each a process of its own
  std::size_t queue = 32;           // replays waiting for a worker; a replay beyond them is dropped
  std::size_t maxBytes = 2u << 20;  // of a replay's tape and progress together
  std::chrono::seconds cpu{10};     // processor time of one re-simulation
  std::chrono::seconds wall{30};    // and its time on the clock
};

// Re-simulates posted runs in worker processes: the game itself, run headless on the replay in a
// folder of its own, under a processor-time and a wall-time cap. A client's replay reaches it only as
// the content of files the server names; nothing of it becomes a path, an option or a program.
class Verifier {
 public:
  // Called on a worker for each replay whose re-simulation reached the posted score.
  using Reproduced = std::function<void(const RunReplay& replay)>;

  Verifier(const VerifyLimits& limits, Reproduced reproduced, RequestLog& log);
  // Drops the queue and kills the re-simulations under way.
  ~Verifier();
  Verifier(const Verifier&) = delete;
  Verifier& operator=(const Verifier&) = delete;

  bool enabled() const { return !limits_.game.empty(); }
  const VerifyLimits& limits() const { return limits_; }
  // Queues a replay; false when the queue is full or re-simulation is off.
  bool Add(RunReplay replay);

  struct Counts {
    std::size_t queued = 0, running = 0;
    std::uint64_t verified = 0, failed = 0, dropped = 0;
  };
  Counts counts() const;

  // The best score the replayed session reaches; nothing, with the reason in `why`, when it did not
  // replay to its end within the caps.
  std::optional<std::int64_t> Resimulate(const RunReplay& replay, std::string& why);

 private:
  void Work();
  // The game run on the files in `folder`; its stdout, or nothing with the reason in `why`.
  std::optional<std::string> Run(const std::filesystem::path& folder, const RunReplay& replay,
                                 std::string& why);

  const VerifyLimits limits_;
  const Reproduced reproduced_;
  RequestLog& log_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<RunReplay> queue_;
  std::set<pid_t> running_;  // process groups of the re-simulations under way
  Counts counts_;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace score
