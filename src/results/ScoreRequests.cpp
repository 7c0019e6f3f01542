/*
 * Builds form posts for the score server, waits for them without blocking the game, and turns the
 * answers into lines and places. A score post goes through SendScore, a wait and TakeAnswer, with
 * the race counters it carried kept in the Post in between; PostScore waits as a routine,
 * PostScoreAndWait by sleeping. GetList and GetRank fill in a form and hand it to Fetch, which
 * reports through the callback. One owner's posts share posting_ and statusPost, while fetches
 * touch neither.
 */
#include "results/ScoreRequests.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <thread>

#include "core/Modules.hpp"
#include "core/SaveLoadData.hpp"
#include "platform/Device.hpp"
#include "platform/web/WebRequest.hpp"

namespace {

// One wait of a request's polling: a step of requestTime while less than maxTime has passed,
// then until the request ends (it has a timeout of its own).
platform::detail::WaitAwaiter NextPoll(const platform::WebRequest& request, float& waited) {
  // `waited` adds up the nominal steps, not measured time: with a step of 0.5 and a limit of 1,
  // two timed waits are followed by one open wait. The lambda holds the request by reference, so
  // the caller must keep it alive until the wait ends.
  if (waited >= Modules::maxTime) return platform::WaitUntil([&request] { return request.isDone(); });
  waited += Modules::requestTime;
  return platform::WaitForSeconds(Modules::requestTime);
}

// A form POST to a path of the score server; none without a server.
std::optional<platform::WebRequest> Send(const std::string& path, const platform::WebForm& form) {
  if (Modules::linkServer.empty()) return std::nullopt;
  return platform::WebRequest::Post(Modules::linkServer + "/" + path, form);
}

}  // namespace

std::string ScoreRequests::Country() {
  const std::string code = SaveLoadData::LoadData("CodeCountry", true);
  return code.empty() ? "Null" : code;
}

std::optional<ScoreRequests::Post> ScoreRequests::SendScore(std::optional<std::int64_t> run) {
  const std::string id = platform::Device::UniqueIdentifier();
  // A device without an identifier counts as having nothing to post, so statusPost becomes true
  // here, unlike the case without a server below, which leaves it false.
  if (id == "Null") {
    statusPost = true;
    return std::nullopt;
  }
  // The counters are copied once, and both the form and the later subtraction use this copy, so
  // the two agree even if a race ends while the post is under way.
  Post post{std::nullopt, Modules::winNow, Modules::loseNow, Modules::failNow};
  const std::string avatar = Modules::fbLinkAvatar.empty() ? "Null" : Modules::fbLinkAvatar;
  const std::int64_t best = std::llround(Modules::totalScore);
  platform::WebForm form = {{"table", "useTramLine"},           {"idUser", id},
                            {"name", Modules::fbName},          {"avatar", avatar},
                            {"score", std::to_string(best)},    {"country", Country()},
                            {"win", std::to_string(post.win)},  {"lose", std::to_string(post.lose)},
                            {"fail", std::to_string(post.fail)}};
  // a run is never above the best it may have raised
  if (run) form.emplace_back("run", std::to_string(std::clamp<std::int64_t>(*run, 0, best)));
  // a new best score goes with the session that reached it, for the server to verify
  if (std::optional<Replay> replay = sessionReplay ? sessionReplay() : std::nullopt) {
    form.emplace_back("replay", std::move(replay->tape));
    form.emplace_back("progress", std::move(replay->progress));
    form.emplace_back("version", VELORA_VERSION);
    form.emplace_back("seed", std::to_string(replay->seed));
    form.emplace_back("autoplay", replay->autoplay ? "1" : "0");
  }
  post.request = Send(Modules::linkPost, form);
  if (!post.request) {
    statusPost = false;
    return std::nullopt;
  }
  return post;
}

