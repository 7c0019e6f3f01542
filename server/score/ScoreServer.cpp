/*
 * Turns HTTP requests into calls on the store and formats the results as plain text lines. Answer
 * finds the route, parses the fields and hands them to one method per kind of endpoint; each
 * checks its fields first and refuses with a reason before it touches the store. Lists go through
 * the cache lists_, which PostScore and the verifier's callback tell of changes. With mayWait
 * false, a request that would need the store gets nothing instead of an answer, while what can be
 * told from memory is answered at once.
 */
#include "ScoreServer.hpp"

#include <chrono>

#include "Goals.hpp"
#include "Icon.hpp"
#include "platform/Log.hpp"

namespace score {
namespace {

constexpr const char* kText = "text/plain; charset=utf-8";
constexpr auto kMinute = std::chrono::minutes(1);
constexpr auto kHour = std::chrono::hours(1);
// The game's version, which the verifier plays: replays of another version are not re-simulated.
constexpr std::string_view kGameVersion = VELORA_VERSION;

// The answer of every refusal here: the reason as a line of text under the given status.
HttpAnswer Refuse(int status, const std::string& reason) { return {status, kText, reason + "\n"}; }

// A reason when the form's "table" is missing or not `table`.
std::optional<std::string> CheckTable(const Fields& fields, std::string_view table) {
  std::string given;
  if (auto fault = form::One(fields, "table", given, true)) return fault;
  if (given != table) return "unknown \"table\"";
  return std::nullopt;
}

enum class Endpoint { post, world, country, race, period, rank, missions, challenge, icon, health };

struct Route {
  std::string_view path;
  std::string_view method;
  Endpoint endpoint;
};

// Paths are compared whole, so a trailing slash or another case is not found. Each path stands
// here once; were one listed twice, the loop in Answer would take the last.
constexpr Route kRoutes[] = {
    {"/PostScoreTL.php", "POST", Endpoint::post},
    {"/GetScoreTL.php", "POST", Endpoint::world},
    {"/GetScoreCountryTL.php", "POST", Endpoint::country},
    {"/GetDataMultiplayerTL.php", "POST", Endpoint::race},
    {"/GetScorePeriodTL.php", "POST", Endpoint::period},
    {"/GetRankTL.php", "POST", Endpoint::rank},
    {"/GetMissions.php", "POST", Endpoint::missions},
    {"/GetChallenge.php", "POST", Endpoint::challenge},
    {"/Others/Icons/ikon256.png", "GET", Endpoint::icon},
    {"/health", "GET", Endpoint::health},
};

}  // namespace

// The members are built in the order of the header, not of this list, and destroyed in reverse.
// http_ is last, so it goes first, while the verifier, the log and the cache its requests use
// still exist; verifier_ goes next, before the log_, lists_ and store_ that its callback and its
// lines need.
ScoreServer::ScoreServer(ScoreStore& store, const HttpLimits& http, const AbuseLimits& abuse,
                         const VerifyLimits& verify, std::chrono::seconds clockOffset)
    : store_(store),
      abuse_(abuse),
      clockOffset_(clockOffset),
      postsByAddress_(abuse.postsPerAddress, kMinute),
      postsByDevice_(abuse.postsPerDevice, kMinute),
      newPlayersByAddress_(abuse.newPlayersPerAddress, kHour),
      icon_(IconPng()),
      verifier_(
          verify,
          [this](const RunReplay& replay) {
            // Verified is true when the update ran, even if it changed no row, so the lists may be
            // told of a change that leaves them the same.
            if (store_.Verified(replay.idUser, replay.score, Now())) lists_.Changed();
          },
          log_),
      http_(
          http, [this](const HttpRequest& request, bool mayWait) { return Answer(request, mayWait); }, log_) {
}

// Nothing is returned only when mayWait is false and the answer needs the store or a list that is
// not cached. Refusals of the route, the method or the number of fields and the icon come back
// either way.
std::optional<HttpAnswer> ScoreServer::Answer(const HttpRequest& request, bool mayWait) {
  const Route* route = nullptr;
  for (const Route& candidate : kRoutes)
    if (candidate.path == request.path) route = &candidate;
  if (!route) return Refuse(404, "not found");
  // HEAD is let through where GET is; for a POST route it gets the 405 like any other method.
  if (request.method != route->method && !(request.method == "HEAD" && route->method == "GET"))
    return Refuse(405, route->method == "POST" ? "send a form POST" : "send a GET");
  if (route->endpoint == Endpoint::icon) return HttpAnswer{200, "image/png", icon_};
  if (route->endpoint == Endpoint::health) return mayWait ? std::optional(Health()) : std::nullopt;

  Fields fields;
  // The query is always read, the body only when it is declared a form; both fill the same fields.
  if (!form::Parse(request.query, fields) ||
      (request.contentType.starts_with("application/x-www-form-urlencoded") &&
       !form::Parse(request.body, fields)))
    return Refuse(400, "more than " + std::to_string(form::kMaxFields) + " fields");
  switch (route->endpoint) {
    case Endpoint::world:
      return List(Board::world, fields, mayWait);
    case Endpoint::country:
      return List(Board::country, fields, mayWait);
    case Endpoint::race:
      return List(Board::race, fields, mayWait);
    case Endpoint::period:
      return PeriodList(fields, mayWait);
    default:
      break;
  }
  // The endpoints left all go to the store, so none of them is begun when the caller may not wait.
  if (!mayWait) return std::nullopt;
  if (route->endpoint == Endpoint::post) return PostScore(request, fields);
  if (route->endpoint == Endpoint::rank) return Rank(fields);
  return Goal(route->endpoint == Endpoint::missions ? GoalKind::mission : GoalKind::challenge, fields);
}

// The checks run from cheap to costly: the address's count before any field is read, then the
// fields and their bounds, then the device's count, and only then a question to the store. The
// replay is checked before the post is stored, so a malformed or oversized one refuses the whole
// post and leaves no score behind.
std::optional<HttpAnswer> ScoreServer::PostScore(const HttpRequest& request, const Fields& fields) {
  const auto now = RateLimit::Clock::now();
  const std::string address = AddressKey(request.address);
  // Counted before the fields are checked, so posts refused further down use up the address's
  // minute too.
  if (!postsByAddress_.Take(address, now))
    return Refuse(429, "too many posts from this address: wait a minute");
  ScorePost post;
  if (auto fault = CheckTable(fields, form::kScoreTable)) return Refuse(400, *fault);
  if (auto fault = form::Post(fields, post)) return Refuse(400, *fault);
  if (post.score > abuse_.maxScore) return Refuse(400, "\"score\" is beyond what a run can reach");
  if (post.win > abuse_.maxRaceStep || post.lose > abuse_.maxRaceStep || post.fail > abuse_.maxRaceStep)
    return Refuse(400, "more races in one post than a player runs between two posts");
  // This count needs the id, so it waits until the form has been read; a post refused above does
  // not count against the device.
  if (!postsByDevice_.Take(post.idUser, now))
    return Refuse(429, "too many posts from this device: wait a minute");
  if (newPlayersByAddress_.limited()) {
    const auto known = store_.Known(post.idUser);
    if (!known) return Refuse(503, "store unavailable");
    // Take is reached only for a player the store does not hold, so known players neither use up
    // the hour's count nor are stopped by it.
    if (!*known && !newPlayersByAddress_.Take(address, now))
      return Refuse(429, "too many new players from this address: wait an hour");
  }
  RunReplay replay;
  std::string version;
  bool replayGiven = false;
  if (auto fault = form::Replay(fields, replay, version, replayGiven)) return Refuse(400, *fault);
  // The limit is on the tape and the progress together: with a maxBytes of 1000, 700 and 301 bytes
  // are refused.
  if (replayGiven && replay.tape.size() + replay.progress.size() > verifier_.limits().maxBytes)
    return Refuse(413, "the replay is larger than " + std::to_string(verifier_.limits().maxBytes) + " bytes");
  if (!store_.Post(post, Now())) return Refuse(503, "store unavailable");
  // Told after the store has the post; a list read again before that would still show the old
  // rows.
  lists_.Changed();
  if (replayGiven && verifier_.enabled()) {
    replay.address = request.address;
    // The id and the score come from the post, because the verifier's callback hands these two to
    // the store when the replay holds.
    replay.idUser = post.idUser;
    replay.score = post.score;
    const std::string line = RequestLog::Field(request.address) + " verify " +
                             RequestLog::Field(post.idUser) + " " + std::to_string(post.score) +
                             " not verified: ";
    // From here on the score is stored, so a replay that cannot be checked is only logged and the
    // client still gets "Done".
    if (version != kGameVersion)
      log_.Add(line + "a replay of version " + RequestLog::Field(version));
    else if (!verifier_.Add(std::move(replay)))
      log_.Add(line + "the queue is full");
  }
  return HttpAnswer{200, kText, "Done"};
}

std::optional<HttpAnswer> ScoreServer::List(Board board, const Fields& fields, bool mayWait) {
  int limit = form::kMaxLimit;
  std::string country;
  if (auto fault = CheckTable(fields, form::kScoreTable)) return Refuse(400, *fault);
  if (auto fault = form::Limit(fields, limit)) return Refuse(400, *fault);
  if (board == Board::country) {
    if (auto fault = form::One(fields, "country", country, true)) return Refuse(400, *fault);
    if (auto fault = form::Country(country)) return Refuse(400, *fault);
  }
  // An all-time key has start 0, and its country stays empty for the world and race boards, so
  // equal requests share one key.
  return CachedList(BoardKey{board, Period::all, 0, country}, limit, fields, mayWait);
}

std::optional<HttpAnswer> ScoreServer::PeriodList(const Fields& fields, bool mayWait) {
  int limit = form::kMaxLimit;
  BoardKey key;
  if (auto fault = CheckTable(fields, form::kScoreTable)) return Refuse(400, *fault);
  if (auto fault = form::Limit(fields, limit)) return Refuse(400, *fault);
  if (auto fault = form::ReadPeriod(fields, key.period, false)) return Refuse(400, *fault);
  // A missing country leaves "Null", which means the world here; a request that names "Null" gets
  // the same board.
  std::string country = "Null";  // the world
  if (auto fault = form::One(fields, "country", country, false)) return Refuse(400, *fault);
  if (auto fault = form::Country(country)) return Refuse(400, *fault);
  if (country != "Null") key = {Board::country, key.period, 0, country};
  // The start is part of the key, so when a new day or week begins the requests ask for a new key
  // and not for the list of the period that ended.
  key.start = PeriodStart(key.period, Now());
  return CachedList(key, limit, fields, mayWait);
}

std::optional<HttpAnswer> ScoreServer::CachedList(const BoardKey& key, int limit, const Fields& fields,
                                                  bool mayWait) {
  std::string verified;
  if (auto fault = form::One(fields, "verified", verified, false)) return Refuse(400, *fault);
  // A missing "verified" leaves the text empty and counts as "0".
  if (verified != "" && verified != "0" && verified != "1") return Refuse(400, "\"verified\" must be 0 or 1");
  const bool marked = verified == "1";
  if (!mayWait) {
    auto text = lists_.Cached(key, limit, marked);
    if (!text) return std::nullopt;
    return HttpAnswer{200, kText, std::move(*text)};
  }
  // The store is asked for kMaxLimit rows whatever this request's limit is, so what is read does
  // not depend on who asked first; the limit goes to the cache separately.
  auto text = lists_.Answer(
      key, limit, [&] { return store_.List(key, form::kMaxLimit); }, marked);
  if (!text) return Refuse(503, "store unavailable");
  return HttpAnswer{200, kText, std::move(*text)};
}

// The first line holds the player's place and value, as in "12;3400", or "0;0" for a rank of 0;
// then comes a line of place, name, avatar and value for each row around it. With kAround 4 these
// are at most nine: four above, the player and four below.
HttpAnswer ScoreServer::Rank(const Fields& fields) {
  constexpr int kAround = 4;
  std::string id, board;
  if (auto fault = CheckTable(fields, form::kScoreTable)) return Refuse(400, *fault);
  if (auto fault = form::One(fields, "idUser", id, true)) return Refuse(400, *fault);
  if (auto fault = form::Text(id, form::kMaxIdUser)) return Refuse(400, "\"idUser\": " + *fault);
  if (auto fault = form::One(fields, "board", board, true)) return Refuse(400, *fault);
  BoardKey key;
  // Any text other than world or country falls to race here, and the next line refuses it unless
  // it was "race".
  key.board = board == "world" ? Board::world : board == "country" ? Board::country : Board::race;
  if (key.board == Board::race && board != "race") return Refuse(400, "\"board\" is world, country or race");
  if (key.board == Board::country) {
    if (auto fault = form::One(fields, "country", key.country, true)) return Refuse(400, *fault);
    if (auto fault = form::Country(key.country)) return Refuse(400, *fault);
  }
  if (auto fault = form::ReadPeriod(fields, key.period, true)) return Refuse(400, *fault);
  if (key.board == Board::race && key.period != Period::all)
    return Refuse(400, "the race board has no period");
  key.start = PeriodStart(key.period, Now());
  const auto place = store_.Rank(key, id, kAround);
  if (!place) return Refuse(503, "store unavailable");
  std::string text = std::to_string(place->rank) + ";" + (place->rank ? place->value : "0") + "\n";
  for (const auto& [rank, row] : place->rows)
    text += std::to_string(rank) + ";" + row.name + ";" + row.avatar + ";" + row.value + "\n";
  return {200, kText, std::move(text)};
}

HttpAnswer ScoreServer::Goal(GoalKind kind, const Fields& fields) {
  if (auto fault =
          CheckTable(fields, kind == GoalKind::mission ? form::kMissionTable : form::kChallengeTable))
    return Refuse(400, *fault);
  const auto goals = store_.Goals(kind);
  if (!goals) return Refuse(503, "store unavailable");
  // The day changes at midnight UTC, moved by clockOffset_: with an offset of one hour it changes
  // at 23:00 UTC.
  const auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now() + clockOffset_);
  std::string text = GoalOfTheDay(*goals, kind, today);
  // An empty table of goals gives an empty answer without a log line; only goals that are there
  // but yield no text are logged.
  if (text.empty() && !goals->empty()) platform::Log("the goal of the day is not well formed");
  return {200, kText, std::move(text)};
}

// The posts, the starts of periods and the times of verification take their time from here, so one
// offset moves them together.
std::int64_t ScoreServer::Now() const {
  using namespace std::chrono;
  return duration_cast<microseconds>((system_clock::now() + clockOffset_).time_since_epoch()).count();
}

// The time told includes the wait for a free connection, since Healthy takes one from the pool
// before it asks. The verifier being off does not make the server unhealthy.
HttpAnswer ScoreServer::Health() {
  const auto start = std::chrono::steady_clock::now();
  if (!store_.Healthy()) return Refuse(503, "store unavailable");
  const auto took =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
  std::string text = "ok\nstore answers in " + std::to_string(took.count()) + " us\n";
  if (!verifier_.enabled()) return {200, kText, text + "verifier off\n"};
  const Verifier::Counts counts = verifier_.counts();
  text += "verifier " + std::to_string(counts.queued) + " queued of " +
          std::to_string(verifier_.limits().queue) + ", " + std::to_string(counts.running) + " running, " +
          std::to_string(counts.verified) + " verified, " + std::to_string(counts.failed) +
          " not verified, " + std::to_string(counts.dropped) + " dropped\n";
  return {200, kText, std::move(text)};
}

}  // namespace score
