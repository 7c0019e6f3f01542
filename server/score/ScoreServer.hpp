#pragma once
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "Form.hpp"
#include "HttpServer.hpp"
#include "ListCache.hpp"
#include "RateLimit.hpp"
#include "RequestLog.hpp"
#include "ScoreStore.hpp"
#include "Verifier.hpp"

namespace score {

// What one client may post, against floods of posts and of new players and against numbers no run
// reaches. A count of 0 lifts its limit.
struct AbuseLimits {
  int postsPerAddress = 60;            // a minute
  int postsPerDevice = 10;             // a minute
  int newPlayersPerAddress = 30;       // an hour
  std::int64_t maxScore = 20'000'000;  // of the score table (data/server/limits.json)
  std::int64_t maxRaceStep = 100;      // wins, losses and failures each, in one post
};

// The HTTP side: the score, list and goal endpoints, the icon and the health check,
// each answering a clear 4xx to a bad request.
class ScoreServer {
 public:
  // How much older than the store a list may be when the change was made elsewhere.
  static constexpr std::chrono::seconds kListMaxAge{1};

  // `clockOffset` is added to the system clock wherever the server takes the time (a test's posts on
  // another day).
  ScoreServer(ScoreStore& store, const HttpLimits& http, const AbuseLimits& abuse, const VerifyLimits& verify,
              std::chrono::seconds clockOffset = {});

  // Binds HOST and PORT (0: a free port); the port bound, or nothing with the reason in `error`.
  std::optional<int> Bind(const std::string& host, int port, std::string& error) {
    return http_.Bind(host, port, error);
  }
  // Serves until Stop() has finished.
  void Serve() { http_.Serve(); }
  // Safe from any thread.
  void Stop() { http_.Stop(); }

 private:
  std::optional<HttpAnswer> Answer(const HttpRequest& request, bool mayWait);
  std::optional<HttpAnswer> PostScore(const HttpRequest& request, const Fields& fields);
  std::optional<HttpAnswer> List(Board board, const Fields& fields, bool mayWait);
  std::optional<HttpAnswer> PeriodList(const Fields& fields, bool mayWait);
  // `fields` may ask for the rows marked verified or not ("verified").
  std::optional<HttpAnswer> CachedList(const BoardKey& key, int limit, const Fields& fields, bool mayWait);
  HttpAnswer Rank(const Fields& fields);
  // Microseconds since 1970-01-01 UTC.
  std::int64_t Now() const;
  HttpAnswer Goal(GoalKind kind, const Fields& fields);
  HttpAnswer Health();

  ScoreStore& store_;
  const AbuseLimits abuse_;
  const std::chrono::seconds clockOffset_;
  ListCache lists_{kListMaxAge};
  RateLimit postsByAddress_;
  RateLimit postsByDevice_;
  RateLimit newPlayersByAddress_;
  const std::string icon_;
  RequestLog log_;  // outlives the requests and the re-simulations
  Verifier verifier_;
  HttpServer http_;
};

}  // namespace score
