// Coins and power-ups taken by playing the real game from a fresh data folder.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "scenario/Velora.hpp"

// One swipe at frame 60 puts the runner in the right lane, and with no further input it stays
// there until it crashes.
TEST(Pickups, CoinsRunIntoAreBankedAtTheGameOver) {
  const TempDir dir;
  const std::string stay = (dir.path / "stay.txt").string();
  std::ofstream(stay) << "60 right\n";
  // A subfolder keeps the replay file out of the game's own data, so the game still starts as a
  // fresh install.
  const std::string data = (dir.path / "data").string();
  const VeloraResult run =
      RunVelora("--headless --autoplay --frames 2000 --replay " + stay + " --data-dir " + data);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const nlohmann::json summary = nlohmann::json::parse(run.out, nullptr, false);
  // The run has to end within the 2000 frames, since both the banking and the first-play bonus
  // checked below belong to a game over.
  ASSERT_EQ(summary["deaths"].size(), 1u) << summary.dump();
  // The summary counts only coins picked up, without the bonus: 30 coins taken would mean a saved
  // total of 5030.
  const int coins = summary["coins"].get<int>();
  EXPECT_GT(coins, 0) << "the right lane's coins are run into";
  const VeloraResult saved = RunVelora("--dump-save --data-dir " + data);
  ASSERT_EQ(saved.exitCode, 0) << saved.err;
  // a fresh install's first run ends with the first-play bonus of 5000 coins
  EXPECT_EQ(nlohmann::json::parse(saved.out, nullptr, false)["totalCoin"], coins + 5000)
      << "banked at the game over";
}

TEST(Pickups, TheAutopilotTakesCoinsAndPowerUpsReachesAnotherSceneAndTheSameSeedTakesTheSame) {
  // Each run gets its own folder; in a shared one the second would start from the progress the
  // first had saved.
  const TempDir a, b;
  const std::string args = "--headless --autopilot --frames 3600 --seed 4 --data-dir ";
  const VeloraResult first = RunVelora(args + a.path.string()), second = RunVelora(args + b.path.string());
  ASSERT_EQ(first.exitCode, 0) << first.err;
  // Compares the complete printed summaries as text, so a difference in any reported value fails,
  // not just in the pickups.
  EXPECT_EQ(first.out, second.out);
  const nlohmann::json summary = nlohmann::json::parse(first.out, nullptr, false);
  EXPECT_GT(summary["coins"].get<int>(), 50) << summary.dump();
  EXPECT_FALSE(summary["powerUps"].empty()) << summary.dump();
  EXPECT_GE(summary["xPointMax"].get<int>(), 1);
  EXPECT_GE(summary["scenes"].size(), 2u) << "a balloon or a bonus road takes the track to another scene";
}
