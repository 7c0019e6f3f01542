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
  // Builds a level from the given segments and scene order and checks it with the first character.
  // The scenes also name "quiet", which the tests do not define themselves, so it has to come from
  // Level.
  fairness::Report Check(std::vector<json> segments, std::vector<std::string> scene) {
    const auto level = Level(std::move(segments), std::move(scene));
    if (!level) {
      // ASSERT macros cannot be used in a function that returns a value, so the failure is
      // recorded by hand. It must be recorded, because the empty report returned next would
      // satisfy a test that expects no problems.
      ADD_FAILURE() << "the test's level data does not load";
      return {};
    }
    return fairness::Check(*level, *data->Find("001"), data->gravity, options, nullptr, engine.get());
  }
  // the start speed, one between and the top: the tests' level data is made to fail at a speed of them
  fairness::Options options{.speedFrom = 0.78f, .speedTo = 1.5f, .speedStep = 0.36f};
  static bool Mentions(const fairness::Report& report, const std::string& words) {
    return Joined(report.problems).find(words) != std::string::npos;
  }
  // A problem of the segment on its own.
  static bool Alone(const fairness::Report& report, const std::string& code) {
    // A segment's own problem starts with its code, followed by a colon or by a variant in
    // brackets, as in "maybe [trainParked shown]: ...". Problems of a chain start with "scene" and
    // only mention the code later, so they do not match.
    for (const std::string& p : report.problems)
      if (p.rfind(code + ":", 0) == 0 || p.rfind(code + " [", 0) == 0) return true;
    return false;
  }
};

}  // namespace

// The proof on the shipped data, dealt round parts that run side by side: the model's ramp over every
// speed and the real hero's replays of its plans, which build the real track once in every part.
constexpr int kRampParts = 4;
constexpr int kReplayParts = 2;

fairness::Report CheckShipped(const fairness::Options& options) {
  std::vector<std::string> errors;
  fairness::Report report = fairness::CheckData(platform::DataRoot().string(), options, nullptr, errors);
  EXPECT_TRUE(errors.empty()) << Joined(errors);
  EXPECT_TRUE(report.errors.empty()) << Joined(report.errors);
  EXPECT_TRUE(report.problems.empty()) << Joined(report.problems);
  return report;
}

class FairnessRamp : public testing::TestWithParam<int> {};

TEST_P(FairnessRamp, TheShippedLevelDataHasAWayThroughEverywhere) {
  const fairness::Report report = CheckShipped({.replay = false, .parts = kRampParts, .part = GetParam()});
  EXPECT_GT(report.segmentsChecked, 0);
  EXPECT_GT(report.chainsChecked, 0);
  EXPECT_GT(report.landingsChecked, 0);
}

INSTANTIATE_TEST_SUITE_P(Fairness, FairnessRamp, testing::Range(0, kRampParts));

class FairnessReplays : public testing::TestWithParam<int> {};

TEST_P(FairnessReplays, TheRealHeroRunsTheModelsPlansOfTheShippedLevelData) {
  const fairness::Report report = CheckShipped({.ramp = false, .parts = kReplayParts, .part = GetParam()});
  EXPECT_GT(report.replays, 0);
}

INSTANTIATE_TEST_SUITE_P(Fairness, FairnessReplays, testing::Range(0, kReplayParts));

TEST_F(FairnessTest, TheModelsTimingIsTheRealHeros) {
  const CharacterEntry& hero = *data->Find("001");
  fairness::HeroTiming real;
  std::string error;
  ASSERT_TRUE(fairness::MeasureHero(*engine, hero, data->gravity, 1.5f, real, error)) << error;
  const fairness::HeroTiming model = fairness::ModelTiming(
      hero_model::Params::From(hero, data->gravity, 1.5f, 28), hero.tuning.jumpJumperHeight);
  EXPECT_NEAR(real.laneChangeFrames, model.laneChangeFrames, 1);
  EXPECT_NEAR(real.fallFrames, model.fallFrames, 1) << "the fall at the end of a lift";
  EXPECT_NEAR(real.jumpFrames, model.jumpFrames, 1);
  EXPECT_NEAR(real.rollFrames, model.rollFrames, 1);
  EXPECT_NEAR(real.jumpApex, model.jumpApex, 0.1f);
}

