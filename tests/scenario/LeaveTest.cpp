// A game that ends while a run is under way keeps the run, as leaving it from the pause dialog
// does: the last frame of a headless session and a termination signal. (A window closed by its
// window manager: tests/window.)
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <string>

#include <nlohmann/json.hpp>

#include "scenario/Velora.hpp"

namespace {

nlohmann::json DumpSave(const TempDir& dir) {
  const VeloraResult r = RunVelora("--dump-save --data-dir " + dir.path.string());
  EXPECT_EQ(r.exitCode, 0);
  return nlohmann::json::parse(r.out, nullptr, false);
}

// Every coin the session took is banked once, and its best run is the saved best (a fresh
// install starts with a best of 100).
void ExpectBankedOnce(const VeloraResult& game, const TempDir& dir) {
  ASSERT_EQ(game.exitCode, 0) << game.err;
  const nlohmann::json summary = nlohmann::json::parse(game.out, nullptr, false);
  ASSERT_TRUE(summary.is_object()) << game.out;
  EXPECT_GT(summary["coins"].get<int>(), 0) << "the session took no coins: nothing was tested";
  const nlohmann::json save = DumpSave(dir);
  // with the first-play bonus when the session's first run ended
  EXPECT_EQ(save["totalCoin"], summary["coins"].get<int>() + (save["bonusFirst"] == 1 ? 5000 : 0));
  EXPECT_EQ(save["totalScore"].get<double>(), std::max(100.0, summary["scoreBest"].get<double>()));
}

}  // namespace

TEST(LeavingARun, TheLastFrameBanksTheRunUnderWayAndABookedGameOverOnce) {
  struct Case {
    const char* what;
    const char* options;
    const char* statusAtTheEnd;
  };
  const Case cases[] = {
      {"a run under way", "--autopilot --frames 2400", "play"},
      // the runner crashes at 95 units; 3000 frames end on the booked game over's note
      {"a booked game over", "--autoplay --frames 3000", "over"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TempDir dir;
    const VeloraResult game =
        RunVelora(std::string("--headless ") + c.options + " --data-dir " + dir.path.string());
    ExpectBankedOnce(game, dir);
    EXPECT_EQ(nlohmann::json::parse(game.out, nullptr, false)["statusGame"], c.statusAtTheEnd);
  }
}

TEST(LeavingARun, ATerminationSignalBanksTheRunUnderWay) {
  for (const int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
    const TempDir dir;
    VeloraProcess game("--headless --autopilot --frames 100000000 --data-dir " + dir.path.string());
    ASSERT_TRUE(game.started());
    ASSERT_TRUE(game.WaitForLog("menu up"));
    // the autopilot's first run is well under way after some thousand frames (about 3 s of work here)
    ASSERT_TRUE(game.WaitForWork(6));
    game.Signal(signal);
    ExpectBankedOnce(game.Wait(), dir);
  }
}
