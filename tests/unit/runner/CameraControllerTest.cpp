#include <gtest/gtest.h>

#include <cmath>

#include "platform/Animator.hpp"
#include "platform/Time.hpp"
#include "runner/CameraController.hpp"
#include "runner/HeroController.hpp"
#include "unit/core/ModulesFixture.hpp"

using platform::GameObject;
using platform::Vector3;

namespace {

constexpr Vector3 offset{0, 9, -13};
constexpr Vector3 tilt{18, 0, 0};

// A main camera with its menu animator and rig, and a runner at the origin.
class CameraRigTest : public ModulesTest {
 protected:
  CameraRigTest() {
    hero = engine->CreateGameObject("Hero");
    Modules::mainCharacter = hero;
    Modules::allowUseHoverbike = true;  // nothing overhead unless a case says so
    camera = engine->CreateGameObject("MainCamera");
    animator = camera->AddComponent<platform::Animator>();
    animator->AddState({"CameraMenu", 0, false, "", {}, {}});
    animator->AddState({"CameraMenuRun", 0, false, "", {}, {}});
    rig = camera->AddComponent<CameraController>();
    rig->originPoint = offset;
    rig->originAngle = tilt;
    Frames(1);
  }

  // Menu over: the animator reaches its running pose and the rig takes over.
  void StartFollowing() {
    rig->CallStart();
    animator->Play("CameraMenuRun");
    Frames(7);
    ASSERT_TRUE(rig->mesStartFollow);
  }

  Vector3 At() const { return camera->transform().position(); }

