#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "ListCache.hpp"
#include "RequestLog.hpp"
#include "ScoreStore.hpp"

namespace httplib {
class Server;
}

namespace score {

// The HTTP side: the score, list and goal endpoints, the icon and the health check,
// each answering a clear 4xx to a bad request.
class ScoreServer {
 public:
  static constexpr std::size_t kMaxBody = 8 * 1024;
  // How much older than the store a list may be when the change was made elsewhere.
  static constexpr std::chrono::seconds kListMaxAge{1};

  ScoreServer(ScoreStore& store, int threads);
  ~ScoreServer();

  // Binds HOST and PORT (0: a free port); the port bound, or -1 when it failed.
  int Bind(const std::string& host, int port);
  // Serves until Stop(); false when serving failed.
  bool Serve();
  // Safe from any thread.
  void Stop();

 private:
  ScoreStore& store_;
  ListCache lists_{kListMaxAge};
  RequestLog log_;  // outlives the requests
  std::unique_ptr<httplib::Server> http_;
};

}  // namespace score
