/*
 * Checks what happens to the content of one track segment, built by hand from game objects without
 * a track around it. The first tests cover a segment's reset, both spread over frames and done at
 * once, and compare the content with what GetStart recorded. The others start single obstacles,
 * trains and a bonus platform and then advance time with Frames, where 6 frames of 1/60 s hold
 * five physics steps of 0.02 s. Game state travels through the static fields of Modules, so a test
 * writes status, speed and runner there before it starts an object.
 */
#include <gtest/gtest.h>

#include "items/ItemInformation.hpp"
#include "platform/Time.hpp"
#include "track/BarrierController.hpp"
#include "track/BonusRoadDown.hpp"
#include "track/TerrainInformation.hpp"
#include "unit/core/ModulesFixture.hpp"

using platform::GameObject;

namespace {

// The helpers only build objects. Nothing is started until a test calls CallStart or GetStart,
// which leaves room to change fields first.
class SegmentTest : public ModulesTest {
 protected:
  SegmentTest() {
    // obstacles as the real track shows them; the first-run guide hides them (tested below)
    Modules::gameGuide = "NO";
    Modules::statusGame = StatusGame::play;
  }

  // An obstacle root at world z with its BarrierController.
  BarrierController* Obstacle(float z, float length = 2, GameObject* parent = nullptr) {
    // Without a parent the local z is also the world z, which the distances in the tests count on.
    GameObject* root = engine->CreateGameObject("Obstacle", parent);
    root->transform().localPosition = {0, 0, z};
    auto* barrier = root->AddComponent<BarrierController>();
    // The root is the middle of the obstacle: length 2 at z 30 puts the near end at 30 - 1 = 29.
    barrier->lengthBarrier = length;
    return barrier;
  }
  GameObject* Pickup(GameObject* parent) {
    GameObject* item = engine->CreateGameObject("Pickup", parent);
    item->AddComponent<ItemInformation>();
    return item;
  }
};

}  // namespace

TEST_F(SegmentTest, ProgressiveResetHandlesTenObjectsAFrame) {
  GameObject* segment = engine->CreateGameObject("Segment");
  auto* info = segment->AddComponent<TerrainInformation>();
  GameObject* insteads = engine->CreateGameObject("Insteads", segment);
  GameObject* displays = engine->CreateGameObject("Displays", segment);
  for (int i = 0; i < 3; ++i) Pickup(insteads);
  // The shown objects begin inactive, so a later count of active ones tells exactly how many the
  // reset has reached.
  for (int i = 0; i < 12; ++i) Pickup(displays)->SetActive(false);
  info->containInsteads = insteads;
  info->containDisplays = displays;
  // The containers must be set before GetStart, which fills both lists from them. The inactive
  // children are listed too, hence 12 and not 0.
  info->GetStart();
  ASSERT_EQ(info->listInsteads.size(), 3u);
  ASSERT_EQ(info->listDisplays.size(), 12u);

  info->Restart(true);
  // The first frame spends its budget of ten as 3 + 1 + 6, so half of the 12 shown objects are
  // still waiting and startReset stays true.
  Frames(1);
  int shown = 0;
  for (const auto& o : info->listDisplays) shown += o->activeSelf();
  EXPECT_EQ(shown, 6) << "3 substitutes, the phase change and 6 shown objects";
  EXPECT_TRUE(info->startReset);
  // Substitutes were created active, so finding them inactive proves that the reset hid them.
  for (const auto& o : info->listInsteads) EXPECT_FALSE(o->activeSelf());
  // The 6 objects left over fit into the second frame's ten, and the reset ends there.
  Frames(1);
  shown = 0;
  for (const auto& o : info->listDisplays) shown += o->activeSelf();
  EXPECT_EQ(shown, 12);
  EXPECT_FALSE(info->startReset);
}

TEST_F(SegmentTest, ResetPutsContentBackWhereItStarted) {
  GameObject* segment = engine->CreateGameObject("Segment");
  auto* info = segment->AddComponent<TerrainInformation>();
  GameObject* displays = engine->CreateGameObject("Displays", segment);
  GameObject* item = Pickup(displays);
  // The place has to be set before GetStart, because that is the moment it is recorded as the one
  // to return to.
  item->transform().localPosition = {5, 1, 3};
  info->containDisplays = displays;
  info->GetStart();
  // Stands for an item that was moved away and collected during a run.
  item->transform().localPosition = {0, -50, 0};
  item->SetActive(false);
  // With false the whole reset happens inside the call: no frame passes before the checks.
  info->Restart(false);
  EXPECT_TRUE(item->activeSelf());
  EXPECT_EQ(item->transform().localPosition, platform::Vector3(5, 1, 3));
}