  GameObject* hero = nullptr;
  GameObject* camera = nullptr;
  platform::Animator* animator = nullptr;
  CameraController* rig = nullptr;
};

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

TEST_F(CameraRigTest, WaitsInTheMenuPoseUntilTheAnimatorReachesCameraMenuRunThenFollowsTheRunner) {
  rig->CallStart();
  EXPECT_EQ(At(), offset) << "CallStart jumps to the menu pose";
  EXPECT_EQ(camera->transform().localEulerAngles(), tilt);
  hero->transform().localPosition = {5, 0, 0};
  Frames(60);
  EXPECT_EQ(At(), offset) << "the rig waits while the menu animation runs";
  EXPECT_FALSE(rig->mesStartFollow);
  EXPECT_TRUE(animator->enabled());

  animator->Play("CameraMenuRun");
  Frames(7);  // checked every 0.1 s
  EXPECT_TRUE(rig->mesStartFollow);
  EXPECT_EQ(rig->objectFollow.get(), hero);
  EXPECT_FALSE(animator->enabled()) << "the rig now owns the camera";
  EXPECT_EQ(rig->deltaPoint, offset);
  EXPECT_EQ(rig->originDeltaPoint, offset);
  EXPECT_EQ(rig->deltaAngle, tilt);
  Frames(120);
  EXPECT_LT(glm::length(At() - (Vector3(5, 0, 0) + offset)), 0.01f) << "it glides over the runner's lane";

  // a new run: back to the menu pose, waiting again though the last runner is still there
  animator->SetEnabled(true);
  animator->Play("CameraMenu");
  rig->CallStart();
  EXPECT_EQ(At(), offset);
  Frames(30);
  EXPECT_EQ(At(), offset);
  EXPECT_EQ(rig->deltaPoint, Vector3(0, 0, 0));
  animator->Play("CameraMenuRun");
  Frames(7);
  EXPECT_EQ(rig->objectFollow.get(), hero);
  EXPECT_EQ(rig->deltaPoint, offset);
}

TEST_F(CameraRigTest, SmoothingIsCriticallyDampedAndNeverOvershoots) {
  // from rest a critically damped follow covers 1 - 3/e^2 of the way in one smoothing time
  Vector3 velocity{0, 0, 0}, p{0, 0, 0};
  const float dt = 1.0f / 60;
  for (int i = 0; i < 15; ++i) p = CameraController::SmoothDamp(p, {10, 0, 0}, velocity, 0.25f, dt);
  EXPECT_NEAR(p.x, 10 * (1 - 3 * std::exp(-2.0f)), 0.1f);
  float last = p.x;
  for (int i = 0; i < 300; ++i) {
    p = CameraController::SmoothDamp(p, {10, 0, 0}, velocity, 0.25f, dt);
    ASSERT_LE(p.x, 10.0f) << "step " << i;
    ASSERT_GE(p.x, last);
    last = p.x;
  }
  EXPECT_NEAR(p.x, 10, 1e-3f);
  // a step that would pass the target lands on it and stops
  Vector3 fast{500, 0, 0};
  EXPECT_EQ(CameraController::SmoothDamp({9.9f, 0, 0}, {10, 0, 0}, fast, 0.25f, dt), Vector3(10, 0, 0));
  EXPECT_EQ(fast, Vector3(0, 0, 0));
  // a paused frame moves nothing
  Vector3 v{1, 0, 0};
  EXPECT_EQ(CameraController::SmoothDamp({3, 0, 0}, {10, 0, 0}, v, 0.25f, 0), Vector3(3, 0, 0));
  // angles go component by component, without wrapping at 360
  Vector3 spin{0, 0, 0};
  const Vector3 a = CameraController::SmoothDampEach({350, 0, 0}, {10, 0, 0}, spin, 0.25f, dt);
  EXPECT_LT(a.x, 350) << "from 350 toward 10 the long way down, as the values say";
}

TEST_F(CameraRigTest, ASmoothingTimeOfZeroOrLessDuringLiftsStillFollowsWithoutBreaking) {
  StartFollowing();
  for (float time : {0.0f, -0.3f, 1e-9f}) {
    SCOPED_TRACE(time);
    rig->timeFollow = time;  // a trampoline lift on the ground sets 0.03 x height = 0
    hero->transform().localPosition = {0, 4, 0};
    Frames(2);
    EXPECT_TRUE(Finite(At()));
    EXPECT_TRUE(Finite(rig->velocityPoint));
    EXPECT_LT(glm::length(At() - hero->transform().position() - rig->FollowOffset()), 1e-3f)
        << "the tightest follow sits on the target";
    hero->transform().localPosition = {0, 0, 0};
    Frames(2);
  }
}

TEST_F(CameraRigTest, CeilingLoweringFollowsTheRunnersHeightOnlyWhenSomethingIsAbove) {
  StartFollowing();
  struct Case {
    const char* name;
    float y;
    bool overhead;  // allowUseHoverbike false
    float lowered;  // expected drop of the offset's height
  };
  const Case cases[] = {
      {"running under a roof", 0, true, 0.4f},
      {"jumping under a roof", 5, true, 2.4f},
      {"just below the top of the range", 13.9f, true, 5.96f},
      {"at the top of the range", 14, true, 0},
      {"below the normal track", -22, true, -0.52f},
      {"open sky", 5, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hero->transform().localPosition = {0, c.y, 0};
    Modules::allowUseHoverbike = !c.overhead;
    EXPECT_NEAR(rig->FollowOffset().y, offset.y - c.lowered, 1e-4f);
    EXPECT_EQ(rig->FollowOffset().z, offset.z);
  }
  // no lowering during flights and lifts, nor for a followed object that is not the runner
  hero->transform().localPosition = {0, 5, 0};
  Modules::allowUseHoverbike = false;
  for (bool* flag : {&Modules::useJumper, &Modules::useRocket, &Modules::useCable}) {
    *flag = true;
    EXPECT_EQ(rig->FollowOffset().y, offset.y);
    *flag = false;
  }
  Modules::statusGame = StatusGame::flyScene;
  EXPECT_EQ(rig->FollowOffset().y, offset.y);
  Modules::statusGame = StatusGame::play;
  auto* controller = hero->AddComponent<HeroController>();
  controller->hideMeshBonus = true;  // hidden on the bonus road
  EXPECT_EQ(rig->FollowOffset().y, offset.y);
  controller->hideMeshBonus = false;
  EXPECT_NEAR(rig->FollowOffset().y, offset.y - 2.4f, 1e-4f);
  GameObject* gate = engine->CreateGameObject("Gate");
  gate->transform().localPosition = {0, 5, 30};
  rig->SetObjectFollow(gate);
  EXPECT_EQ(rig->FollowOffset().y, offset.y);
  Frames(120);
  EXPECT_LT(glm::length(At() - (gate->transform().position() + offset)), 0.05f) << "the rig follows the gate";
}

TEST_F(CameraRigTest, BalloonOffsetFixedShotAndAVanishedRunner) {
  StartFollowing();
  Frames(60);
  // the balloon flight raises the offset by 3 and the descent puts it back
  rig->UpdateDeltaPoint({0, 3, 0});
  Frames(90);
  EXPECT_NEAR(At().y, offset.y + 3, 0.01f);
  rig->deltaPoint = rig->originDeltaPoint;
  Frames(90);
  EXPECT_NEAR(At().y, offset.y, 0.01f);

  // the bonus road's fixed shot: put there at once, held, then a slow glide back
  rig->SetPointAngle({0, 19.5f, -5.5f}, {25, 0, 0}, 1.5f, 1);
  EXPECT_EQ(At(), Vector3(0, 19.5f, -5.5f));
  EXPECT_EQ(camera->transform().localEulerAngles(), Vector3(25, 0, 0));
  Frames(80);
  EXPECT_EQ(At(), Vector3(0, 19.5f, -5.5f)) << "held for timeStay";
  Frames(20);
  EXPECT_TRUE(rig->allowFollow);
  EXPECT_EQ(rig->timeFollow, 1);
  Frames(30);
  EXPECT_GT(At().y, offset.y + 3) << "a smoothing time of 1 glides slowly";
  rig->ResetTimeFollow();
  EXPECT_EQ(rig->timeFollow, rig->originTimeFollow);
  Frames(120);
  EXPECT_NEAR(At().y, offset.y, 0.05f);

  // the runner of the last run is gone: the rig stands still
  const Vector3 before = At();
  engine->Destroy(hero);
  Frames(30);
  EXPECT_EQ(At(), before);
}
