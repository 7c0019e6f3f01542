#include <gtest/gtest.h>
#include <sqlite3.h>

#include <nlohmann/json.hpp>
#include <string>

#include "scenario/Velora.hpp"

namespace {

// The rows of the local score server's store: id and avatar.
std::vector<std::string> StoredPlayers(const std::filesystem::path& file) {
  std::vector<std::string> rows;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_exec(
        db, "SELECT id_user || ';' || avatar FROM players",
        [](void* out, int, char** values, char**) {
          static_cast<std::vector<std::string>*>(out)->emplace_back(values[0]);
          return 0;
        },
        &rows, nullptr);
  }
  sqlite3_close(db);
  return rows;
}

TEST(Leaderboard, AGameWithItsLocalServerPostsAndFetchesRivalsAndOfflineItPlaysTheSame) {
  const TempDir online, offline;
  const std::string play = "--headless --autopilot --frames 1500 --seed 2 --device-id dev-7 --data-dir ";
  const VeloraResult served = RunVelora(play + online.path.string() + " --score-server local");
  ASSERT_EQ(served.exitCode, 0) << served.err;
  nlohmann::json summary = nlohmann::json::parse(served.out);
  EXPECT_GE(summary["scorePosts"], 1) << served.err;
  EXPECT_GE(summary["rivals"], 1) << "the country list holds the player's own best score";
  EXPECT_EQ(StoredPlayers(online.path / "scores.sqlite"), std::vector<std::string>{"dev-7;Null"});

  // nobody listens on port 1: every request fails, and the run goes on as before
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
