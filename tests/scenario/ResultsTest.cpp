// The pages after a run, played through their controls as a person would.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "scenario/Velora.hpp"

// Plays scripted replays through the headless game binary and judges them by the JSON it prints:
// the run summary and, for coins, a second launch with --dump-save on the same data folder. Each
// launch of a replay gets its own data folder, so progress from one cannot reach another.
TEST(Results, AHandWrittenReplayLooksThroughTheBoardsAndGoesHomeIntoTheNextRun) {
  const TempDir dir;
  const VeloraResult run = RunVelora("--headless --autoplay --frames 1800 --replay " +
                                     ReplayFilePath("results.txt") + " --data-dir " + dir.path.string());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const nlohmann::json summary = nlohmann::json::parse(run.out);
  EXPECT_EQ(summary["runs"], 2) << "the crash, the result page, Home and the tap into the next run";
}

TEST(Results, DoubleCoinsPaysTheRunsCoinsOnceHoweverOftenItIsTapped) {
  // the same run, once without a look at "Double coins" and once pressing it again and again
  const auto coinsAfter = [](const std::string& replay) {
    // Lives until the lambda returns, so the dump still finds what the run saved.
    const TempDir dir;
    const std::string data = " --device-id dev-coins --data-dir " + dir.path.string();
    const VeloraResult run =
        RunVelora("--headless --autoplay --seed 1 --score-server off --replay " + replay + data);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json save = nlohmann::json::parse(RunVelora("--dump-save" + data).out, nullptr, false);
    return std::pair{nlohmann::json::parse(run.out, nullptr, false)["coins"], save["totalCoin"]};
  };
  const TempDir files;
  const std::string plain = (files.path / "plain.txt").string();
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // game reads it.
  std::ofstream(plain) << "1100 press BonusFirstOkay\n+500 press BoardWorld\n";
  const auto [runCoins, banked] = coinsAfter(plain);
  const auto [sameCoins, doubled] = coinsAfter(ReplayFilePath("double-coins.txt"));
  ASSERT_EQ(sameCoins, runCoins) << "the same run";
  ASSERT_GT(runCoins.get<int>(), 0);
  // With 70 coins in the run and 570 banked plainly, this wants 640; paying twice would give 710.
  EXPECT_EQ(doubled.get<int>(), banked.get<int>() + runCoins.get<int>());
}
