/*
 * Steps an EnemyController behind a simple runner and checks where it stands, which clip it plays
 * and whether its figure shows. The runner's position and status are copied nine physics steps
 * late, so the tests count steps exactly. Modules::distanceEnemy sends the chaser near or far, and
 * Modules::statusGame decides between following and the clips of a game over. Tests set these
 * static values or the runner directly, then let frames run.
 */
#include <gtest/gtest.h>

#include "platform/Transform.hpp"
#include "track/EnemyController.hpp"
#include "track/HeroBase.hpp"
#include "unit/core/ModulesFixture.hpp"

using platform::AnimationClip;
using platform::GameObject;
using platform::Vector3;

namespace {

// A runner without behaviour of its own: tests set its status directly, while the ground height
// and the old point stay fixed.
struct StubHero : platform::Component, HeroBase {
  StatusHero status = StatusHero::run;
  float GetGroundNear() const override { return 0; }
  StatusHero GetStatusHero() const override { return status; }
  Vector3 GetOldPoint() const override { return {5, 0, 0}; }
};

class EnemyControllerTest : public ModulesTest {
 protected:
  // The runner is stored in Modules and the clips are set before ReStart runs. The figure must be
  // the first child, as Shown looks at child 0.
  EnemyControllerTest() {
    GameObject* hero = engine->CreateGameObject("Hero");
    runner = hero->AddComponent<StubHero>();
    Modules::mainCharacter = hero;
    GameObject* root = engine->CreateGameObject("Chaser");
    engine->CreateGameObject("Figure", root);
    chaser = root->AddComponent<EnemyController>();
    chaser->aniEnemy = root->AddComponent<platform::ClipPlayer>();
    for (auto [clip, name] : {std::pair{&chaser->aniRun, "run"},
                              {&chaser->aniJump, "jump"},
                              {&chaser->aniFall, "fall"},
                              {&chaser->aniStan, "stunned"},
                              {&chaser->aniAttack, "attack"},
                              {&chaser->aniIdleStart, "idle"}})
      *clip = std::make_shared<const AnimationClip>(AnimationClip{name, 2, nullptr});
    Modules::statusGame = StatusGame::play;
    chaser->ReStart(false);
  }
  // One physics step a frame.
  void Steps(int n) { Frames(n, platform::Time::fixedDeltaTime); }
  void MoveRunner(float x) { runner->transform().localPosition.x = x; }
  const std::string& Playing() const { return chaser->aniEnemy->clipName(); }
  bool Shown() const { return chaser->gameObject().GetChild(0)->activeSelf(); }
  float ChaserX() const { return chaser->transform().position().x; }