TEST_F(FairnessTest, NamesTheSegmentAndLaneWithNoWayThrough) {
  // "open" has trains on both sides and a single low barrier in the middle, so a jump gets
  // through. "shut" has a train in each of the three lanes. "tight" leaves the middle lane only,
  // with a high barrier just 1 unit behind a low one (z -5 and -4), too close to pass both.
  const fairness::Report report =
      Check({Segment("open", {Obstacle("trainParked", -1, 0), Obstacle("barrierLow", 0, 10),
                              Obstacle("trainParked", 1, 0)}),
             Segment("shut", {Obstacle("trainParked", -1, 0), Obstacle("trainParked", 0, 0),
                              Obstacle("trainParked", 1, 0)}),
             Segment("tight", {Obstacle("trainParked", -1, 0), Obstacle("trainParked", 1, 0),
                               Obstacle("barrierLow", 0, -5), Obstacle("barrierHigh", 0, -4)})},
            {"open", "quiet", "shut", "quiet", "tight", "quiet"});
  EXPECT_FALSE(Alone(report, "open")) << Joined(report.problems);
  EXPECT_TRUE(Mentions(report, "shut: no way through at speed 0.78")) << Joined(report.problems);
  // The report also has to say where a run from a given lane ended and which obstacle stopped it,
  // so the place can be found in the data.
  EXPECT_TRUE(Mentions(report, "from lane 0: stopped at shut z=")) << Joined(report.problems);
  EXPECT_TRUE(Mentions(report, "by trainParked (shut lane 0")) << Joined(report.problems);
  EXPECT_TRUE(Mentions(report, "tight: no way through")) << Joined(report.problems);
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
  EXPECT_TRUE(
      Mentions(report, "scene test: no way on at speed 0.78 through middle (after quiet, before sides)"))
      << Joined(report.problems);
  // and the verdict stands on the real hero, stopped too on the model's furthest way
  EXPECT_TRUE(
      Mentions(report, "; so is the real hero on the model's furthest way: the real hero crashed at "))
      << Joined(report.problems);
}

TEST_F(FairnessTest, AShortSegmentBetweenTwoThatForceLanesHidesNoLaneChange) {
  // "left" leaves only lane -1 at its end, "right" only lane 1 at its start: each pair has a way from
  // some lane, but the short gap between them must hold two lane changes, which the top speed leaves no room
  // for
  const json short_ = Segment("gap", {}, 9.5f);
  const fairness::Report report =
      Check({Segment("left", {Obstacle("trainParked", 0, 9), Obstacle("trainParked", 1, 9)}), short_,
             Segment("right", {Obstacle("trainParked", -1, -9), Obstacle("trainParked", 0, -9)})},
            {"quiet", "left", "gap", "right", "quiet", "quiet"});
  EXPECT_FALSE(Alone(report, "left")) << Joined(report.problems);
  EXPECT_FALSE(Alone(report, "right")) << Joined(report.problems);
  EXPECT_TRUE(Mentions(report, "scene test: no way on at speed 1.50 through gap (after left, before right)"))
      << Joined(report.problems);
  EXPECT_EQ(report.problems.size(), 1u) << "the slower speeds have a way: " << Joined(report.problems);
  EXPECT_TRUE(Mentions(
      report, "; so is the real hero on the model's furthest way: the real hero crashed at right z="))
      << Joined(report.problems);
}

TEST_F(FairnessTest, AWayOnlyTheModelFindsIsCalledUnfairByTheRealHero) {
  // a model that misjudges heights (its boxes shrunk below a low barrier's top) runs straight through
  // a barrier across the lanes; the real hero, playing its plan, crashes into it
  options.margin = options.replayMargin = -1.7f;
  const fairness::Report report = Check(
      {Segment("wall",
               {Obstacle("barrierLow", -1, 0), Obstacle("barrierLow", 0, 0), Obstacle("barrierLow", 1, 0)})},
      {"quiet", "wall", "quiet", "quiet", "quiet", "quiet"});
  // Without a replay the next check could not tell a plan that failed on the real hero from one
  // the model itself gave up.
  EXPECT_GT(report.replays, 0);
  // The text stops at "z=-" because the hero is halted before the barrier's centre at z 0; the
  // sign is certain while the exact figure is left open.
  EXPECT_TRUE(Mentions(report,
                       "scene test at speed 0.78: the model's plan fails on the real hero: the real hero "
                       "crashed at wall z=-"))
      << Joined(report.problems);
}

