#include <gtest/gtest.h>
#include <httplib.h>
#include <sqlite3.h>

#include <cmath>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "scenario/Velora.hpp"
#include "service/ServiceFixture.hpp"

namespace {

// The rows of the local score server's store: id, avatar and best score.
std::vector<std::string> StoredPlayers(const std::filesystem::path& file) {
  std::vector<std::string> rows;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_exec(
        db, "SELECT id_user || ';' || avatar || ';' || score FROM players",
        [](void* out, int, char** values, char**) {
          static_cast<std::vector<std::string>*>(out)->emplace_back(values[0]);
          return 0;
        },
        &rows, nullptr);
  }
  sqlite3_close(db);
  return rows;
}

TEST(Leaderboard, AGameWithItsLocalServerPostsAfterAGameOverAndFetchesRivalsAndOfflineItPlaysTheSame) {
  const TempDir online, offline, files;
  // a run that crashes, Home on the result page back to the menu (a reset, which posts) and the tap
  // into a second run
  const std::string taps = (files.path / "taps.txt").string();
  // (a fresh install: the first run ends with the first-play bonus and its OKAY)
  std::ofstream(taps) << "1150 press BonusFirstOkay\n+1 press ButtonHome\n+100 tap\n";
  const std::string play =
      "--headless --autoplay --frames 1700 --seed 3 --replay " + taps + " --device-id dev-7 --data-dir ";
  const VeloraResult served = RunVelora(play + online.path.string() + " --score-server local");
  ASSERT_EQ(served.exitCode, 0) << served.err;
  nlohmann::json summary = nlohmann::json::parse(served.out);
  ASSERT_EQ(summary["runs"], 2) << served.out;
  EXPECT_EQ(summary["scorePosts"], 2) << "at the first menu and after the game over\n" << served.err;
  EXPECT_GE(summary["rivals"], 1) << "the country list holds the player's own best score";
  // the server keeps the best score the game has saved
  const VeloraResult saved = RunVelora("--dump-save --data-dir " + online.path.string());
  const long long best = std::llround(nlohmann::json::parse(saved.out)["totalScore"].get<double>());
  EXPECT_EQ(StoredPlayers(online.path / "scores.sqlite"),
            std::vector<std::string>{"dev-7;Null;" + std::to_string(best)});

  // nobody listens on port 1: every request fails, and the game plays the same
  const VeloraResult alone = RunVelora(play + offline.path.string() + " --score-server http://127.0.0.1:1");
  ASSERT_EQ(alone.exitCode, 0) << alone.err;
  nlohmann::json offlineSummary = nlohmann::json::parse(alone.out);
  EXPECT_EQ(offlineSummary["scorePosts"], 0);
  EXPECT_EQ(offlineSummary["rivals"], 0);
  for (nlohmann::json* s : {&summary, &offlineSummary}) {
    s->erase("scorePosts");
    s->erase("rivals");
    (*s)["pages"]["result"].erase("rows");  // the boards the server filled
    (*s)["pages"]["result"].erase("me");
  }
  EXPECT_EQ(offlineSummary, summary);
}

// A velora-server on a loopback port with 1,000 players: player i at place i of the world with
// 100,000 - 10 i points, named Pi, in the US.
class SeededBoards : public testing::Test {
 protected:
  void SetUp() override { Seed({}); }
  // Starts the server on the test's store with `extra` options and posts the players.
  void Seed(std::vector<std::string> extra) {
    Serve(std::move(extra));
    httplib::Client client("127.0.0.1", server_->port());
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    for (int i = 1; i <= 1000; ++i) {
      const auto res = client.Post("/PostScoreTL.php", httplib::Params{{"table", "useTramLine"},
                                                                       {"idUser", "p" + std::to_string(i)},
                                                                       {"name", "P" + std::to_string(i)},
                                                                       {"avatar", "Null"},
                                                                       {"score", std::to_string(Score(i))},
                                                                       {"country", "US"},
                                                                       {"win", "0"},
                                                                       {"lose", "0"},
                                                                       {"fail", "0"}});
      ASSERT_TRUE(res && res->body == "Done") << "player " << i;
    }
  }
  void Serve(std::vector<std::string> extra) {
    server_.reset();
    extra.insert(extra.end(), kUnlimitedPosts.begin(), kUnlimitedPosts.end());
    server_ = std::make_unique<ServerProcess>("sqlite:" + (store_.path / "scores.sqlite").string(), extra);
    ASSERT_NE(server_->port(), 0) << server_->log();
  }
  static int Score(int place) { return 100000 - 10 * place; }
  static std::string Row(int place, const std::string& name = "") {
    return std::to_string(place) + ";" + (name.empty() ? "P" + std::to_string(place) : name) + ";" +
           std::to_string(Score(place));
  }

