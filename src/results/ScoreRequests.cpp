/*
 * Posts one owner's score and race counters to the score server, and fetches and splits its lists.
 * Both routines build a form, hand it to Send and poll the request through NextPoll, so neither
 * blocks the main thread. PostScore reports through statusPost, which LoadListEnemy waits on
 * before it asks for the country list; GetList reports through its callback, called once with the
 * text or with nothing.
 */
#include "results/ScoreRequests.hpp"

#include <algorithm>
#include <cmath>

#include "core/Modules.hpp"
#include "core/SaveLoadData.hpp"
#include "platform/Device.hpp"
#include "platform/web/WebRequest.hpp"

namespace {

// One wait of a request's polling: a step of requestTime while less than maxTime has passed,
// then until the request ends (it has a timeout of its own).
platform::detail::WaitAwaiter NextPoll(const platform::WebRequest& request, float& waited) {
  // waited adds up the nominal steps, not measured time. The awaiter refers to the request, so the
  // request must stay alive in the calling routine until the wait ends.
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

platform::Routine ScoreRequests::PostScore() {
  if (posting_) co_return;
  const std::string id = platform::Device::UniqueIdentifier();
  if (id == "Null") {
    statusPost = true;
    co_return;
  }
  // The counters are copied before the wait because a race may end while the post is in flight:
  // with 2 wins sent and winNow at 3 on "Done", 1 win stays for the next post.
  const int win = Modules::winNow, lose = Modules::loseNow, fail = Modules::failNow;
  const std::string avatar = Modules::fbLinkAvatar.empty() ? "Null" : Modules::fbLinkAvatar;
  std::optional<platform::WebRequest> request =
      Send(Modules::linkPost, {{"table", "useTramLine"},
                               {"idUser", id},
                               {"name", Modules::fbName},
                               {"avatar", avatar},
                               {"score", std::to_string(std::llround(Modules::totalScore))},
                               {"country", Country()},
                               {"win", std::to_string(win)},
                               {"lose", std::to_string(lose)},
                               {"fail", std::to_string(fail)}});
  if (!request) {
    statusPost = false;
    co_return;
  }
  // No co_await lies between the posting_ test and this line, so two routines of one owner on the
  // main thread can't both get past it.
  posting_ = true;
  float waited = 0;
  while (!request->isDone()) co_await NextPoll(*request, waited);
  posting_ = false;
  statusPost = request->error().empty() && request->text() == "Done";
  if (!statusPost) co_return;
  ++postsDone;
  // The floor of 0 covers a counter that was lowered or reset while the post was under way.
  Modules::winNow = std::max(0, Modules::winNow - win);
  Modules::loseNow = std::max(0, Modules::loseNow - lose);
  Modules::failNow = std::max(0, Modules::failNow - fail);
}

platform::Routine ScoreRequests::GetList(Board board, std::function<void(std::optional<std::string>)> done) {
  platform::WebForm form = {{"table", "useTramLine"}, {"limit", "30"}};
  if (board == Board::country) form.emplace_back("country", Country());
  const std::string& path = board == Board::world     ? Modules::linkGet
                            : board == Board::country ? Modules::linkGetCountry
                                                      : Modules::linkGetDataMultiplayer;
  std::optional<platform::WebRequest> request = Send(path, form);
  if (!request) {
    done(std::nullopt);
    co_return;
  }
  float waited = 0;
  while (!request->isDone()) co_await NextPoll(*request, waited);
  if (request->error().empty())
    done(request->text());
  else
    done(std::nullopt);
}

std::vector<ScoreRequests::Line> ScoreRequests::Lines(const std::string& answer) {
  std::vector<Line> lines;
  std::size_t from = 0;
  while (from < answer.size()) {
    std::size_t end = answer.find('\n', from);
    if (end == std::string::npos) end = answer.size();
    std::string line = answer.substr(from, end - from);
    from = end + 1;
    if (line.ends_with('\r')) line.pop_back();
    // Starts with one empty field, so "a;;c" gives three fields with an empty middle, and an empty
    // line gives one, too few to be kept. Fields after the third are dropped.
    std::vector<std::string> fields(1);
    for (const char c : line)
      if (c == ';')
        fields.emplace_back();
      else
        fields.back() += c;
    if (fields.size() >= 3) lines.push_back({fields[0], fields[1], fields[2]});
  }
  return lines;
}
