/*
 * Turns form POSTs into store calls and plain text answers. The constructor sets the limits and
 * registers the routes; the handlers then run on the pool's threads, check the form first, and
 * answer 400 for a bad form or 503 when the store fails. A stored post marks the cached lists as
 * changed, and list requests go through that cache to the store. Bind must succeed before Serve,
 * which blocks until Stop is called from another thread.
 */
#include "ScoreServer.hpp"

#include <httplib.h>

#include <chrono>

#include "Form.hpp"
#include "Goals.hpp"
#include "Icon.hpp"
#include "platform/Log.hpp"

namespace score {
namespace {

constexpr const char* kText = "text/plain; charset=utf-8";

void Refuse(httplib::Response& res, int status, const std::string& reason) {
  res.status = status;
  res.set_content(reason + "\n", kText);
}

// A reason when the form's "table" is missing or not `table`.
std::optional<std::string> CheckTable(const httplib::Request& req, std::string_view table) {
  std::string given;
  if (auto fault = form::One(req.params, "table", given, true)) return fault;
  if (given != table) return "unknown \"table\"";
  return std::nullopt;
}

// Microseconds since the epoch by the wall clock. The store keeps this as the time a score was
// reached, so its unit must stay the same for stored rows to compare.
std::int64_t Now() {
  using namespace std::chrono;
  return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

ScoreServer::ScoreServer(ScoreStore& store, int threads) : store_(store), http_(std::make_unique<httplib::Server>()) {
  httplib::Server& http = *http_;
  // The server takes ownership of the pool. A connection holds a pool thread while it is kept
  // alive, so the short keep-alive timeout below frees threads from idle clients.
  http.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
  http.set_payload_max_length(kMaxBody);
  http.set_keep_alive_max_count(10000);
  http.set_keep_alive_timeout(2);
  http.set_tcp_nodelay(true);
  http.set_logger([this](const httplib::Request& req, const httplib::Response& res) {
    // the path without its query and nothing of the body: the device id and names stay out of the log
    log_.Add(req.remote_addr + " " + req.method + " " + req.path + " " + std::to_string(res.status) + " " +
             std::to_string(req.body.size()) + " " + std::to_string(res.body.size()));
  });
  // This also runs for refusals made by the handlers, so a body already set is kept; otherwise the
  // reason given by Refuse would be overwritten.
  http.set_error_handler([](const httplib::Request&, httplib::Response& res) {
    if (!res.body.empty()) return;
    res.set_content(res.status == 404   ? "not found\n"
                    : res.status == 413 ? "body too large\n"
                                        : "bad request\n",
                    kText);
  });
  // The exception's own text is left out of both the log and the answer.
  http.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
    platform::Log("request failed inside the server");
    Refuse(res, 503, "unavailable");
  });

  http.Post("/PostScoreTL.php", [this](const httplib::Request& req, httplib::Response& res) {
    ScorePost post;
    if (auto fault = CheckTable(req, form::kScoreTable)) return Refuse(res, 400, *fault);
    if (auto fault = form::Post(req.params, post)) return Refuse(res, 400, *fault);
    if (!store_.Post(post, Now())) return Refuse(res, 503, "store unavailable");
    // Told only after the store has the post: told earlier, a list read in between could be kept
    // with the old ranks.
    lists_.Changed();
    res.set_content("Done", kText);
  });

  // Builds the handler for one board. The board is captured by value because the parameter is gone
  // once the factory returns.
  const auto list = [this](Board board) {
    return [this, board](const httplib::Request& req, httplib::Response& res) {
      int limit = form::kMaxLimit;
      std::string country;
      if (auto fault = CheckTable(req, form::kScoreTable)) return Refuse(res, 400, *fault);
      if (auto fault = form::Limit(req.params, limit)) return Refuse(res, 400, *fault);
      if (board == Board::country) {
        if (auto fault = form::One(req.params, "country", country, true)) return Refuse(res, 400, *fault);
        if (auto fault = form::Country(country)) return Refuse(res, 400, *fault);
      }
      // The store is asked for kMaxLimit rows whatever the request's limit, so what is read does
      // not depend on who asked first. The country stays empty for the world and race boards.
      const auto text = lists_.Answer(board, country, limit, [&] { return store_.List(board, country, form::kMaxLimit); });
      if (!text) return Refuse(res, 503, "store unavailable");
      res.set_content(*text, kText);
    };
  };
  http.Post("/GetScoreTL.php", list(Board::world));
  http.Post("/GetScoreCountryTL.php", list(Board::country));
  http.Post("/GetDataMultiplayerTL.php", list(Board::race));

  const auto goal = [this](GoalKind kind, std::string_view table) {
    return [this, kind, table](const httplib::Request& req, httplib::Response& res) {
      if (auto fault = CheckTable(req, table)) return Refuse(res, 400, *fault);
      const auto goals = store_.Goals(kind);
      if (!goals) return Refuse(res, 503, "store unavailable");
      // The day is counted in UTC, so the goal changes at midnight UTC for players everywhere.
      const auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
      const std::string text = GoalOfTheDay(*goals, kind, today);
      // An empty text is normal when no goals are stored; with goals present it is logged. Both
      // cases still answer 200 with an empty body.
      if (text.empty() && !goals->empty()) platform::Log("the goal of the day is not well formed");
      res.set_content(text, kText);
    };
  };
  http.Post("/GetMissions.php", goal(GoalKind::mission, form::kMissionTable));
  http.Post("/GetChallenge.php", goal(GoalKind::challenge, form::kChallengeTable));

  // Without these routes a GET on a POST path would answer 404, as if the endpoint did not exist.
  for (const char* path : {"/PostScoreTL.php", "/GetScoreTL.php", "/GetScoreCountryTL.php",
                           "/GetDataMultiplayerTL.php", "/GetMissions.php", "/GetChallenge.php"})
    http.Get(path, [](const httplib::Request&, httplib::Response& res) { Refuse(res, 405, "send a form POST"); });

  http.Get("/Others/Icons/ikon256.png", [icon = IconPng()](const httplib::Request&, httplib::Response& res) {
    res.set_content(icon, "image/png");
  });
  http.Get("/health", [this](const httplib::Request&, httplib::Response& res) {
    if (!store_.Healthy()) return Refuse(res, 503, "store unavailable");
    res.set_content("ok\n", kText);
  });
}

// Defined here because the header only declares httplib::Server, and unique_ptr needs the complete
// type to delete it.
ScoreServer::~ScoreServer() = default;

int ScoreServer::Bind(const std::string& host, int port) {
  if (port == 0) return http_->bind_to_any_port(host);
  return http_->bind_to_port(host, port) ? port : -1;
}

bool ScoreServer::Serve() { return http_->listen_after_bind(); }

void ScoreServer::Stop() { http_->stop(); }

}  // namespace score