TEST_F(SegmentTest, AppearanceFollowsChanceStateAndFlight) {
  GameObject* sub = Pickup(nullptr);
  // percentShow 0 never appears and always hands over to its substitute; 100 always appears
  for (int run = 0; run < 20; ++run) {
    BarrierController* never = Obstacle(60);
    never->percentShow = 0;
    never->objectOther = sub;
    // The substitute is shared by all runs and the previous one left it active, so it is hidden
    // again first.
    sub->SetActive(false);
    never->CallStart();
    EXPECT_FALSE(never->gameObject().activeSelf());
    EXPECT_TRUE(sub->activeSelf());
    BarrierController* always = Obstacle(60);
    // percentShow is left at its default here, and the obstacle is expected to appear on each run.
    always->CallStart();
    EXPECT_TRUE(always->gameObject().activeSelf());
    EXPECT_TRUE(always->startNow);
  }
  struct Case {
    StatusGame status;
    float z;
    bool rocket;
    float length;
    bool shows;
  };
  // The pairs close in on the limits. In the menu near ends 29 and 31 fall on either side of the
  // take-off range, and with the jetpack lengths 3 and 4 fall on either side of what still shows.
  const Case cases[] = {
      {StatusGame::menu, 30, false, 2, false},  // near end 29: not beyond the take-off range
      {StatusGame::menu, 32, false, 2, true},   // near end 31
      {StatusGame::start, 20, false, 2, false},
      {StatusGame::over, 90, false, 2, false},
      {StatusGame::play, 5, false, 2, true},
      {StatusGame::play, 60, true, 3, false},  // jetpack: short obstacles hide
      {StatusGame::play, 60, true, 4, true},
  };
  for (const Case& c : cases) {
    Modules::statusGame = c.status;
    Modules::useRocket = c.rocket;
    BarrierController* barrier = Obstacle(c.z, c.length);
    barrier->CallStart();
    // The status is printed as a number together with z, to tell which row failed.
    EXPECT_EQ(barrier->gameObject().activeSelf(), c.shows) << static_cast<int>(c.status) << " z " << c.z;
  }
  Modules::gameGuide = "YES";
  Modules::statusGame = StatusGame::play;
  BarrierController* tutorial = Obstacle(60);
  tutorial->CallStart();
  EXPECT_FALSE(tutorial->gameObject().activeSelf());
}

TEST_F(SegmentTest, MovingObstacleStartsWithinRangeAndHidesBehind) {
  BarrierController* train = Obstacle(121, 20);  // near end 111
  // The step is speedMove times speedGame, so with a game speed of 1 the train moves -0.5 each
  // physics step.
  train->speedMove = -0.5f;
  Modules::speedGame = 1;
  train->CallStart();
  Frames(6);  // five physics steps
  EXPECT_FLOAT_EQ(train->transform().position().z, 121) << "beyond 100 it waits";
  // Length 20 puts the near end at 100 - 10 = 90, within the range of 100. Five steps then give
  // 100 - 5 × 0.5 = 97.5.
  train->transform().localPosition.z = 100;
  Frames(6);
  EXPECT_NEAR(train->transform().position().z, 97.5f, 1e-4) << "0.5 a step";
  train->transform().localPosition.z = -20.5f;  // near end -30.5, past -20 - 10
  Frames(2);
  EXPECT_FALSE(train->gameObject().activeSelf());
}

TEST_F(SegmentTest, HornDecidedOnceAtSeventyForARunnerNearby) {
  GameObject* hero = engine->CreateGameObject("Hero");
  Modules::mainCharacter = hero;
  struct Case {
    platform::Vector3 runner;
    bool lit;
  };
  // The bounds are exclusive: 4.9 sideways and 6.9 up still light the lamps, while exactly 5 or
  // exactly 7 do not.
  const Case cases[] = {{{0, 0, 0}, true}, {{4.9f, 6.9f, 0}, true}, {{5, 0, 0}, false}, {{0, 7, 0}, false}};
  for (const Case& c : cases) {
    hero->transform().localPosition = c.runner;
    // Starts one unit beyond 70 and moves 1 a step, so ten steps take it to 61 and the decision
    // falls inside the first wait.
    BarrierController* train = Obstacle(71, 10);
    GameObject* lights = engine->CreateGameObject("Lights", &train->gameObject());
    train->listLights = lights;
    train->speedMove = -1;
    Modules::speedGame = 1;
    train->CallStart();
    EXPECT_FALSE(lights->activeSelf());
    Frames(12);  // ten steps: past 70
    // Set in the unlit cases as well: it records that the decision was made, not how it turned
    // out.
    EXPECT_TRUE(train->statusPlay);
    EXPECT_EQ(lights->activeSelf(), c.lit) << c.runner.x << "," << c.runner.y;
    // Lamps off and the runner back in range: a second decision during the next ten steps would
    // light them again.
    lights->SetActive(false);
    hero->transform().localPosition = {0, 0, 0};
    Frames(12);
    EXPECT_FALSE(lights->activeSelf()) << "at most once a placement";
    engine->Destroy(&train->gameObject());
  }
}

TEST_F(SegmentTest, BonusPlatformDipsReboundsAndFallsEvenWhenLeft) {
  GameObject* platformObject = engine->Instantiate({"Platform", [](GameObject& root) {
                                                      // The height of 10 is set before the component is
                                                      // added; all heights expected below are measured
                                                      // from it.
                                                      root.transform().localPosition = {0, 10, 0};
                                                      root.AddComponent<BonusRoadDown>()->parentTran = &root;
                                                    }});
  auto* road = platformObject->GetComponent<BonusRoadDown>();
  road->HeroLanded();  // the runner lands, then leaves at once
  Frames(12);          // 0.2 s dip at 16 a second
  // 0.2 s × 16 = 3.2 units down, to about 6.8. One physics step is worth 0.32 units, so the
  // tolerance allows for about one step.
  EXPECT_NEAR(platformObject->transform().localPosition.y, 10 - 3.2f, 0.35f);
  Frames(24);  // 0.4 s rebound at 8 a second; the fall then waits 0.1 to 0.5 s
  EXPECT_NEAR(platformObject->transform().localPosition.y, 10, 0.4f);
  // Three seconds cover the longest wait of 0.5 s and the whole fall of 140 units, which ends at
  // -130.
  Frames(60 * 3);
  EXPECT_NEAR(platformObject->transform().localPosition.y, 10 - 140, 2.0f);
  EXPECT_FALSE(road->GetStatusTrap());
  // enabled again, it is ready for the next landing, back at its place
  platformObject->SetActive(false);
  platformObject->SetActive(true);
  EXPECT_FALSE(road->statusRun);
  EXPECT_EQ(platformObject->transform().localPosition, platform::Vector3(0, 10, 0));
}
