// The pages after a run, played through their controls as a person would.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "scenario/Velora.hpp"

TEST(Results, AHandWrittenReplayLooksThroughTheBoardsAndGoesHomeIntoTheNextRun) {
  const TempDir dir;
  const VeloraResult run = RunVelora("--headless --autoplay --frames 1800 --replay " +
                                     ReplayFilePath("results.txt") + " --data-dir " + dir.path.string());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const nlohmann::json summary = nlohmann::json::parse(run.out);
  EXPECT_EQ(summary["runs"], 2) << "the crash, the result page, Home and the tap into the next run";
}