  StubHero* runner = nullptr;
  EnemyController* chaser = nullptr;
};

TEST_F(EnemyControllerTest, ReplaysTheRunnersPathNineStepsAfterEachStepStartingAtTheTenth) {
  const float offset = chaser->pointX;  // runner at 0, chaser at pointX: kept apart by that much
  MoveRunner(5);
  Steps(9);
  EXPECT_FLOAT_EQ(chaser->pointNewEnemy.x, offset) << "the first nine steps follow nothing";
  Steps(1);
  EXPECT_FLOAT_EQ(chaser->pointNewEnemy.x, 5 + offset) << "the tenth step follows the first";
  EXPECT_EQ(chaser->stepHero.size(), 9u);

  // Recorded at step 11, the lane change is followed at step 20; at step 19 the target is still
  // the old lane.
  MoveRunner(0);  // a lane change recorded at the next step ...
  Steps(9);
  EXPECT_FLOAT_EQ(chaser->pointNewEnemy.x, 5 + offset);
  Steps(1);
  EXPECT_FLOAT_EQ(chaser->pointNewEnemy.x, offset) << "... is followed nine steps after it";
  EXPECT_LE(chaser->stepHero.size(), 10u);
}

TEST_F(EnemyControllerTest, TheFollowFactorIsClampedSoALongFrameNeverOvershoots) {
  MoveRunner(5);
  Steps(10);
  const float target = chaser->pointNewEnemy.x;
  // Clamped to 1, the factor lands the chaser exactly on its target; 4 would carry it three times
  // the distance beyond.
  Frames(1, 0.2f);  // 20 × 0.2 = 4 unclamped
  EXPECT_FLOAT_EQ(ChaserX(), target);
}

TEST_F(EnemyControllerTest, CopiesTheRunnersJumpLateAndReturnsToItsRunClip) {
  runner->status = StatusHero::jump;
  Steps(9);
  EXPECT_EQ(Playing(), "run");
  Steps(1);
  EXPECT_EQ(Playing(), "jump");
  runner->status = StatusHero::run;
  Steps(10);
  EXPECT_EQ(Playing(), "run");
}

TEST_F(EnemyControllerTest, FallsBackOutOfSightAndComesNearAgainUnlessABonusRoadRuns) {
  Modules::distanceEnemy = 2;
  Frames(1);
  EXPECT_TRUE(chaser->mesMoveNearFar);
  EXPECT_TRUE(Shown()) << "visible while it drops back";
  // The speed is 11.7 units a second, so the way takes about 3.03 s and 240 frames leave a margin.
  Frames(240);  // 35.5 units at 15 × 0.78 a second: 3 s
  EXPECT_FLOAT_EQ(chaser->transform().position().z, chaser->pointZFar);
  EXPECT_FALSE(Shown());

  Modules::useBonus = true;
  Modules::distanceEnemy = 1;
  Frames(1);
  EXPECT_FALSE(Shown()) << "the bonus road keeps it hidden";
  Modules::useBonus = false;
  // A move starts when distanceEnemy changes. It already stands at 1 from the bonus road, so it
  // goes to 2 for a frame to make the next 1 a change.
  Modules::distanceEnemy = 2;
  Frames(1);
  Modules::distanceEnemy = 1;
  Frames(1);
  EXPECT_TRUE(Shown());
  Frames(240);  // 35.5 units at 15 × 0.78 a second: 3 s
  EXPECT_FLOAT_EQ(chaser->transform().position().z, chaser->pointZNear);
}

TEST_F(EnemyControllerTest, ACaptureBringsItBehindTheRunnerAtOnceWithoutAMove) {
  Modules::distanceEnemy = 2;
  Frames(240);  // 35.5 units at 15 × 0.78 a second: 3 s
  ASSERT_FALSE(Shown());
  Modules::distanceEnemy = 0;
  chaser->SetNearFarPoint(false);
  EXPECT_FLOAT_EQ(chaser->transform().position().z, chaser->pointZNear);
  EXPECT_TRUE(Shown());
  Frames(1);
  EXPECT_FALSE(chaser->mesMoveNearFar) << "a change to 0 starts no move";
}

TEST_F(EnemyControllerTest, AtGameOverTheCaptureOrStunnedClipByTheRunnersFall) {
  const struct {
    StatusHero fall;
    const char* clip;
  } cases[] = {{StatusHero::fallC, "attack"}, {StatusHero::fallB, "stunned"}, {StatusHero::fallA, "stunned"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.clip);
    // Clears the choice made in the case before; the runner is also put back to running, or its
    // old fall would be taken at once.
    chaser->ReStart(false);
    Modules::statusGame = StatusGame::play;
    runner->status = StatusHero::run;
    Frames(1);
    Modules::statusGame = StatusGame::over;
    Frames(3);
    EXPECT_EQ(Playing(), "run") << "no choice before the runner's fall is known";
    runner->status = c.fall;
    Frames(1);
    EXPECT_EQ(Playing(), c.clip);
    EXPECT_TRUE(chaser->overGame);
    Frames(200);
    EXPECT_EQ(Playing(), c.clip) << "no return to running at game over";
  }
}

TEST_F(EnemyControllerTest, MenuClipsReportTheirLengthAndSpeedZeroPlaysNothing) {
  // The length is divided by the speed: 2 s at 0.5 give 4. A speed of 0 or a null clip returns 0,
  // and speed 0 leaves the idle clip playing.
  EXPECT_FLOAT_EQ(chaser->CallAniMenu(chaser->aniIdleStart, 0.5f), 4);
  EXPECT_EQ(Playing(), "idle");
  EXPECT_FLOAT_EQ(chaser->CallAniMenu(chaser->aniRun, 0), 0);
  EXPECT_EQ(Playing(), "idle");
  EXPECT_FLOAT_EQ(chaser->CallAniMenu(nullptr, 1), 0);
}

}  // namespace
