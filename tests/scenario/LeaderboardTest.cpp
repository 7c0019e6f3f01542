#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "scenario/Velora.hpp"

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
  const std::string play = "--headless --autoplay --frames 1700 --seed 3 --replay " + taps + " --device-id dev-7 --data-dir ";
  const VeloraResult served = RunVelora(play + online.path.string() + " --score-server local");
  ASSERT_EQ(served.exitCode, 0) << served.err;
  nlohmann::json summary = nlohmann::json::parse(served.out);
  ASSERT_EQ(summary["runs"], 2) << served.out;
  EXPECT_EQ(summary["scorePosts"], 2) << "at the first menu and after the game over\n" << served.err;
  EXPECT_GE(summary["rivals"], 1) << "the country list holds the player's own best score";
  // the server keeps the best score the game has saved
  const VeloraResult saved = RunVelora("--dump-save --data-dir " + online.path.string());
  const long long best = std::llround(nlohmann::json::parse(saved.out)["totalScore"].get<double>());
  EXPECT_EQ(StoredPlayers(online.path / "scores.sqlite"), std::vector<std::string>{"dev-7;Null;" + std::to_string(best)});

  // nobody listens on port 1: every request fails, and the game plays the same
  const VeloraResult alone = RunVelora(play + offline.path.string() + " --score-server http://127.0.0.1:1");
  ASSERT_EQ(alone.exitCode, 0) << alone.err;
  nlohmann::json offlineSummary = nlohmann::json::parse(alone.out);
  EXPECT_EQ(offlineSummary["scorePosts"], 0);
  EXPECT_EQ(offlineSummary["rivals"], 0);
  for (nlohmann::json* s : {&summary, &offlineSummary}) {
    s->erase("scorePosts");
    s->erase("rivals");
  }
  EXPECT_EQ(offlineSummary, summary);
}

}  // namespace