// Needs a post whose request exists and has finished. Subtracting instead of zeroing keeps newer
// results: if winNow was 2 when sent and is 3 now, 1 remains for the next post. On any other
// answer the counters stay whole and go out again with a later post.
void ScoreRequests::TakeAnswer(const Post& post) {
  statusPost = post.request->error().empty() && post.request->text() == "Done";
  if (!statusPost) return;
  ++postsDone;
  Modules::winNow = std::max(0, Modules::winNow - post.win);
  Modules::loseNow = std::max(0, Modules::loseNow - post.lose);
  Modules::failNow = std::max(0, Modules::failNow - post.fail);
  // the counters are kept across launches: what the server has taken is not sent again
  Modules::SaveRaceResults();
}

// There is no wait between the posting_ test and setting it, so a second routine of this owner
// can't slip in between. The flag is set only after SendScore returned a post, so the early exits
// leave it clear.
platform::Routine ScoreRequests::PostScore(std::optional<std::int64_t> run) {
  if (posting_) co_return;
  std::optional<Post> post = SendScore(run);
  if (!post) co_return;
  posting_ = true;
  float waited = 0;
  while (!post->request->isDone()) co_await NextPoll(*post->request, waited);
  posting_ = false;
  TakeAnswer(*post);
}

// Holds the calling thread, so no routine gets a turn meanwhile and posting_ need not be set. It
// checks about every 5 ms. On a timeout the counters are not reduced, because no answer was read.
bool ScoreRequests::PostScoreAndWait(std::chrono::milliseconds wait) {
  if (posting_) return false;
  std::optional<Post> post = SendScore(std::nullopt);
  if (!post) return false;
  const auto end = std::chrono::steady_clock::now() + wait;
  while (!post->request->isDone() && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  if (!post->request->isDone()) return false;  // dropped with the request; the next launch posts again
  TakeAnswer(*post);
  return statusPost;
}

namespace {

// The period as the score server names it; none for all time, which the first requests meant.
const char* PeriodName(ScoreRequests::Board board, ScoreRequests::Period period) {
  // The race board ignores the period, so asking it for the week sends the same request as for all
  // time.
  if (board == ScoreRequests::Board::race) return nullptr;
  switch (period) {
    case ScoreRequests::Period::week:
      return "week";
    case ScoreRequests::Period::day:
      return "day";
    default:
      return nullptr;
  }
}

}  // namespace

platform::Routine ScoreRequests::GetList(Board board, Period period,
                                         std::function<void(std::optional<std::string>)> done) {
  platform::WebForm form = {{"table", "useTramLine"}, {"limit", "30"}};
  const char* periodName = PeriodName(board, period);
  if (periodName) form.emplace_back("period", periodName);
  if (board == Board::country) form.emplace_back("country", Country());
  // A period name outweighs the board: country with week goes to linkGetPeriod, told apart from
  // world by the country field, while country with all time goes to linkGetCountry. Race never
  // gets a name, so it ends at linkGetDataMultiplayer.
  const std::string& path = periodName                ? Modules::linkGetPeriod
                            : board == Board::world   ? Modules::linkGet
                            : board == Board::country ? Modules::linkGetCountry
                                                      : Modules::linkGetDataMultiplayer;
  return Fetch(path, std::move(form), std::move(done));
}

platform::Routine ScoreRequests::GetRank(Board board, Period period,
                                         std::function<void(std::optional<Place>)> done) {
  platform::WebForm form = {{"table", "useTramLine"},
                            {"idUser", platform::Device::UniqueIdentifier()},
                            {"board", board == Board::world     ? "world"
                                      : board == Board::country ? "country"
                                                                : "race"}};
  if (board == Board::country) form.emplace_back("country", Country());
  if (const char* periodName = PeriodName(board, period)) form.emplace_back("period", periodName);
  // A failed request and an answer that ParsePlace rejects reach `done` alike, as nothing.
  return Fetch(Modules::linkGetRank, std::move(form),
               [done = std::move(done)](std::optional<std::string> answer) {
                 done(answer ? ParsePlace(*answer) : std::nullopt);
               });
}

// Path, form and callback are taken by value because the routine outlives the call that started
// it, and references to the caller's locals would dangle across the waits. `done` is called once
// on each path that runs to the end, also when there is no server.
platform::Routine ScoreRequests::Fetch(std::string path, platform::WebForm form,
                                       std::function<void(std::optional<std::string>)> done) {
  std::optional<platform::WebRequest> request = Send(path, form);
  if (!request) {
    done(std::nullopt);
    co_return;
  }
  float waited = 0;
  while (!request->isDone()) co_await NextPoll(*request, waited);
  if (request->error().empty() && request->statusCode() == 200)
    done(request->text());
  else
    done(std::nullopt);
}

namespace {

// The lines of an answer, each split at ";" (a trailing CR dropped, empty lines left out).
std::vector<std::vector<std::string>> Split(const std::string& answer) {
  // Empty fields are kept so positions hold: "3;Ann;;120" gives four fields, the third empty.
  // There is no escaping, so a ";" inside a name would shift the fields after it. A last line
  // without a newline counts too.
  std::vector<std::vector<std::string>> lines;
  std::size_t from = 0;
  while (from < answer.size()) {
    std::size_t end = answer.find('\n', from);
    if (end == std::string::npos) end = answer.size();
    std::string line = answer.substr(from, end - from);
    from = end + 1;
    if (line.ends_with('\r')) line.pop_back();
    if (line.empty()) continue;
    std::vector<std::string> fields(1);
    for (const char c : line)
      if (c == ';')
        fields.emplace_back();
      else
        fields.back() += c;
    lines.push_back(std::move(fields));
  }
  return lines;
}

// Accepts digits alone, from the first character to the last: "12" gives 12, while "", "12x",
// "+5", "-1" and a number too large for 64 bits give nothing.
std::optional<std::int64_t> WholeNumber(const std::string& text) {
  std::int64_t value = 0;
  const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (fault != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

}  // namespace

std::vector<ScoreRequests::Line> ScoreRequests::Lines(const std::string& answer) {
  std::vector<Line> lines;
  // Fields past the third are ignored, so "Ann;pic;50;x" still gives a line.
  for (std::vector<std::string>& fields : Split(answer))
    if (fields.size() >= 3)
      lines.push_back({std::move(fields[0]), std::move(fields[1]), std::move(fields[2])});
  return lines;
}

// Traced on "7;120", "6;Ann;p;130", "7;Bob;p;120", "9;Cy;p;90": rank is 7 and firstRank becomes 6.
// The second row must be 6 + 1 = 7 and is taken; the third must be 6 + 2 = 8, so 9 ends the loop
// with two rows. A bad row costs only itself and the rows after it, not the place.
std::optional<ScoreRequests::Place> ScoreRequests::ParsePlace(const std::string& answer) {
  std::vector<std::vector<std::string>> lines = Split(answer);
  if (lines.empty() || lines.front().size() < 2) return std::nullopt;
  const auto rank = WholeNumber(lines.front()[0]);
  if (!rank) return std::nullopt;
  // firstRank 0 doubles as "no row taken yet", which is why a row numbered 0 has to end the loop.
  // A rank of 0 on the first line is valid.
  Place place{*rank, lines.front()[1], 0, {}};
  for (std::size_t i = 1; i < lines.size(); ++i) {
    std::vector<std::string>& fields = lines[i];
    const auto at = fields.size() >= 4 ? WholeNumber(fields[0]) : std::nullopt;
    // only the rows that follow on from the first one: a gap would misnumber the rest
    if (!at || *at == 0 ||
        (place.firstRank && *at != place.firstRank + static_cast<std::int64_t>(place.rows.size())))
      break;
    if (!place.firstRank) place.firstRank = *at;
    place.rows.push_back({std::move(fields[1]), std::move(fields[2]), std::move(fields[3])});
  }
  return place;
}
