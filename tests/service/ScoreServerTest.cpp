/*
 * Runs the score server as a separate process and checks over HTTP what it answers, with one set
 * of tests for both a SQLite file and a PostgreSQL server. Start ends the running server and
 * begins another on the same store, so a test can change the options or the clock and still find
 * its earlier posts. The helpers build the forms and hand back status and body, and the lists are
 * compared as text, one row a line with `;` between the fields. The tests after the fixture's own
 * start servers themselves, to check the log, a clean stop and the file left behind, or run the
 * program to its end to check its exit code and message.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>

#include "ServiceFixture.hpp"

namespace {

using Form = httplib::Params;
using namespace std::chrono_literals;

// The options that set a server's clock to noon (UTC) of `day`, and `more`.
std::vector<std::string> ClockAt(std::chrono::sys_days day, std::vector<std::string> more = {}) {
  // The option takes whole seconds relative to the real clock, so the server's time runs on from
  // noon. Seen from noon ten days before `day`, the offset is 864000; for a day in the past it is
  // negative. Starting at noon leaves twelve hours before the server's date changes.
  const auto offset = std::chrono::floor<std::chrono::seconds>(day + 12h - std::chrono::system_clock::now());
  more.insert(more.end(), {"--clock-offset", std::to_string(offset.count())});
  return more;
}
// A Wednesday, its week from Monday the 7th.
constexpr std::chrono::sys_days kWednesday{std::chrono::year(2030) / 1 / 9};

// The store behind a test: a fresh SQLite file or a fresh PostgreSQL server.
class ScoreServerTest : public testing::TestWithParam<std::string> {
 protected:
  // A skip or a fatal failure in here keeps gtest from running the test's body, so the body can
  // count on a server and a client.
  void SetUp() override {
    if (GetParam() == "postgresql") {
      postgres_ = std::make_unique<PostgresCluster>();
      // GTEST_SKIP returns from SetUp, so Start is not reached without a store.
      if (!postgres_->skipReason().empty())
        GTEST_SKIP() << "PostgreSQL cannot run here: " << postgres_->skipReason();
    }
    Start();
  }

  // Gives the same address throughout a test, which is what lets a second Start find the rows of
  // the first. A test without a PostgreSQL server uses a file in its own folder.
  std::string db() const {
    return postgres_ ? postgres_->address() : "sqlite:" + (folder_.path / "scores.sqlite").string();
  }
  // Replaces the server but not the store. The options are not remembered: a later Start() without
  // arguments runs with the defaults again.
  void Start(std::vector<std::string> extra = {}) {
    client_.reset();  // an open keep-alive connection would hold the old server's stop
    // The old server has to be gone before the next line. Assigning alone would build the new
    // process first, and two servers would share the store for a moment.
    server_.reset();
    server_ = std::make_unique<ServerProcess>(db(), std::move(extra));
    ASSERT_NE(server_->port(), 0) << server_->log();
    client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->port());
    client_->set_keep_alive(true);
    // Without this, small requests on a kept connection can be held back while an earlier packet
    // waits for its acknowledgement, which adds up over hundreds of posts.
    client_->set_tcp_nodelay(true);
  }

  // The answer's status and body ("" with status 0 when nothing came back).
  std::pair<int, std::string> Post(const std::string& path, const Form& form) {
    // The result is empty when the connection failed. Status 0 equals no HTTP status, so the
    // comparison in the test fails instead of the process crashing on a null result.
    const auto res = client_->Post(path, form);
    return res ? std::pair{res->status, res->body} : std::pair{0, std::string()};
  }
  // A missing `run` leaves the field out of the form, which the server treats differently from a
  // run of 0: without the field, a post that raises the best counts as a run on the period boards.
  std::pair<int, std::string> PostScore(const std::string& id, const std::string& name, int score,
                                        const std::string& country = "US", int win = 0, int lose = 0,
                                        int fail = 0, std::optional<int> run = std::nullopt) {
    Form form{{"table", "useTramLine"},
              {"idUser", id},
              {"name", name},
              {"avatar", "Null"},
              {"score", std::to_string(score)},
              {"country", country},
              {"win", std::to_string(win)},
              {"lose", std::to_string(lose)},
              {"fail", std::to_string(fail)}};
    if (run) form.emplace("run", std::to_string(*run));
    return Post("/PostScoreTL.php", form);
  }
  // A post of a run's score beside the best.
  std::pair<int, std::string> PostRun(const std::string& id, const std::string& name, int best, int run,
                                      const std::string& country = "US") {
    // The best goes into `score` and the run into `run`; the three race counters stay at 0.
    return PostScore(id, name, best, country, 0, 0, 0, run);
  }
  std::pair<int, std::string> PeriodList(const std::string& period, const std::string& country = "") {
    Form form{{"table", "useTramLine"}, {"period", period}};
    // An empty country sends no field at all, so this helper cannot send an empty value.
    // BadPeriodsAndRunsAreRefused builds its forms by hand for that.
    if (!country.empty()) form.emplace("country", country);
    return Post("/GetScorePeriodTL.php", form);
  }
  // The answer's first line is the player's place and score, as in "2;900", and the rows around
  // the player follow, each with its place in front. A player who is not on the board gets "0;0"
  // and no rows.
  std::pair<int, std::string> Rank(const std::string& id, const std::string& board,
                                   const std::string& country = "", const std::string& period = "") {
    Form form{{"table", "useTramLine"}, {"idUser", id}, {"board", board}};
    if (!country.empty()) form.emplace("country", country);
    if (!period.empty()) form.emplace("period", period);
    return Post("/GetRankTL.php", form);
  }
  // Drops the status, so it suits comparisons with an exact list, where an error's text would not
  // match.
  std::string World(const std::string& limit = "30") {
    return Post("/GetScoreTL.php", {{"table", "useTramLine"}, {"limit", limit}}).second;
  }

  // Members are destroyed from the last to the first: the client closes its connection, then the
  // server stops, then the database goes, and the folder with the SQLite file is removed last.
  TempDir folder_;
  std::unique_ptr<PostgresCluster> postgres_;
  std::unique_ptr<ServerProcess> server_;
  std::unique_ptr<httplib::Client> client_;
};

TEST_P(ScoreServerTest, PostsKeepTheBestScoreAddTheCountersAndFillTheLists) {
  const std::pair<int, std::string> done{200, "Done"};
  // The last three numbers are wins, losses and fails. Posts add them up, so Ana's 1 win here and
  // 2 in her later post make the 3 in the race list.
  EXPECT_EQ(PostScore("dev-a", "Ana", 900, "DE", 1, 0, 0), done);
  EXPECT_EQ(PostScore("dev-b", "Bo", 800, "US", 0, 2, 1), done);
  EXPECT_EQ(PostScore("dev-c", "Cleo", 1000, "DE", 2, 1, 0), done);
  EXPECT_EQ(PostScore("dev-d", "Dan", 100, "FR"), done);
  // a lower post keeps the best score but takes the new name and adds the counters
  EXPECT_EQ(PostScore("dev-a", "Ana B", 10, "DE", 2, 1, 0), done);
  // Bo reaches Cleo's score after her: an equal score ranks below the one who reached it first
  EXPECT_EQ(PostScore("dev-b", "Bo", 1000, "US", 0, 0, 0), done);

  EXPECT_EQ(World(), "Cleo;Null;1000\nBo;Null;1000\nAna B;Null;900\nDan;Null;100\n");
  EXPECT_EQ(Post("/GetScoreCountryTL.php", {{"table", "useTramLine"}, {"limit", "30"}, {"country", "DE"}}),
            (std::pair<int, std::string>{200, "Cleo;Null;1000\nAna B;Null;900\n"}));
  // A country without players is no error: the status is 200 and the list is empty.
  EXPECT_EQ(Post("/GetScoreCountryTL.php", {{"table", "useTramLine"}, {"limit", "30"}, {"country", "JP"}}),
            (std::pair<int, std::string>{200, ""}));
  // the race list counts wins (Ana 1 + 2, Cleo 2; Bo only lost), ties by fewer losses; Dan never raced
  EXPECT_EQ(Post("/GetDataMultiplayerTL.php", {{"table", "useTramLine"}, {"limit", "30"}}).second,
            "Ana B;Null;3\nCleo;Null;2\nBo;Null;0\n");

  // the store outlives the server
  Start();
  // Cleo still stands before Bo at the same 1000, so the order in which they reached it must be
  // kept in the store and not only in the server's memory.
  EXPECT_EQ(World("2"), "Cleo;Null;1000\nBo;Null;1000\n");
}

TEST_P(ScoreServerTest, LimitIsClampedToOneToThirty) {
  // The 35 players post from one address within moments, which needs the limits lifted.
  Start(kUnlimitedPosts);
  // There are more players than the longest list has rows, so a list of 30 shows the cap and not
  // the end of the data.
  for (int i = 0; i < 35; ++i)
    ASSERT_EQ(PostScore("dev-" + std::to_string(i), "P" + std::to_string(i), i).second, "Done");
  // Each row ends with a newline, so counting newlines counts rows.
  const auto lines = [](const std::string& text) { return std::count(text.begin(), text.end(), '\n'); };
  // A whole number out of range is moved to the nearer end: 0 and -1 give 1 row, 1000 gives 30.
  // The number too long for an integer type must also give 30, not wrap round or be refused.
  for (const auto& [limit, rows] : std::vector<std::pair<std::string, long>>{
           {"0", 1}, {"-1", 1}, {"1", 1}, {"7", 7}, {"1000", 30}, {"99999999999999999999999", 30}})
    EXPECT_EQ(lines(World(limit)), rows) << "limit " << limit;
  EXPECT_EQ(lines(Post("/GetScoreTL.php", {{"table", "useTramLine"}}).second), 30) << "no limit";
  // Text that is not a plain decimal integer is refused, not clamped and not replaced by the
  // default of 30.
  for (const std::string limit : {"abc", "", "1.5", "1; DROP TABLE players", "0x10"})
    EXPECT_EQ(Post("/GetScoreTL.php", {{"table", "useTramLine"}, {"limit", limit}}).first, 400) << limit;
}

TEST_P(ScoreServerTest, BadFormsAreRefusedAndStoreNothing) {
  ASSERT_EQ(PostScore("dev-a", "Ana", 900).second, "Done");
  // The list is compared with this copy after the refusals, so a row stored in spite of a 400
  // would show.
  const std::string before = World();
  const Form good = {
      {"table", "useTramLine"}, {"idUser", "dev-z"}, {"name", "Zed"}, {"avatar", "Null"}, {"score", "5"},
      {"country", "US"},        {"win", "0"},        {"lose", "0"},   {"fail", "0"}};
  // Copies the good form with one field changed, so a 400 can be put down to that field alone.
  const auto with = [&](const std::string& field, const std::string& value) {
    Form form;
    for (const auto& [name, old] : good) form.emplace(name, name == field ? value : old);
    return form;
  };
  // A `;` or a newline in a name would forge a field or a whole row in the lists, which are plain
  // text. The name with a zero byte is given its length, as the literal would otherwise end there.
  // The score 2147483648 is one more than a signed 32-bit integer holds.
  const std::vector<std::pair<std::string, std::string>> faults = {
      {"table", "useTramLine; DROP TABLE players"},
      {"table", "players"},
      {"table", ""},
      {"idUser", ""},
      {"idUser", "a;b"},
      {"idUser", std::string(200, 'x')},
      {"idUser", "a\nb"},
      {"name", "Ana;Null;99999"},
      {"name", "Ana\nEve;Null;99999"},
      {"name", "Ana\r"},
      {"name", std::string("A\0B", 3)},
      {"name", "\x7f"},
      {"name", "\xc2\x85"},
      {"name", "\xff\xfe"},
      {"name", "\xc0\xaf"},
      {"name", ""},
      {"name", std::string(65, 'n')},
      {"avatar", "javascript:alert(1)"},
      {"avatar", "file:///etc/passwd"},
      {"avatar", "ftp://x/a.png"},
      {"avatar", "http://x/a.png;1"},
      {"avatar", "http://x/a b.png"},
      {"avatar", "http://x/\na.png"},
      {"avatar", ""},
      {"score", "-1"},
      {"score", "1e9"},
      {"score", "2147483648"},
      {"score", "1 OR 1=1"},
      {"score", ""},
      {"score", "0x10"},
      {"win", "-5"},
      {"lose", "1.5"},
      {"fail", "99999999999"},
      {"country", "US' OR '1'='1"},
      {"country", "us"},
      {"country", "USA"},
      {"country", ""}};
  for (const auto& [field, value] : faults) {
    const auto [status, body] = Post("/PostScoreTL.php", with(field, value));
    EXPECT_EQ(status, 400) << field << " = " << value << ": " << body;
  }
  Form twice = good;
  // Params is a multimap, so this adds a second score beside the first instead of replacing it;
  // the doubled field must be refused.
  twice.emplace("score", "999999");
  EXPECT_EQ(Post("/PostScoreTL.php", twice).first, 400);
  Form missing = good;
  missing.erase("fail");
  EXPECT_EQ(Post("/PostScoreTL.php", missing).first, 400);
  EXPECT_EQ(World(), before);

  // quotes and SQL in accepted fields are stored as written, and the table is still there
  EXPECT_EQ(Post("/PostScoreTL.php", with("name", "Robert'); DROP TABLE players--")).first, 400);
  // The name before this one holds a `;` and is refused for it. This one has only quotes and SQL
  // words, which are allowed, so it must come back in the list unchanged.
  EXPECT_EQ(Post("/PostScoreTL.php", with("name", "Robert') OR 1=1 --")).second, "Done");
  EXPECT_EQ(Post("/PostScoreTL.php", with("idUser", "x' OR '1'='1")).second, "Done");
  // Both new players have 5 points, and the one who posted first stands first. The second kept the
  // name Zed, since only the id was changed in that form.
  EXPECT_EQ(World(), "Ana;Null;900\nRobert') OR 1=1 --;Null;5\nZed;Null;5\n");
  EXPECT_EQ(Post("/GetScoreCountryTL.php", {{"table", "useTramLine"}, {"country", "US' OR 1=1 --"}}).first,
            400);
  EXPECT_EQ(Post("/GetScoreCountryTL.php", {{"table", "useTramLine"}}).first, 400);
  EXPECT_EQ(Post("/GetScoreTL.php", {{"table", "players"}}).first, 400);
  // The goals have table names of their own, so the name that is right for the scores is refused
  // here.
  EXPECT_EQ(Post("/GetMissions.php", {{"table", "useTramLine"}}).first, 400);
}

TEST_P(ScoreServerTest, FloodsOfPostsAndOfNewPlayersGet429) {
  Start({"--posts-per-address", "6", "--posts-per-device", "2", "--new-players-per-address", "3"});
  const std::vector<std::pair<std::string, int>> posts = {
      {"dev-a", 200}, {"dev-a", 200}, {"dev-a", 429},  // the device's two a minute
      {"dev-b", 200}, {"dev-c", 200}, {"dev-d", 429},  // the address's three new players an hour
      {"dev-b", 429}};                                 // the address's six posts a minute
  // The index is also the score, so the list below shows which posts were stored. The last post is
  // only dev-b's second, so the device limit is not what stops it. Only four posts were accepted
  // before it, so the refused ones, 2 and 5, must count towards the address's six as well.
  for (std::size_t i = 0; i < posts.size(); ++i)
    EXPECT_EQ(PostScore(posts[i].first, "P", static_cast<int>(i)).first, posts[i].second)
        << i << " " << posts[i].first;
  // Posts 4, 3 and 1 are left: dev-a's second post raised its 0 to 1, and dev-d was never stored.
  EXPECT_EQ(World(), "P;Null;4\nP;Null;3\nP;Null;1\n");
}

TEST_P(ScoreServerTest, ImplausibleScoresInvisibleNamesAndPrivateAvatarsAreRefused) {
  // Takes the numbers as text and the avatar as an argument, which PostScore does not offer, and
  // gives back the status alone.
  const auto post = [&](const std::string& id, const std::string& name, const std::string& avatar,
                        const std::string& score, const std::string& win = "0") {
    return Post("/PostScoreTL.php", {{"table", "useTramLine"},
                                     {"idUser", id},
                                     {"name", name},
                                     {"avatar", avatar},
                                     {"score", score},
                                     {"country", "US"},
                                     {"win", win},
                                     {"lose", "0"},
                                     {"fail", "0"}})
        .first;
  };
  // no run reaches beyond data/server/limits.json's bound, nor wins a hundred races between two posts
  EXPECT_EQ(post("dev-1", "Ana", "Null", "20000001"), 400);
  // This value still fits a 32-bit integer, so it is refused for the bound and not as a number
  // that cannot be read.
  EXPECT_EQ(post("dev-1", "Ana", "Null", "2147483647"), 400);
  EXPECT_EQ(post("dev-1", "Ana", "Null", "1", "101"), 400);
  // Both values lie exactly on their limits, 20,000,000 points and 100 wins, and must pass: the
  // limits are inclusive. These 100 wins stay in the store for the last part of the test.
  EXPECT_EQ(post("dev-1", "Ana", "Null", "20000000", "100"), 200);
  for (const std::string name :
       {"\u202E", "\u200B", "   ", "\u3164", "\u200E\u200F\u2066", "\u00A0\uFEFF", "\U000E0041"})
    EXPECT_EQ(post("dev-2", name, "Null", "5"), 400) << name;
  // One visible letter is enough for a name. The invisible character beside it is stored as sent,
  // as the list below shows.
  EXPECT_EQ(post("dev-2", "A\u200B", "Null", "5"), 200);
  // The last three differ from the address accepted below in one part each: user information
  // before the host, a port, and http in place of https. The ones before them give the host as a
  // numeric loopback, link-local or private address.
  for (const std::string avatar :
       {"http://127.0.0.1:6379/", "http://169.254.169.254/latest/meta-data/", "https://169.254.169.254/",
        "https://10.0.0.1/a.png", "https://[::1]/a.png", "https://u@avatars.example.com/a.png",
        "https://avatars.example.com:8443/a.png", "http://avatars.example.com/a.png"})
    EXPECT_EQ(post("dev-3", "Bo", avatar, "5"), 400) << avatar;
  EXPECT_EQ(post("dev-3", "Bo", "https://avatars.example.com/a.png", "6"), 200);
  EXPECT_EQ(World(), "Ana;Null;20000000\nBo;https://avatars.example.com/a.png;6\nA\u200B;Null;5\n");

  // race counters stop at the largest 32-bit count, whatever step an operator allows
  Start({"--max-race-step", "2147483647"});
  // The player already has 100 wins, so this post alone would pass the largest count: 100 +
  // 2147483647 does not fit 32 bits. Both posts are accepted, and the counter stays at 2147483647
  // instead of turning negative.
  EXPECT_EQ(post("dev-1", "Ana", "Null", "1", "2147483647"), 200);
  EXPECT_EQ(post("dev-1", "Ana", "Null", "1", "2147483647"), 200);
  EXPECT_EQ(Post("/GetDataMultiplayerTL.php", {{"table", "useTramLine"}}).second, "Ana;Null;2147483647\n");
}

TEST_P(ScoreServerTest, HugeOrForeignRequestsGetA4xxAndTheServerGoesOn) {
  // The body is 1,048,576 bytes, too large for a request that only asks for a list.
  EXPECT_EQ(client_->Post("/GetScoreTL.php", std::string(1 << 20, 'a'), "application/x-www-form-urlencoded")
                ->status,
            413);
  std::string many;
  // Each repetition is 7 bytes, so the body is about 14,000 bytes and 2000 fields. The list
  // request is refused for its size with 413, while the same body gets past the size check of a
  // post and is refused for its number of fields with 400.
  for (int i = 0; i < 2000; ++i) many += "name=x&";
  EXPECT_EQ(client_->Post("/GetScoreTL.php", many, "application/x-www-form-urlencoded")->status, 413);
  // a post may carry a replay, so its body may be larger, but not its number of fields
  const auto fields = client_->Post("/PostScoreTL.php", many, "application/x-www-form-urlencoded");
  EXPECT_EQ(fields->status, 400);
  EXPECT_EQ(fields->body, "more than 32 fields\n");
  EXPECT_EQ(client_->Post("/PostScoreTL.php", "{\"table\":\"useTramLine\"}", "application/json")->status,
            400);
  EXPECT_EQ(client_->Get("/GetScoreTL.php")->status, 405);
  EXPECT_EQ(client_->Get("/../../etc/passwd")->status, 404);
  EXPECT_TRUE(client_->Get("/health")->body.starts_with("ok\nstore answers in "));
  // HEAD must give the status a GET would, without the body.
  const auto head = client_->Head("/health");
  EXPECT_EQ(head->status, 200);
  EXPECT_EQ(head->body, "");
  // An ordinary post after the refusals shows that the server still answers.
  EXPECT_EQ(PostScore("dev-a", "Ana", 1).second, "Done");
}

TEST_P(ScoreServerTest, OffersTheGoalOfTheDayInTheFieldsTheGameReads) {
  // Separators stand only between fields, so five of them make six fields.
  const auto fields = [](const std::string& text) { return std::count(text.begin(), text.end(), ';') + 1; };
  const auto [missionStatus, mission] = Post("/GetMissions.php", {{"table", "MissionsZest"}});
  EXPECT_EQ(missionStatus, 200);
  EXPECT_EQ(fields(mission), 6) << mission;
  EXPECT_TRUE(mission.starts_with("M")) << mission;
  const auto [challengeStatus, challenge] = Post("/GetChallenge.php", {{"table", "ChallengeZest"}});
  EXPECT_EQ(challengeStatus, 200);
  EXPECT_EQ(fields(challenge), 5) << challenge;
  // Each of the two tables belongs to its own address; a mission's table gets no challenge.
  EXPECT_EQ(Post("/GetChallenge.php", {{"table", "MissionsZest"}}).first, 400);

  // an operator's goals file replaces the stored goals
  const TempDir content;
  // The stream is a temporary, so the file is written and closed at the end of this statement,
  // before the server reads it.
  std::ofstream(content.path / "goals.json")
      << R"({"missions": [{"id": "X1", "item": 3, "count": 7, "prize": 1, "amount": 2}],
             "challenges": [{"id": "Y1", "word": "CAT", "prize": 4, "min": 2, "max": 2}]})";
  Start({"--content", content.path.string()});
  const std::string today = Post("/GetMissions.php", {{"table", "MissionsZest"}}).second;
  // The date changes with the day of the run, so only the length is compared here, with a pattern
  // of 21 characters; the next two lines check the text on both sides of the date. The file has a
  // single mission, so the result does not hang on which one is chosen.
  ASSERT_EQ(today.size(), std::string("X1;YYYY-MM-DD;3;7;1;2").size()) << today;
  EXPECT_TRUE(today.starts_with("X1;")) << today;
  EXPECT_TRUE(today.ends_with(";3;7;1;2")) << today;
  // The smallest and largest amount share the last field, joined by a comma.
  EXPECT_TRUE(Post("/GetChallenge.php", {{"table", "ChallengeZest"}}).second.ends_with(";CAT;4;2,2"));
  // without --content the stored goals stay
  Start();
  EXPECT_EQ(Post("/GetMissions.php", {{"table", "MissionsZest"}}).second, today);
}

TEST_P(ScoreServerTest, ServersSharingAStoreSeeEachOthersPostsWithinASecond) {
  ASSERT_EQ(PostScore("dev-a", "Ana", 900).second, "Done");
  // A second process on the same store. It and its client are local, so they end before the
  // fixture takes the store away.
  ServerProcess other(db());
  ASSERT_NE(other.port(), 0) << other.log();
  httplib::Client otherClient("127.0.0.1", other.port());
  const auto otherWorld = [&] {
    const auto res = otherClient.Post("/GetScoreTL.php", Form{{"table", "useTramLine"}, {"limit", "30"}});
    return res ? res->body : std::string();
  };
  // This read also gives the other server an answer to keep, so that the next post makes it out of
  // date.
  ASSERT_EQ(otherWorld(), "Ana;Null;900\n");
  // the other server keeps its answer for a second at most
  ASSERT_EQ(PostScore("dev-b", "Bo", 1000).second, "Done");
  EXPECT_EQ(World(), "Bo;Null;1000\nAna;Null;900\n") << "a post shows at once on the server that took it";
  std::string seen;
  // Asks up to 100 times with 100 ms between, so about ten seconds at least before it gives up.
  // Each round stores the latest answer in `seen`, and the check after the loop decides and shows
  // it.
  for (int i = 0; i < 100 && (seen = otherWorld()) != World(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(seen, "Bo;Null;1000\nAna;Null;900\n");

  // so do the places, counted in each server's memory
  const auto otherRank = [&](const std::string& id, const std::string& period) {
    const auto res = otherClient.Post(
        "/GetRankTL.php",
        Form{{"table", "useTramLine"}, {"idUser", id}, {"board", "world"}, {"period", period}});
    return res ? res->body : std::string();
  };
  ASSERT_EQ(otherRank("dev-a", "all"), "2;900\n1;Bo;Null;1000\n2;Ana;Null;900\n");
  // Best and run differ on purpose: the world board must show the 1200, not the 1100 of the run.
  ASSERT_EQ(PostRun("dev-a", "Ana", 1200, 1100), (std::pair<int, std::string>{200, "Done"}));
  const std::string first = "1;1200\n1;Ana;Null;1200\n2;Bo;Null;1000\n";
  EXPECT_EQ(Rank("dev-a", "world").second, first);
  for (int i = 0; i < 100 && (seen = otherRank("dev-a", "all")) != first; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(seen, first);
  // Compares the two servers with each other, not with a fixed text. By now the other one has
  // taken over the post, as the loop above waited for it.
  EXPECT_EQ(otherRank("dev-a", "day"), Rank("dev-a", "world", "", "day").second);
}

TEST_P(ScoreServerTest, APlayerSeesTheirPlaceAndTheRowsAroundItOnEveryBoard) {
  // The clock starts at noon in the middle of the week, so the thousand posts fall within one day
  // and one week.
  Start(ClockAt(kWednesday, kUnlimitedPosts));
  // 1,000 players, player i at place i of the world; the odd ones in the US, the even ones in Germany;
  // each best is the run of today
  for (int i = 1; i <= 1000; ++i)
    ASSERT_EQ(PostScore("p" + std::to_string(i), "P" + std::to_string(i), 100000 - 10 * i,
                        i % 2 ? "US" : "DE", i == 7 ? 3 : 0, 0, 0, 100000 - 10 * i)
                  .second,
              "Done");
  const auto lines = [](const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  };
  std::vector<std::string> around;
  // An empty period sends no field and must mean the all-time board. Each best is also a run of
  // today, so the four boards hold the same scores and the same rows are expected.
  for (const std::string period : {"", "all", "day", "week"}) {
    around = lines(Rank("p500", "world", "", period).second);
    // Ten lines are the player's own line and nine rows: four above, the player, four below, here
    // places 496 to 504. Player 500 has 100000 - 10 * 500 = 95000 points.
    ASSERT_EQ(around.size(), 10u) << period;
    EXPECT_EQ(around.front(), "500;95000") << "the player's own place and score first, " << period;
    EXPECT_EQ(around[1], "496;P496;Null;95040") << period;
    EXPECT_EQ(around[5], "500;P500;Null;95000") << period;
    EXPECT_EQ(around.back(), "504;P504;Null;94960") << period;
  }

  around = lines(Rank("p1", "world").second);
  // The first player has only the own line, the own row and the four below it.
  ASSERT_EQ(around.size(), 6u) << "no rows above the first";
  EXPECT_EQ(around[1], "1;P1;Null;99990");

  for (const std::string period : {"all", "day", "week"}) {
    // The US players have odd numbers, so player 501 is number (501 + 1) / 2 = 251 among them,
    // with 100000 - 5010 = 94990 points. Places are counted within the country.
    around = lines(Rank("p501", "country", "US", period).second);
    ASSERT_EQ(around.size(), 10u) << period;
    EXPECT_EQ(around.front(), "251;94990") << "place 251 of the 500 in the US, " << period;
    EXPECT_EQ(around[5], "251;P501;Null;94990") << period;
  }

  EXPECT_EQ(Rank("p7", "race").second, "1;3\n1;P7;Null;3\n") << "the one player who raced";
  // Three ways to be missing from a board: an unknown id, a player of another country, and one
  // without races. They get the same answer and no error.
  for (const auto& [id, board, country] :
       {std::tuple{"nobody", "world", ""}, {"p2", "country", "US"}, {"p2", "race", ""}})
    EXPECT_EQ(Rank(id, board, country).second, "0;0\n") << id << " on " << board << ": not on the board";
  EXPECT_EQ(Rank("p7", "race", "", "all").second, "1;3\n1;P7;Null;3\n");
  EXPECT_EQ(Rank("p2", "country", "US", "day").second, "0;0\n");
  EXPECT_EQ(Rank("p1", "galaxy").first, 400);
  EXPECT_EQ(Rank("p1", "country").first, 400) << "without a country";
  // The text is looked up as an id like another one, matches nobody and gets the answer for an
  // unknown player.
  EXPECT_EQ(Rank("p1' OR 1=1 --", "world").second, "0;0\n");
}

TEST_P(ScoreServerTest, DayAndWeekBoardsHoldTheRunsOfTheirPeriod) {
  const std::pair<int, std::string> done{200, "Done"};
  // Wednesday the 2nd belongs to the week before, so Ana's 5000 must count on the all-time board
  // only.
  Start(ClockAt(kWednesday - std::chrono::days(7), kUnlimitedPosts));
  EXPECT_EQ(PostRun("ana", "Ana", 5000, 5000), done);
  // Tuesday the 8th is in the same week as the last start but not on the same day, which separates
  // the two period boards.
  Start(ClockAt(kWednesday - std::chrono::days(1), kUnlimitedPosts));
  EXPECT_EQ(PostRun("bo", "Bo", 3000, 3000), done);
  EXPECT_EQ(PostRun("cy", "Cy", 2000, 2000), done);
  Start(ClockAt(kWednesday, kUnlimitedPosts));
  // Cy's two runs part the boards: today's 1500 counts for the day, while yesterday's 2000 stays
  // the best of the week.
  EXPECT_EQ(PostRun("cy", "Cy", 2000, 1500), done);
  EXPECT_EQ(PostRun("dee", "Dee", 900, 900, "DE"), done);
  EXPECT_EQ(PostRun("ana", "Ana", 5000, 100), done);
  // a client that sends no run: its posts count on a period's board when they raise the best
  EXPECT_EQ(PostScore("ed", "Ed", 700, "DE"), done);
  // Neither raises Ed's 700 nor carries a run, so the day board keeps 700.
  EXPECT_EQ(PostScore("ed", "Ed", 650, "DE"), done);
  // Equal to the stored best is not a raise, so Bo does not come onto the day's board.
  EXPECT_EQ(PostScore("bo", "Bo", 3000), done) << "Bo's best again, reached yesterday";
  EXPECT_EQ(PostRun("fay", "Fay", 100, 0), done)
      << "a new player's post at launch, with the saved best of 100";

  EXPECT_EQ(World(), "Ana;Null;5000\nBo;Null;3000\nCy;Null;2000\nDee;Null;900\nEd;Null;700\nFay;Null;100\n");
  EXPECT_EQ(PeriodList("day"),
            (std::pair<int, std::string>{200, "Cy;Null;1500\nDee;Null;900\nEd;Null;700\nAna;Null;100\n"}))
      << "Bo's run of yesterday and Ana's of last week are on the all-time board only, and a run of 0 (no run) "
         "on none of a period's";
  // Ana stands last with the 100 of today, though her all-time best is 5000: a period board ranks
  // by runs within the period, not by the best sent along.
  EXPECT_EQ(PeriodList("week").second,
            "Bo;Null;3000\nCy;Null;2000\nDee;Null;900\nEd;Null;700\nAna;Null;100\n");
  EXPECT_EQ(PeriodList("day", "DE").second, "Dee;Null;900\nEd;Null;700\n");
  EXPECT_EQ(PeriodList("week", "Null").second, PeriodList("week").second) << "Null is the world";
  EXPECT_EQ(PeriodList("day", "JP").second, "");
  EXPECT_EQ(
      Post("/GetScorePeriodTL.php", {{"table", "useTramLine"}, {"period", "week"}, {"limit", "2"}}).second,
      "Bo;Null;3000\nCy;Null;2000\n");
  EXPECT_EQ(Rank("cy", "world", "", "day").second,
            "1;1500\n1;Cy;Null;1500\n2;Dee;Null;900\n3;Ed;Null;700\n4;Ana;Null;100\n");
  // Places are counted within country and period together: Ed is behind Dee among the German
  // players of the week.
  EXPECT_EQ(Rank("ed", "country", "DE", "week").second, "2;700\n1;Dee;Null;900\n2;Ed;Null;700\n");
  EXPECT_EQ(Rank("bo", "world", "", "day").second, "0;0\n");
  // Seven characters are the whole first line, "1;5000" and its newline; the rows after it are not
  // compared here.
  EXPECT_EQ(Rank("ana", "world").second.substr(0, 7), "1;5000\n");

  // a later post raises the day's best on the server that took it at once; a lower run keeps it
  EXPECT_EQ(PostRun("ana", "Ana", 5000, 4000), done);
  EXPECT_EQ(PostRun("ana", "Ana", 5000, 10), done);
  // Fourteen characters are exactly the first row. The run of 10 posted after the 4000 must not
  // have replaced it.
  EXPECT_EQ(PeriodList("day").second.substr(0, 14), "Ana;Null;4000\n");
  EXPECT_EQ(Rank("ana", "world", "", "day").second.substr(0, 7), "1;4000\n");

  // the next day starts empty, the week goes on
  Start(ClockAt(kWednesday + std::chrono::days(1)));
  // It is now Thursday the 10th. The runs are still in the store but belong to yesterday, so only
  // the week shows them, with Ana's 4000 above Bo's 3000.
  EXPECT_EQ(PeriodList("day").second, "");
  EXPECT_EQ(PeriodList("week").second.substr(0, 14), "Ana;Null;4000\n");
  EXPECT_EQ(Rank("ana", "world", "", "day").second, "0;0\n");
}

TEST_P(ScoreServerTest, BadPeriodsAndRunsAreRefused) {
  ASSERT_EQ(PostRun("ana", "Ana", 50, 50).second, "Done");
  // The period is required, exact in its case and given once. "all" is refused here although
  // GetRankTL.php takes it, and an empty country is an error, while leaving the field out means
  // the world.
  for (const Form& form : std::vector<Form>{{{"table", "useTramLine"}},
                                            {{"table", "useTramLine"}, {"period", ""}},
                                            {{"table", "useTramLine"}, {"period", "all"}},
                                            {{"table", "useTramLine"}, {"period", "month"}},
                                            {{"table", "useTramLine"}, {"period", "Day"}},
                                            {{"table", "useTramLine"}, {"period", "day"}, {"period", "week"}},
                                            {{"table", "useTramLine"}, {"period", "day"}, {"country", "us"}},
                                            {{"table", "useTramLine"}, {"period", "day"}, {"country", ""}},
                                            {{"table", "useTramLine"}, {"period", "day"}, {"limit", "x"}},
                                            {{"table", "players"}, {"period", "day"}}})
    EXPECT_EQ(Post("/GetScorePeriodTL.php", form).first, 400) << testing::PrintToString(form);
  // The race board has no day or week, so these are refused for it, while "all" is accepted as the
  // test of the places shows.
  for (const auto& [board, period] : std::vector<std::pair<std::string, std::string>>{
           {"world", "month"}, {"world", "0"}, {"world", "DAY"}, {"race", "day"}, {"race", "week"}})
    EXPECT_EQ(Rank("ana", board, "", period).first, 400) << board << " " << period;
  // The score sent along is 50, so 51 is a run above the player's own best, which cannot be true.
  // An empty run is an error too, unlike a form without the field.
  for (const std::string run : {"-1", "51", "x", ""})
    EXPECT_EQ(Post("/PostScoreTL.php", {{"table", "useTramLine"},
                                        {"idUser", "bo"},
                                        {"name", "Bo"},
                                        {"avatar", "Null"},
                                        {"score", "50"},
                                        {"run", run},
                                        {"country", "US"},
                                        {"win", "0"},
                                        {"lose", "0"},
                                        {"fail", "0"}})
                  .first,
              400)
        << "run " << run;
  EXPECT_EQ(World(), "Ana;Null;50\n");
  EXPECT_EQ(PeriodList("day").second, "Ana;Null;50\n");
}

// The value picks the store in SetUp and also becomes the end of the test's name. gtest allows
// only letters, digits and underscores there, so a new value must keep to them.
INSTANTIATE_TEST_SUITE_P(Stores, ScoreServerTest, testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

TEST(ScoreServerProcess, ServesTheIconKeepsConnectionsLogsEveryRequestAndStopsOnSigterm) {
  const TempDir folder;
  ServerProcess server("sqlite:" + (folder.path / "s.sqlite").string());
  ASSERT_NE(server.port(), 0) << server.log();
  httplib::Client client("127.0.0.1", server.port());
  client.set_keep_alive(true);
  client.set_tcp_nodelay(true);
  const auto icon = client.Get("/Others/Icons/ikon256.png");
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->get_header_value("Content-Type"), "image/png");
  // Fatal, since the checks below read up to byte 23.
  ASSERT_GT(icon->body.size(), 24u);
  EXPECT_EQ(icon->body.substr(1, 3), "PNG");
  // A PNG holds its width and height as two big-endian 32-bit numbers from byte 16 on, and the
  // bytes 0 0 1 0 are 256. The length of 8 keeps the zero bytes in the expected string.
  EXPECT_EQ(icon->body.substr(16, 8), std::string("\0\0\1\0\0\0\1\0", 8)) << "256 x 256";
  EXPECT_FALSE(icon->get_header_value("Keep-Alive").empty());
  const auto post =
      client.Post("/PostScoreTL.php",
                  "table=useTramLine&idUser=secret-device&name=Ana&avatar=Null&score=1&country=US&"
                  "win=0&lose=0&fail=0",
                  "application/x-www-form-urlencoded");
  ASSERT_TRUE(post);
  EXPECT_EQ(post->body, "Done");
  constexpr int kLists = 300;
  for (int i = 0; i < kLists; ++i)
    ASSERT_TRUE(client.Post("/GetScoreTL.php", "table=useTramLine", "application/x-www-form-urlencoded"));
  // Closes the kept connection first, as an open one would hold up the server's stop.
  client.stop();
  EXPECT_EQ(server.Stop(), 0);
  // every request has its line by the time the server has stopped
  const std::string log = server.log();
  EXPECT_NE(log.find("GET /Others/Icons/ikon256.png 200"), std::string::npos) << log;
  EXPECT_NE(log.find("POST /PostScoreTL.php 200"), std::string::npos) << log;
  std::size_t lists = 0;
  // Each search begins one character after the last match, so a line is counted once. The space
  // after 200 is part of the match, so the status is compared as a whole field.
  for (auto at = log.find("POST /GetScoreTL.php 200 "); at != std::string::npos;
       at = log.find("POST /GetScoreTL.php 200 ", at + 1))
    ++lists;
  EXPECT_EQ(lists, kLists);
  // The device id was sent in the form's body and must not appear in the log.
  EXPECT_EQ(log.find("secret-device"), std::string::npos) << log;
}

// Enough posts for SQLite to checkpoint its log while the server runs: all of them are in the file
// once the server has stopped, and its log is gone.
TEST(ScoreServerProcess, ManyPostsAreInTheFileAfterAStop) {
  const TempDir folder;
  const std::filesystem::path file = folder.path / "s.sqlite";
  constexpr int kPlayers = 800;
  {
    // The inner block ends this server and its client before the file is looked at and a second
    // server opens it.
    ServerProcess server("sqlite:" + file.string(), kUnlimitedPosts);
    ASSERT_NE(server.port(), 0) << server.log();
    httplib::Client client("127.0.0.1", server.port());
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    // Scores rise with the index from 0 to 799, so the two best rows at the end are the last two
    // posts, the ones a lost log would take first.
    for (int i = 0; i < kPlayers; ++i) {
      const auto post =
          client.Post("/PostScoreTL.php",
                      "table=useTramLine&idUser=dev-" + std::to_string(i) + "&name=P" + std::to_string(i) +
                          "&avatar=Null&score=" + std::to_string(i) + "&country=US&win=0&lose=0&fail=0",
                      "application/x-www-form-urlencoded");
      ASSERT_TRUE(post && post->body == "Done") << i;
    }
    client.stop();
    EXPECT_EQ(server.Stop(), 0) << server.log();
  }
  // SQLite removes this file when the last connection closes cleanly, after moving its content
  // into the database. If it were still there, posts could be missing from the main file.
  EXPECT_FALSE(std::filesystem::exists(file.string() + "-wal"));
  ServerProcess again("sqlite:" + file.string());
  ASSERT_NE(again.port(), 0) << again.log();
  httplib::Client client("127.0.0.1", again.port());
  const auto list =
      client.Post("/GetScoreTL.php", "table=useTramLine&limit=2", "application/x-www-form-urlencoded");
  ASSERT_TRUE(list);
  EXPECT_EQ(list->body, "P799;Null;799\nP798;Null;798\n");
}

TEST(ScoreServerCommandLine, HelpAndBadOptions) {
  const ServerRun help = RunServer({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("--listen"), std::string::npos);
  const TempDir folder;
  const std::string db = "sqlite:" + (folder.path / "s.sqlite").string();
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{},
                                             {"--listen", "127.0.0.1:0"},
                                             {"--db", db},
                                             {"--listen", "127.0.0.1", "--db", db},
                                             {"--listen", "127.0.0.1:70000", "--db", db},
                                             {"--listen", "127.0.0.1:x", "--db", db},
                                             {"--listen", "127.0.0.1:0", "--db", "mysql://x"},
                                             {"--listen", "127.0.0.1:0", "--db", "sqlite:"},
                                             {"--listen", "127.0.0.1:0", "--db", db, "--threads", "0"},
                                             {"--listen", "127.0.0.1:0", "--db", db, "--frobnicate"}}) {
    // Exit code 2 stands for a command line that cannot be used: an option missing or unknown, a
    // port missing, above 65535 or not a number, a database address of no known kind. Faults met
    // later, while starting, give 1 in the checks below.
    const ServerRun run = RunServer(arguments);
    EXPECT_EQ(run.exitCode, 2) << testing::PrintToString(arguments) << run.err;
  }
  // a port in use names the reason
  const int taken = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ASSERT_EQ(bind(taken, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(listen(taken, 1), 0);
  // The socket was bound to port 0, so the system chose a free port, and this call reads which
  // one. The socket stays open until the server has run, as closing it would free the port.
  getsockname(taken, reinterpret_cast<sockaddr*>(&address), &length);
  const ServerRun inUse =
      RunServer({"--listen", "127.0.0.1:" + std::to_string(ntohs(address.sin_port)), "--db", db});
  close(taken);
  EXPECT_EQ(inUse.exitCode, 1);
  EXPECT_NE(inUse.err.find("EADDRINUSE"), std::string::npos) << inUse.err;

  // a schema version this server does not know is named, and the server stops
  for (const auto& [stored, shown] : {std::pair{"'abc'", "abc"}, std::pair{"99", "99"}}) {
    const TempDir store;
    const std::string file = (store.path / "s.sqlite").string();
    ASSERT_EQ(std::system(("sqlite3 " + file + " \"CREATE TABLE schema_version (version INTEGER NOT NULL); " +
                           "INSERT INTO schema_version VALUES (" + stored + ");\"")
                              .c_str()),
              0);
    const ServerRun run = RunServer({"--listen", "127.0.0.1:0", "--db", "sqlite:" + file});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find(std::string("schema_version is \"") + shown + "\""), std::string::npos) << run.err;
  }

  // a faulty goals file names its fault and stops the server before it serves
  const TempDir content;
  // The `;` in the id would break the answer's fields apart. The message must name the place in
  // the file, missions[0], so that an operator can find the faulty entry.
  std::ofstream(content.path / "goals.json") << R"({"missions": [{"id": "X;1"}], "challenges": []})";
  const ServerRun faulty =
      RunServer({"--listen", "127.0.0.1:0", "--db", db, "--content", content.path.string()});
  EXPECT_EQ(faulty.exitCode, 1);
  EXPECT_NE(faulty.err.find("missions[0]"), std::string::npos) << faulty.err;
}

}  // namespace
