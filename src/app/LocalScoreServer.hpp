#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "platform/ChildProcess.hpp"

// The score server the game starts for itself: velora-server beside the game's executable, on a
// free loopback port, with its store and its log (velora-server.log) in the data folder. Asked to
// stop when the object ends, without waiting for it: it finishes the requests in hand on its own.
class LocalScoreServer {
 public:
  // Nothing (with a log line) when it cannot be started or does not come up within 5 s.
  static std::optional<LocalScoreServer> Start(const std::filesystem::path& dataDir);
  LocalScoreServer(LocalScoreServer&&) = default;
  ~LocalScoreServer() { process_.StopWithoutWaiting(); }
  // "http://127.0.0.1:PORT"
  const std::string& address() const { return address_; }

 private:
  LocalScoreServer(platform::ChildProcess process, std::string address)
      : process_(std::move(process)), address_(std::move(address)) {}

  platform::ChildProcess process_;
  std::string address_;
};