  // The game on a fresh data folder as device `device`, playing `replay` against the server.
  nlohmann::json Play(const std::string& replay, const std::string& device) {
    const TempDir data;
    const VeloraResult run = RunVelora("--headless --autoplay --seed 1 --replay " + ReplayFilePath(replay) +
                                       " --device-id " + device + " --data-dir " + data.path.string() +
                                       " --score-server http://127.0.0.1:" + std::to_string(server_->port()));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return nlohmann::json::parse(run.out, nullptr, false);
  }

  TempDir store_;
  std::unique_ptr<ServerProcess> server_;
};

// The players, and the game's device with its first best, posted yesterday.
class SeededYesterday : public SeededBoards {
 protected:
  void SetUp() override {
    Seed({"--clock-offset", "-86400"});
    httplib::Client client("127.0.0.1", server_->port());
    const auto res = client.Post("/PostScoreTL.php", httplib::Params{{"table", "useTramLine"},
                                                                     {"idUser", "dev-back"},
                                                                     {"name", "Null"},
                                                                     {"avatar", "Null"},
                                                                     {"score", "100"},
                                                                     {"country", "US"},
                                                                     {"win", "0"},
                                                                     {"lose", "0"},
                                                                     {"fail", "0"}});
    ASSERT_TRUE(res && res->body == "Done");
    Serve({});
  }
};

TEST_F(SeededBoards,
       ARunThatBeatsTheBestShowsTheHighScorePageThenItsScoreAndTheWorldsTop30WithThePlayersPlace) {
  const nlohmann::json summary = Play("beat-best.txt", "dev-new");
  ASSERT_TRUE(summary.is_object());
  const nlohmann::json& pages = summary["pages"];
  EXPECT_EQ(pages["highScore"], 1) << "the run beat the first best of 100: " << summary["scorePlayer"];
  const nlohmann::json& result = pages["result"];
  EXPECT_EQ(result["opened"], 1);
  EXPECT_EQ(result["score"], std::to_string(summary["scorePlayer"].get<long long>())) << "the run's score";
  EXPECT_EQ(result["board"], "world");
  std::vector<std::string> top;
  for (int place = 1; place <= 30; ++place) top.push_back(Row(place));
  EXPECT_EQ(result["rows"], top);
  EXPECT_EQ(result["me"], "1001;YOU;" + std::to_string(summary["scoreBest"].get<long long>()))
      << "below the 1,000 seeded players";
}

TEST_F(SeededBoards, AroundMeShowsTheFourRowsAboveAndBelowThePlayersPlace) {
  // the server keeps p500's best of 95,000 over the run's lower score, and the game's name "Null"
  const nlohmann::json summary = Play("around-me.txt", "p500");
  ASSERT_TRUE(summary.is_object());
  const nlohmann::json& result = summary["pages"]["result"];
  EXPECT_EQ(summary["pages"]["highScore"], 0);
  EXPECT_EQ(result["aroundMe"], true);
  std::vector<std::string> around;
  for (int place = 496; place <= 504; ++place) around.push_back(Row(place, place == 500 ? "No name" : ""));
  EXPECT_EQ(result["rows"], around);
  EXPECT_EQ(result["me"], "500;YOU;95000");
}

TEST_F(SeededYesterday, TodaysBoardHoldsOnlyTodaysRunWhileTheAllTimeBoardKeepsYesterdays) {
  // the country tab, the world tab, today's board, Home, and TOP RUN from the menu
  const nlohmann::json summary = Play("day-board.txt", "dev-back");
  ASSERT_TRUE(summary.is_object());
  EXPECT_EQ(summary["runs"], 1);
  const nlohmann::json& result = summary["pages"]["result"];
  EXPECT_EQ(result["opened"], 2) << "after the run, and from the menu Home went back to";
  EXPECT_EQ(result["board"], "world");
  EXPECT_EQ(result["period"], "day");
  const std::string run = std::to_string(summary["scoreBest"].get<long long>());  // the session's one run
  EXPECT_EQ(result["rows"], std::vector<std::string>{"1;No name;" + run})
      << "today only the run: yesterday's 1,000 and the player's best of yesterday are not on it";
  EXPECT_EQ(result["me"], "1;YOU;" + run);
  httplib::Client client("127.0.0.1", server_->port());
  const auto world =
      client.Post("/GetScoreTL.php", httplib::Params{{"table", "useTramLine"}, {"limit", "1"}});
  ASSERT_TRUE(world);
  EXPECT_EQ(world->body, "P1;Null;99990\n") << "all time, yesterday's best is first";
}

}  // namespace