TEST_F(FairnessTest, RefusesASegmentWithTooManyChanceObstaclesToCheckEveryCombination) {
  // Seven obstacles that each may or may not stand give 2^7 = 128 combinations for this one
  // segment.
  std::vector<json> chance;
  for (int i = 0; i < 7; ++i) {
    // Spreads the cones over lanes -1, 0, 1 in turn and over z from -15 to 15 in steps of 5, so no
    // two share a place.
    json cone = Obstacle("cones", i % 3 - 1, -15.0f + 5 * static_cast<float>(i));
    cone["percentShow"] = 50;
    chance.push_back(cone);
  }
  const fairness::Report report =
      Check({Segment("many", chance)}, {"quiet", "many", "quiet", "quiet", "quiet", "quiet"});
  // Exactly one error is expected, and checking the size first makes the access to errors[0] below
  // valid.
  ASSERT_EQ(report.errors.size(), 1u) << Joined(report.errors);
  EXPECT_NE(report.errors[0].find("segment \"many\": 7 obstacles that may not appear"), std::string::npos)
      << report.errors[0];
  EXPECT_EQ(report.chainsChecked, 0) << "refused data is not checked";
}

TEST_F(FairnessTest, PassesFairDataAtEverySpeedAndChecksEveryCombination) {
  // a cone that may stand in the only open lane next to a low barrier: either way there is a jump
  json maybe = Obstacle("cones", 0, 6);
  maybe["percentShow"] = 50;
  maybe["substitute"] = json::array({Obstacle("barrierLow", 0, 6)});
  const std::vector<json> segments{
      Segment("open", {Obstacle("trainParked", -1, 0), Obstacle("barrierLow", 0, -10),
                       Obstacle("trainParked", 1, 0)}),
      Segment("choice", {Obstacle("barrierHigh", -1, 0), maybe, Obstacle("barrierHigh", 1, 0)})};
  const std::vector<std::string> scene{"quiet", "open", "quiet", "choice", "quiet", "open"};
  const fairness::Report report = Check(segments, scene);
  EXPECT_TRUE(report.problems.empty()) << Joined(report.problems);
  EXPECT_TRUE(report.errors.empty()) << Joined(report.errors);
  EXPECT_EQ(report.speedsChecked, 3);
  EXPECT_EQ(report.chainsChecked, 2 * 3) << "both normal scenes at each speed";
  EXPECT_GT(report.replays, 0) << "the verdict comes with plans the real hero played through";

  // dealt round parts, the same work is done, each piece once
  fairness::Report sum;
  for (options.parts = 2, options.part = 0; options.part < options.parts; ++options.part) {
    const fairness::Report part = Check(segments, scene);
    EXPECT_TRUE(part.problems.empty()) << Joined(part.problems);
    EXPECT_GT(part.speedsChecked, 0) << "part " << options.part;
    sum.speedsChecked += part.speedsChecked;
    sum.chainsChecked += part.chainsChecked;
    sum.landingsChecked += part.landingsChecked;
    sum.replays += part.replays;
  }
  EXPECT_EQ(sum.speedsChecked, report.speedsChecked);
  EXPECT_EQ(sum.chainsChecked, report.chainsChecked);
  EXPECT_EQ(sum.landingsChecked, report.landingsChecked);
  EXPECT_EQ(sum.replays, report.replays);
}

TEST_F(FairnessTest, AnObstacleThatMayNotAppearIsCheckedBothWays) {
  json maybe = Obstacle("trainParked", 0, 0);
  maybe["percentShow"] = 50;
  // The substitute is a row of coins, which does not block, so the middle lane is open in that
  // variant. With the train shown, all three lanes are closed at z 0.
  maybe["substitute"] = json::array({json{{"coins", 5}, {"lane", 0}, {"z", -6}}});
  const fairness::Report report =
      Check({Segment("maybe", {Obstacle("trainParked", -1, 0), maybe, Obstacle("trainParked", 1, 0)})},
            {"maybe", "quiet", "quiet", "quiet", "quiet", "quiet"});
  // The variant in brackets tells the two results apart: only the one with the train may be
  // reported, although both belong to the same segment.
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
  // The obstacle named must be the moving train and not one of the parked ones, which shows that
  // the model meets it on its way toward the hero.
  EXPECT_TRUE(Mentions(report, "by trainOncoming")) << Joined(report.problems);
}

TEST_F(FairnessTest, ARampBetweenParkedTrainsIsAWayThrough) {
  // the only way through: up the ramp in the middle lane, along its roof, and down at its end
  options.speedStep = 0.08f;
  const fairness::Report report = Check(
      {Segment("ramp",
               {Obstacle("trainParked", -1, 0), Obstacle("trainRamp", 0, 0), Obstacle("trainParked", 1, 0)})},
      {"quiet", "ramp", "quiet", "quiet", "quiet", "quiet"});
  EXPECT_TRUE(report.problems.empty()) << Joined(report.problems);
  EXPECT_GT(report.replays, 0);
}
