/*
 * Runs the terrain pool and the terrain controller on small tracks of short coded segments. Most
 * tests call Build from the fixture, then ResetTerrain to lay the track, then advance frames and
 * read back the codes and z positions of the segments shown. Scenes are addressed by their index
 * in the list given to Build, with separate index lists for normal scenes and bonus roads. Saved
 * position, status, speed and score are shared through Modules, so their values at the moment
 * ResetTerrain is called decide which track appears.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/Random.hpp"
#include "track/HeroBase.hpp"
#include "unit/track/TrackFixture.hpp"

using platform::Random;

namespace {
// The digit in a code is the segment's position in its scene, which lets tests compute the
// position as code[1] - '0'.
const std::vector<std::string> sceneA = {"A0", "A1", "A2", "A3", "A4", "A5"};
const std::vector<std::string> sceneB = {"B0", "B1", "B2", "B3", "B4", "B5"};
const std::vector<std::string> road = {"R0", "R1", "R2", "R3", "R4", "R5"};

// A character standing on ground of the given height.
struct StandingHero : platform::Component, HeroBase {
  float ground = 0;
  // The height returned here is what the snapshot is expected to store in its w component.
  float GetGroundNear() const override { return ground; }
  StatusHero GetStatusHero() const override { return StatusHero::run; }
  platform::Vector3 GetOldPoint() const override { return {0, 0, 0}; }
};

// Flattens the scenes in the order given, so kinds[0] is A0 when sceneA comes first. Each kind
// keeps the fixture's defaults until a test changes it.
std::vector<TrackTest::Kind> KindsOf(std::initializer_list<std::vector<std::string>> scenes) {
  std::vector<TrackTest::Kind> kinds;
  for (const auto& scene : scenes)
    for (const auto& code : scene) kinds.push_back({code});
  return kinds;
}
}  // namespace

TEST_F(TrackTest, PoolHoldsOneSegmentPerCodeBuiltOnePerStep) {
  engine->Instantiate({"Pool", [&](platform::GameObject& root) {
                         pool = root.AddComponent<CreatePoolTerrains>();
                         for (const char* code : {"X", "Y"})
                           pool->listTypeTerrain.push_back(
                               {code, {code, [code](platform::GameObject& s) {
                                         // The code is captured by value because the pool runs
                                         // this builder later, when the loop variable no longer
                                         // exists.
                                         s.AddComponent<TerrainInformation>()->codeTerrain = code;
                                       }}});
                         // Codes repeat on purpose. The pool must build 3 + 2 = 5 separate
                         // segments from two kinds, not share one between two places.
                         pool->listSceneTerrain = {{{"X", "Y", "X"}}, {{"Y", "Y"}}};
                       }});
  pool->CallStart();
  EXPECT_EQ(pool->GetPercent(), 0.0f);
  Frames(1);  // 1/60 s: no physics step yet
  EXPECT_EQ(pool->runTime, 0);
  // Two frames are 0.033 s, which holds one physics step of 0.02 s, and so one segment: 1 of 5 is
  // 0.2.
  Frames(1);
  EXPECT_EQ(pool->runTime, 1);
  EXPECT_FLOAT_EQ(pool->GetPercent(), 0.2f);
  // Twelve frames in total make ten steps, more than the five needed, so the share must stop at
  // exactly 1.
  Frames(10);
  EXPECT_EQ(pool->GetPercent(), 1.0f);
  ASSERT_EQ(pool->listUseTerrain.size(), 2u);
  std::vector<std::string> built;
  for (const auto& scene : pool->listUseTerrain)
    for (const auto& seg : scene.listTerrain) {
      built.push_back(seg->codeTerrain);
      // Pooled segments wait inactive until the controller places them.
      EXPECT_FALSE(seg->gameObject().activeSelf());
    }
  EXPECT_EQ(built, (std::vector<std::string>{"X", "Y", "X", "Y", "Y"}));
}

TEST_F(TrackTest, NormalSceneLoopsAndRecyclesOneSegmentAFrame) {
  // Scenes 0 and 1 are the normal ones and scene 2 is the bonus road. Most tests below use this
  // same layout.
  Build(KindsOf({sceneA, sceneB, road}), {sceneA, sceneB, road}, {0, 1}, {2});
  terrain->ResetTerrain();
  EXPECT_EQ(Codes(), (std::vector<std::string>{"A0", "A1", "A2", "A3"}));
  // Four segments of length 10 are laid end to end, with the first one's middle at 0.
  EXPECT_EQ(Zs(), (std::vector<float>{0, 10, 20, 30}));
  // element 0 goes when its far end is 15 behind: z <= -20; the track moves 10 × 0.78 units a second
  Play(60 * 3);  // 23.4 units: A0 has gone
  EXPECT_EQ(Codes().front(), "A1");
  Play(60 * 10);
  EXPECT_EQ(terrain->listShowTerrain.size(), 4u);
  const auto codes = Codes();
  for (std::size_t i = 1; i < codes.size(); ++i) {
    // Position 5 must be followed by (5 + 1) % 6 = 0; comparing neighbours works wherever the
    // track has got to.
    const int prev = codes[i - 1][1] - '0', next = codes[i][1] - '0';
    EXPECT_EQ(next, (prev + 1) % 6) << "positions wrap to 0 after the last";
  }
  const auto zs = Zs();
  // A new segment must join the end of the one before it without a gap or overlap, however far the
  // track has moved in between.
  for (std::size_t i = 1; i < zs.size(); ++i) EXPECT_NEAR(zs[i] - zs[i - 1], 10, 1e-3);
}

TEST_F(TrackTest, DistanceScoreAndItsText) {
  Build(KindsOf({sceneA, sceneB, road}), {sceneA, sceneB, road}, {0, 1}, {2});
  terrain->ResetTerrain();
  Modules::xPointPlayer = 2;
  Play(60);
  // 1 s at 10 × 0.78 units a second, doubled
  EXPECT_NEAR(Modules::scorePlayer, 15.6, 0.05);
  // Seven digits is the minimum width: shorter scores get leading zeros, and the eight digits
  // below are kept whole.
  EXPECT_EQ(TerrainController::ScoreText(12345), "0012345");
  EXPECT_EQ(TerrainController::ScoreText(12345678), "12345678");
  EXPECT_EQ(TerrainController::ScoreText(2.5f), "0000002");  // ties to even
}

TEST_F(TrackTest, TutorialLoopsOverTheFirstPositionsWithoutScore) {
  Build(KindsOf({sceneA, sceneB, road}), {sceneA, sceneB, road}, {0, 1}, {2});
  Modules::gameGuide = "YES";
  terrain->ResetTerrain();
  // At the 7.8 units a second used above, 20 s would be about 156 units, enough to pass positions
  // 4 and 5 several times if the loop did not turn back before them.
  Play(60 * 20);
  for (const auto& code : Codes()) EXPECT_LT(code[1] - '0', 4) << code;
  EXPECT_EQ(Modules::scorePlayer, 0);
}

TEST_F(TrackTest, AlternativesRespectChanceAndTheProtectedWindow) {
  // A0 may be replaced by A5 (outside the window) or A2 (inside it at first)
  auto kinds = KindsOf({sceneA, sceneB, road});
  kinds[0].alternatives = {"A5"};
  // At 100 the replacement is certain, so one reset is enough to see it.
  kinds[0].percentRan = 100;
  Build(kinds, {sceneA, sceneB, road}, {0, 1}, {2});
  terrain->ResetTerrain();
  EXPECT_EQ(Codes().front(), "A5");

  auto inside = KindsOf({sceneA, sceneB, road});
  inside[0].alternatives = {"A2"};
  inside[0].percentRan = 100;
  // Building again replaces pool and terrain, so the checks below read the new track.
  Build(inside, {sceneA, sceneB, road}, {0, 1}, {2});
  terrain->ResetTerrain();
  EXPECT_EQ(Codes().front(), "A0") << "the next positions' own segments are never taken";

  auto never = KindsOf({sceneA, sceneB, road});
  never[0].alternatives = {"A5"};
  never[0].percentRan = 0;
  Build(never, {sceneA, sceneB, road}, {0, 1}, {2});
  // One reset could miss a rare replacement, so a chance of 0 is tried 20 times.
  for (int i = 0; i < 20; ++i) {
    terrain->ResetTerrain();
    EXPECT_EQ(Codes().front(), "A0");
  }
}

TEST_F(TrackTest, SnapshotRestoresTheSameTrack) {
  auto kinds = KindsOf({sceneA, sceneB, road});
  for (auto& kind : kinds) {
    // Nearly every kind may turn into A5, and A5 into A1. The position alone therefore cannot
    // bring the same track back: the codes must be restored too.
    kind.alternatives = {kind.code == "A5" ? "A1" : "A5"};
    kind.percentRan = 50;
  }
  Build(kinds, {sceneA, sceneB, road}, {0, 1}, {2});
  terrain->ResetTerrain();
  // The 13 extra frames stop the track partway through a segment, so the restored offset has to be
  // right and not merely a multiple of 10.
  Play(60 * 7 + 13);
  const auto codes = Codes();
  const auto zs = Zs();
  TerrainController::UpdateIndexRunTerrain();
  EXPECT_EQ(Modules::listCodeTerrain, TerrainController::JoinCodes(codes));
  // Play left the status at play. Going back to the menu makes the next reset lay the saved track.
  Modules::statusGame = StatusGame::menu;
  terrain->ResetTerrain();
  EXPECT_EQ(Codes(), codes);
  const auto restored = Zs();
  ASSERT_EQ(restored.size(), zs.size());
  for (std::size_t i = 0; i < zs.size(); ++i) EXPECT_NEAR(restored[i], zs[i], 1e-3);
  // the snapshot was saved as well
  EXPECT_EQ(Read("SaveIndexRunTerrain"), std::to_string(Modules::indexRunTerrain));
  EXPECT_EQ(Read("SaveCodeRunTerrain"), TerrainController::JoinCodes(codes));
}

TEST_F(TrackTest, SnapshotFallsBackToASegmentFitForTheMenu) {
  auto kinds = KindsOf({sceneA, sceneB, road});
  // Only A2 and A3 are unfit, so a search backwards from position 2 ends at 1.
  for (auto& kind : kinds) kind.supportMenu = kind.code != "A3" && kind.code != "A2";
  Build(kinds, {sceneA, sceneB, road}, {0, 1}, {2});
  Modules::indexRunTerrain = 2;
  terrain->ResetTerrain();  // A2 A3 A4 A5 on the track, A2 not fit for the menu
  const platform::Vector4 point = terrain->GetPointRunTerrain();
  // x is the scene and y the position; w is the ground height, 0 here because there is no
  // character.
  EXPECT_EQ(point, platform::Vector4(0, 1, 0, 0)) << "position 1 is the nearest earlier fit one";
  // The codes on show began at A2 and would not match a start at position 1, so none are kept.
  EXPECT_EQ(terrain->listCodeTerrain, "");
}

TEST_F(TrackTest, SnapshotKeepsTheGroundTheHeroStandsOn) {
  Build(KindsOf({sceneA, sceneB, road}), {sceneA, sceneB, road}, {0, 1}, {2});
  terrain->ResetTerrain();
  EXPECT_EQ(terrain->GetPointRunTerrain().w, 0) << "no character";
  platform::GameObject* character = engine->CreateGameObject("Character");
  Modules::mainCharacter = character;
  EXPECT_EQ(terrain->GetPointRunTerrain().w, 0) << "a character without a hero";
  // The hero is looked up at the time of the call: the same controller, without another reset, now
  // reports the height.
  character->AddComponent<StandingHero>()->ground = 5.5f;
  EXPECT_FLOAT_EQ(terrain->GetPointRunTerrain().w, 5.5f);
}

TEST_F(TrackTest, NewSceneNeverRepeatsAndBonusRoadReturnsToThePreviousScene) {
  const std::vector<std::string> sceneC = {"C0", "C1", "C2", "C3", "C4", "C5"};
  // Three normal scenes leave two candidates on each change, so the choice stays open while a
  // repeat is excluded.
  Build(KindsOf({sceneA, sceneB, sceneC, road}), {sceneA, sceneB, sceneC, road}, {0, 1, 2}, {3});
  terrain->ResetTerrain();
  for (int i = 0; i < 30; ++i) {
    const int before = terrain->indexScenesNow;
    // -1 asks for no particular scene. With a free choice among three, 30 draws would almost
    // surely show a repeat.
    terrain->SetNewScene(-1);
    EXPECT_NE(terrain->indexScenesNow, before);
  }
  const int played = terrain->indexScenesNow;
  terrain->SetBonusScene();
  EXPECT_EQ(terrain->indexScenesNow, 3);
  // Asks for a scene that differs from the one played before the bonus road: 1 if that was 2,
  // otherwise 2. Ending up on the played one shows that the return takes precedence over the
  // request.
  terrain->SetNewScene(2 == played ? 1 : 2);
  EXPECT_EQ(terrain->indexScenesNow, played);
}

TEST_F(TrackTest, BonusRoadRewindRampsSpeedAndRestoresIt) {
  Build(KindsOf({sceneA, sceneB, road}), {sceneA, sceneB, road}, {0, 1}, {2});
  terrain->ResetTerrain();
  // An unusual speed, so that finding it again after the rewind cannot be mistaken for a default.
  Modules::speedGame = 1.2f;
  Modules::statusGame = StatusGame::bonusEffect;
  terrain->numEditSpeed = 0.01f;  // a slow fly-over, so the whole ramp shows
  terrain->SetBonusScene();
  EXPECT_EQ(Modules::speedGame, 0);
  EXPECT_EQ(terrain->runFront, -1);
  // The rewind starts at the far end of the road, so the codes run downwards and R0 is not yet on
  // show.
  EXPECT_EQ(Codes(), (std::vector<std::string>{"R5", "R4", "R3", "R2", "R1"}));
  Frames(60 * 5);  // +0.75 every 0.25 s from 1.5 s on, while below 10
  // 13 additions give 9.75, still below 10, so a 14th follows and makes 10.5. It comes at 1.5 + 13
  // × 0.25 = 4.75 s, within the five seconds.
  EXPECT_FLOAT_EQ(Modules::speedGame, 10.5f);
  EXPECT_EQ(Modules::scorePlayer, 0);
  // Back to the fixture's value, so the remaining road passes within the frame limit of the loop
  // below.
  terrain->numEditSpeed = 10;
  for (int frame = 0; frame < 60 * 5 && terrain->runFront < 0; ++frame) Frames(1);
  ASSERT_EQ(terrain->runFront, 1);
  EXPECT_TRUE(Modules::startBonusRoad);
  EXPECT_FLOAT_EQ(Modules::speedGame, 1.2f);
  // The direction turns once the rewind has reached the beginning, which puts R0 in front.
  EXPECT_EQ(Codes().front(), "R0");
  // run forward to the road's end: nothing is placed after its last segment
  Modules::useBonus = true;
  // Noted along the way, because at the end the list is empty and no longer shows what was placed.
  bool placedLast = false;
  for (int frame = 0; frame < 60 * 30 && !terrain->listShowTerrain.empty(); ++frame) {
    Frames(1);
    // The empty check has to come before back(), which must not be called on an empty vector.
    placedLast = placedLast || (!Codes().empty() && Codes().back() == "R5");
  }
  EXPECT_TRUE(placedLast);
  EXPECT_TRUE(terrain->listShowTerrain.empty());
}

TEST_F(TrackTest, SnapshotOnABonusRoadSavesTheStart) {
  Build(KindsOf({sceneA, sceneB, road}), {sceneA, sceneB, road}, {0, 1}, {2});
  terrain->ResetTerrain();
  terrain->SetBonusScene();
  // All zeros means the first position of scene 0, whatever part of the bonus road is on show.
  EXPECT_EQ(terrain->GetPointRunTerrain(), platform::Vector4(0, 0, 0, 0));
}

TEST_F(TrackTest, GameOverPushesTheTrackThreeUnitsThenStops) {
  Build(KindsOf({sceneA, sceneB, road}), {sceneA, sceneB, road}, {0, 1}, {2});
  terrain->ResetTerrain();
  const float start = Zs().front();
  Modules::statusGame = StatusGame::over;
  // 3 units over 12 frames are 0.25 a frame. The 13th frame makes 3.25 and raises
  // runGameOverEffect, and the 20 frames after it must add nothing.
  Frames(12);
  EXPECT_NEAR(Zs().front() - start, 3.0f, 1e-4);
  EXPECT_FALSE(Modules::runGameOverEffect);
  Frames(1);
  EXPECT_TRUE(Modules::runGameOverEffect);
  Frames(20);
  EXPECT_NEAR(Zs().front() - start, 3.25f, 1e-4);
}

TEST_F(TrackTest, SpeedRampStepsOnlyInPlayAndStopsAtTheCeiling) {
  Build(KindsOf({sceneA, sceneB, road}), {sceneA, sceneB, road}, {0, 1}, {2});
  terrain->stepSpeedMove = 0.1f;
  terrain->ResetTerrain();
  Frames(60 * 4);  // menu: the ramp only reschedules
  EXPECT_FLOAT_EQ(Modules::speedGame, 0.78f);
  Play(60 * 6);
  // Two steps of 0.1 on top of the 0.78 that the menu left unchanged.
  EXPECT_NEAR(Modules::speedGame, 0.98f, 1e-4);
  Play(60 * 60);
  EXPECT_FLOAT_EQ(Modules::speedGame, Modules::maxSpeedGame);
  // At the ceiling the repeating call is cancelled as well, so nothing goes on raising the speed.
  EXPECT_FALSE(terrain->IsInvoking("UpdateSpeedMap"));
}

TEST_F(TrackTest, ASegmentIsNeverOnTheTrackTwiceAcrossTheLoop) {
  // every position wants another position's segment: the protected window must
  // hold across the end of the loop
  auto kinds = KindsOf({sceneA, sceneB, road});
  for (int i = 0; i < 6; ++i) {
    // Position 0 wants A2 or A4, and position 4 wants A0 or A2, because (4 + 2) % 6 = 0. The
    // wrapped wishes are the ones that test the end of the loop.
    kinds[static_cast<std::size_t>(i)].alternatives = {sceneA[static_cast<std::size_t>((i + 2) % 6)],
                                                       sceneA[static_cast<std::size_t>((i + 4) % 6)]};
    kinds[static_cast<std::size_t>(i)].percentRan = 50;
  }
  Build(kinds, {sceneA, sceneB, road}, {0, 1}, {2});
  terrain->ResetTerrain();
  Modules::statusGame = StatusGame::play;
  for (int frame = 0; frame < 60 * 40; ++frame) {
    Frames(1);
    // Compares the segment objects rather than their codes. insert reports false for a pointer
    // already in the set, which means one object in two places.
    std::set<const TerrainInformation*> seen;
    for (const auto& segment : terrain->listShowTerrain)
      ASSERT_TRUE(seen.insert(segment.get()).second) << "frame " << frame << ": " << segment->codeTerrain;
  }
}

TEST_F(TrackTest, SavedPositionOutsideTheDataStartsTheFirstSceneOver) {
  Build(KindsOf({sceneA, sceneB, road}), {sceneA, sceneB, road}, {0, 1}, {2});
  struct Case {
    int scene, position;
  };
  // Scenes 7 and -1 do not exist, scene 2 is the bonus road and not a normal scene, and positions
  // 6 and -3 lie outside 0 to 5.
  for (const Case c : {Case{7, 2}, Case{-1, 0}, Case{2, 1}, Case{1, 6}, Case{1, -3}}) {
    Modules::indexTypeTerrain = c.scene;
    Modules::indexRunTerrain = c.position;
    // An offset and codes that would show if any of the rejected save were used: the front must be
    // at 0, not shifted by 12.5, and no B segment may appear.
    Modules::pointRunTerrain = 12.5f;
    Modules::listCodeTerrain = "B3;B4";
    terrain->ResetTerrain();
    EXPECT_EQ(terrain->indexScenesNow, 0) << c.scene << "/" << c.position;
    EXPECT_EQ(Codes(), (std::vector<std::string>{"A0", "A1", "A2", "A3"}));
    EXPECT_EQ(Zs().front(), 0);
  }
}
