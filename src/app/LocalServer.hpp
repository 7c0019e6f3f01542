#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/ChildProcess.hpp"

// A server the game starts for itself: a program beside the game's executable (velora-server,
// velora-rooms) on a free loopback port, its log (PROGRAM.log) in the data folder. Asked to stop
// when the object ends, without waiting for it: it finishes what it has in hand on its own.
class LocalServer {
 public:
  // `arguments` follow "--listen 127.0.0.1:0". Nothing (with a log line) when it cannot be
  // started or does not come up within 5 s.
  static std::optional<LocalServer> Start(const std::filesystem::path& dataDir, const std::string& program,
                                          const std::vector<std::string>& arguments);
  // The score server with its store in the data folder.
  static std::optional<LocalServer> StartScoreServer(const std::filesystem::path& dataDir);
  LocalServer(LocalServer&&) = default;
  ~LocalServer() { process_.StopWithoutWaiting(); }
  // "127.0.0.1:PORT"
  const std::string& address() const { return address_; }

 private:
  LocalServer(platform::ChildProcess process, std::string address)
      : process_(std::move(process)), address_(std::move(address)) {}

  platform::ChildProcess process_;
  std::string address_;
};
