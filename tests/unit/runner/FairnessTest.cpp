#include <gtest/gtest.h>

#include "tools/FairnessChecker.hpp"
#include "unit/runner/LevelFixture.hpp"

namespace {

std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const auto& l : lines) all += l + "\n";
  return all;
}

class FairnessTest : public LevelTest {
 protected:
  fairness::Report Check(std::vector<json> segments, std::vector<std::string> scene) {
    const auto level = Level(std::move(segments), std::move(scene));
    if (!level) {
      ADD_FAILURE() << "the test's level data does not load";
      return {};
    }
    return fairness::Check(*level, *data->Find("001"), data->gravity, {}, nullptr);
  }
  static bool Mentions(const fairness::Report& report, const std::string& words) {
    return Joined(report.problems).find(words) != std::string::npos;
  }
  // A problem of the segment on its own.
  static bool Alone(const fairness::Report& report, const std::string& code) {
    for (const std::string& p : report.problems)
      if (p.rfind(code + ":", 0) == 0 || p.rfind(code + " [", 0) == 0) return true;
    return false;
  }
};

}  // namespace

TEST(Fairness, TheShippedLevelDataHasAWayThroughEverywhere) {
  if (!std::filesystem::exists(platform::DataRoot() / "track" / "segments.json"))
    GTEST_SKIP() << "no segments in the data yet";
  std::vector<std::string> errors;
  const fairness::Report report = fairness::CheckData(platform::DataRoot().string(), {}, nullptr, errors);
  ASSERT_TRUE(errors.empty()) << Joined(errors);
  EXPECT_GT(report.segmentsChecked, 0);
  EXPECT_GT(report.pairsChecked, 0);
  EXPECT_TRUE(report.problems.empty()) << Joined(report.problems);
}

TEST_F(FairnessTest, TheModelsTimingIsTheRealHeros) {
  const CharacterEntry& hero = *data->Find("001");
  fairness::HeroTiming real;
  std::string error;
  ASSERT_TRUE(fairness::MeasureHero(*engine, hero, data->gravity, 1.5f, real, error)) << error;
  const fairness::HeroTiming model =
      fairness::ModelTiming(hero_model::Params::From(hero, data->gravity, 1.5f, 28));
  EXPECT_NEAR(real.laneChangeFrames, model.laneChangeFrames, 1);
  EXPECT_NEAR(real.jumpFrames, model.jumpFrames, 1);
  EXPECT_NEAR(real.rollFrames, model.rollFrames, 1);
  EXPECT_NEAR(real.jumpApex, model.jumpApex, 0.1f);
}

TEST_F(FairnessTest, NamesTheSegmentAndLaneWithNoWayThrough) {
  const fairness::Report report =
      Check({Segment("open", {Obstacle("trainParked", -1, 0), Obstacle("barrierLow", 0, 10),
                              Obstacle("trainParked", 1, 0)}),
             Segment("shut", {Obstacle("trainParked", -1, 0), Obstacle("trainParked", 0, 0),
                              Obstacle("trainParked", 1, 0)}),
             Segment("tight", {Obstacle("trainParked", -1, 0), Obstacle("trainParked", 1, 0),
                               Obstacle("barrierLow", 0, -5), Obstacle("barrierHigh", 0, -4)})},
            {"open", "quiet", "shut", "quiet", "tight", "quiet"});
  EXPECT_FALSE(Alone(report, "open")) << Joined(report.problems);
  EXPECT_TRUE(Mentions(report, "shut: no way through at speed 1.50")) << Joined(report.problems);
  EXPECT_TRUE(Mentions(report, "from lane 0: stopped at shut z=")) << Joined(report.problems);
  EXPECT_TRUE(Mentions(report, "by trainParked (shut lane 0")) << Joined(report.problems);
  EXPECT_TRUE(Mentions(report, "tight: no way through")) << Joined(report.problems);
  EXPECT_TRUE(Mentions(report, "scene test positions 1-2: quiet then shut")) << Joined(report.problems);
}

TEST_F(FairnessTest, TwoSegmentsThatAreFairAloneMayNotBeTogether) {
  // only the middle lane runs through the first; the second blocks the middle at its start
  const fairness::Report report =
      Check({Segment("middle", {Obstacle("trainParked", -1, -9), Obstacle("trainParked", 1, -9),
                                Obstacle("trainParked", -1, 9), Obstacle("trainParked", 1, 9)}),
             Segment("sides", {Obstacle("trainParked", 0, -9)})},
            {"middle", "sides", "quiet", "quiet", "quiet", "quiet"});
  EXPECT_FALSE(Alone(report, "middle")) << Joined(report.problems);
  EXPECT_FALSE(Alone(report, "sides")) << Joined(report.problems);
  EXPECT_TRUE(Mentions(report, "positions 0-1: middle then sides: no way through"))
      << Joined(report.problems);
}

TEST_F(FairnessTest, AnObstacleThatMayNotAppearIsCheckedBothWays) {
  json maybe = Obstacle("trainParked", 0, 0);
  maybe["percentShow"] = 50;
  maybe["substitute"] = json::array({json{{"coins", 5}, {"lane", 0}, {"z", -6}}});
  const fairness::Report report =
      Check({Segment("maybe", {Obstacle("trainParked", -1, 0), maybe, Obstacle("trainParked", 1, 0)})},
            {"maybe", "quiet", "quiet", "quiet", "quiet", "quiet"});
  EXPECT_TRUE(Mentions(report, "maybe [trainParked shown]: no way through")) << Joined(report.problems);
  EXPECT_FALSE(Mentions(report, "maybe [trainParked replaced]")) << Joined(report.problems);
}

TEST_F(FairnessTest, AnOncomingTrainIsMetWhereItWillBe) {
  // parked trains on both sides leave the middle lane, where a train comes toward the hero
  const fairness::Report report =
      Check({Segment("oncoming", {Obstacle("trainParked", -1, -9), Obstacle("trainParked", 1, -9),
                                  Obstacle("trainParked", -1, 9), Obstacle("trainParked", 1, 9),
                                  Obstacle("trainOncoming", 0, 8)})},
            {"quiet", "oncoming", "quiet", "quiet", "quiet", "quiet"});
  EXPECT_TRUE(Mentions(report, "by trainOncoming")) << Joined(report.problems);
}
