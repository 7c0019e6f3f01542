// Swipes toward the side of the track, played into the real game from a fresh data folder.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "scenario/Velora.hpp"

namespace {

nlohmann::json Play(const std::string& replay, int frames) {
  const TempDir data;
  const VeloraResult run = RunVelora("--headless --autoplay --frames " + std::to_string(frames) +
                                     " --replay " + replay + " --data-dir " + data.path.string());
  EXPECT_EQ(run.exitCode, 0) << run.err;
  return nlohmann::json::parse(run.out, nullptr, false);
}

}  // namespace

TEST(EdgeLane, TwoRightSwipesBumpTheSideOfTheTrackThenTheRunEndsInACrash) {
  // in the first seconds of a run the chaser is near: the bump is a capture
  const nlohmann::json early = Play(ReplayFilePath("two-right-swipes.txt"), 534);
  ASSERT_EQ(early["deaths"].size(), 1u) << early.dump();
  EXPECT_EQ(early["deaths"][0]["kind"], "caught") << "caught by the chaser after a side contact";

  // later the bump is a stumble: the track stands still while the runner bounces back into the
  // right lane, then it runs on into what ends a run that stays in that lane
  const TempDir dir;
  const std::string stay = (dir.path / "stay.txt").string();
  std::ofstream(stay) << "194 right\n";
  const std::string bump = ReplayFilePath("side-bump.txt");
  const nlohmann::json bounced = Play(bump, 774), stayed = Play(stay, 774);
  EXPECT_EQ(bounced["statusGame"], "play") << bounced.dump();
  EXPECT_EQ(bounced["swipes"], 2);
  EXPECT_GT(stayed["distance"].get<double>() - bounced["distance"].get<double>(), 1) << "the stumble";
  const nlohmann::json end = Play(bump, 1500), inLane = Play(stay, 1500);
  ASSERT_EQ(end["deaths"].size(), 1u) << end.dump();
  ASSERT_EQ(inLane["deaths"].size(), 1u) << inLane.dump();
  EXPECT_EQ(end["deaths"][0]["kind"], inLane["deaths"][0]["kind"]);
  EXPECT_NEAR(end["deaths"][0]["distance"].get<double>(), inLane["deaths"][0]["distance"].get<double>(), 1.0)
      << "the same obstacle of the right lane";
}
