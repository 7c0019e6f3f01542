// Missions and challenges fetched from a real velora-server on a loopback port.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "scenario/Velora.hpp"
#include "service/ServiceFixture.hpp"

namespace {

// A server of its own with the given goals; its address for --score-server.
struct GoalServer {
  // Declared before the server, so it is destroyed after it: the folder holding goals.json and
  // scores.sqlite outlives the ServerProcess that was given its path.
  TempDir dir;
  // Optional because the process may only be started in the constructor body, once goals.json has
  // been written.
  std::optional<ServerProcess> server;
  explicit GoalServer(const std::string& goals) {
    // The temporary stream closes at the end of this statement, so the whole file is on disk
    // before the server is started with the folder as its --content.
    std::ofstream(dir.path / "goals.json") << goals;
    server.emplace("sqlite:" + (dir.path / "scores.sqlite").string(),
                   std::vector<std::string>{"--content", dir.path.string()});
  }
  std::string address() const { return " --score-server http://127.0.0.1:" + std::to_string(server->port()); }
};

// Reads the save by running the game a second time on the same folder, so call it only after the
// run under test has exited. Output that is not JSON makes parse throw, which fails the test.
nlohmann::json Dump(const TempDir& data) {
  const VeloraResult dump = RunVelora("--dump-save --data-dir " + data.path.string());
  EXPECT_EQ(dump.exitCode, 0) << dump.err;
  return nlohmann::json::parse(dump.out);
}

}  // namespace

TEST(Goals, AFreshInstallAdoptsTheGoalsOfTheDayAndCancelInTheDialogAbandonsOne) {
  GoalServer served(R"({"missions": [{"id": "M1", "item": 1, "count": 3, "prize": 0, "amount": 40}],
                         "challenges": [{"id": "C1", "word": "CAT", "prize": 1, "min": 2, "max": 2}]})");
  // A port of 0 stops the test here with the server's log, before address() builds a URL from it.
  ASSERT_NE(served.server->port(), 0) << served.server->log();
  const TempDir fresh, pressed;
  const VeloraResult menu =
      RunVelora("--headless --frames 400 --data-dir " + fresh.path.string() + served.address());
  ASSERT_EQ(menu.exitCode, 0) << menu.err;
  nlohmann::json saved = Dump(fresh);
  EXPECT_TRUE(saved["dataMissionsUse"].get<std::string>().starts_with("M1;")) << saved["dataMissionsUse"];
  // The tail repeats the goal served above in the order item 1, count 3, prize 0, amount 40.
  // Whatever stands between the id and this tail is not checked.
  EXPECT_TRUE(saved["dataMissionsUse"].get<std::string>().ends_with(";1;3;0;40"));
  // Here the tail is the word, the prize and then min and max joined by a comma: CAT, 1 and 2,2.
  EXPECT_TRUE(saved["dataChallengeUse"].get<std::string>().ends_with(";CAT;1;2,2"))
      << saved["dataChallengeUse"];

  // The second folder is still unused, so this run adopts the same goals itself before the replay
  // cancels one.
  const VeloraResult run =
      RunVelora("--headless --replay " + ReplayFilePath("missions-cancel.txt") + " --frames 700" +
                " --data-dir " + pressed.path.string() + served.address());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(nlohmann::json::parse(run.out)["statusGame"], "play")
      << "the tap after the dialog closed started a run";
  saved = Dump(pressed);
  EXPECT_EQ(saved["dataMissionsUse"], "") << "Cancel abandoned the mission";
  // This also proves that the goals arrived: without an answer from the server the mission field
  // would be empty as well.
  EXPECT_NE(saved["dataChallengeUse"], "") << "the challenge is still in use";
  EXPECT_EQ(saved["dataMissionsOld"], "") << "an abandoned goal is not a completed one";
}

TEST(Goals, ARunThatCollectsTheItemsAndLettersIsPaid) {
  // With min and max both 40 the challenge has one possible amount, so the prizes can be compared
  // exactly.
  GoalServer served(R"({"missions": [{"id": "M1", "item": 0, "count": 2, "prize": 4, "amount": 9}],
                         "challenges": [{"id": "C1", "word": "AB", "prize": 0, "min": 40, "max": 40}]})");
  ASSERT_NE(served.server->port(), 0) << served.server->log();
  const TempDir data;
  const VeloraResult run = RunVelora("--headless --autopilot --seed 2 --frames 3600 --data-dir " +
                                     data.path.string() + served.address());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const nlohmann::json summary = nlohmann::json::parse(run.out);
  EXPECT_EQ(summary["missionsDone"], 1) << run.out;
  EXPECT_EQ(summary["challengesDone"], 1) << run.out;
  EXPECT_EQ(summary["prizes"], nlohmann::json::parse(R"({"scoreBoosters": 9, "coins": 100})"))
      << "9 score boosters asked, 40 coins rounded up to 100";
  const nlohmann::json saved = Dump(data);
  EXPECT_EQ(saved["totalScoreBooster"], 7) << "capped";
  EXPECT_EQ(saved["dataMissionsUse"], "");
  // A completed goal moves from the Use field to the Old one, whereas the cancelled mission in the
  // test above leaves both empty.
  EXPECT_TRUE(saved["dataMissionsOld"].get<std::string>().starts_with("M1;"));
  EXPECT_TRUE(saved["dataChallengeOld"].get<std::string>().starts_with("C1;"));
}

TEST(Goals, WithoutAnAnswerTheGameHasNoGoalAndPlaysOn) {
  const TempDir data;
  // nobody listens on port 1
  const VeloraResult run = RunVelora("--headless --autoplay --frames 900 --data-dir " + data.path.string() +
                                     " --score-server http://127.0.0.1:1");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The failed fetch must not hold up the menu: a run still starts within the 900 frames.
  EXPECT_EQ(nlohmann::json::parse(run.out)["runs"], 1);
  EXPECT_EQ(Dump(data)["dataMissionsUse"], "");
}
