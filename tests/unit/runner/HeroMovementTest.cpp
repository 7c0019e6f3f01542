/*
 * Checks how the hero answers swipes and finds the ground, by running it in a headless engine with
 * physics instead of calling its steps directly. A typical test makes a swipe, advances a number
 * of frames and compares position, lane numbers and state flags with what the timing allows.
 * Speed, power-ups, guide and game status are globals in Modules that the hero reads, so tests
 * that turn on a power-up or the guide's table cases turn them off again. The later probe tests
 * need no run: they hang a hero over plates and query it without advancing a frame in between.
 */
#include <gtest/gtest.h>

#include "localization/AllLanguages.hpp"
#include "platform/physics/Collision.hpp"
#include "platform/ui/Text.hpp"
#include "track/BonusRoadDown.hpp"
#include "unit/runner/RunnerFixture.hpp"

using platform::GameObject;
using platform::Vector3;

namespace {

class HeroMovementTest : public RunnerTest {
 protected:
  void SetUp() override {
    // The order matters: SpawnHero drops the hero from 0.3 and runs 30 frames to settle it, so the
    // ground must already be there, and StartRun uses the hero pointer SpawnHero sets.
    Ground();
    SpawnHero();
    StartRun();
  }
  // A swipe by its letter: L, R, U or D (first swipe of a touch).
  void Swipe(char which) {
    // Any letter other than L, R or U rolls, so a mistyped one is not reported.
    switch (which) {
      case 'L':
        hero->MoveLeft(true);
        break;
      case 'R':
        hero->MoveRight(true);
        break;
      case 'U':
        hero->MoveUp(true);
        break;
      default:
        hero->MoveDown(true);
        break;
    }
  }
};

TEST_F(HeroMovementTest, LaneChangeTakesAFifthOfASecondAndSnapsToTheLane) {
  hero->MoveRight(true);
  EXPECT_TRUE(hero->mesStartMove);
  Frames(1);
  EXPECT_GT(Position().x, 0) << "the move starts on the frame of its swipe";
  // The added 1 is the frame already run above, so the total counts from the swipe.
  const int frames = FramesUntil([&] { return hero->doneMoveLeftRight; }) + 1;
  EXPECT_GE(frames, 9);
  EXPECT_LE(frames, 12) << "0.15-0.2 s";
  EXPECT_NEAR(Position().x, 5, 1e-3);
  EXPECT_EQ(hero->numberLaneOld, 1);
  EXPECT_FLOAT_EQ(hero->GetOldPoint().x, 5);
}

TEST_F(HeroMovementTest, SwipeDuringALaneChangeIsReplayedOnlyWhenBuffered) {
  struct Case {
    bool checkMoreMove;
    float endX;
  };
  // Three frames is well inside a lane change, which takes at least 9. The buffered left brings
  // the hero back from 5 to 0, the unbuffered one is lost and it stays at 5. The 40 frames leave
  // room for both moves.
  for (const Case c : {Case{true, 0}, Case{false, 5}}) {
    hero->ReStart();
    Frames(5);
    hero->MoveRight(true);
    Frames(3);
    hero->MoveLeft(c.checkMoreMove);
    EXPECT_EQ(hero->addMoreMove, c.checkMoreMove ? 1 : 0);
    Frames(40);
    EXPECT_NEAR(Position().x, c.endX, 1e-4) << "checkMoreMove " << c.checkMoreMove;
  }
}

TEST_F(HeroMovementTest, BufferedSwipeIsNeverReplayedIntoTheEdge) {
  hero->MoveLeft(true);
  Frames(3);
  hero->MoveLeft(true);  // refused and buffered while the first move runs
  Frames(40);
  EXPECT_NEAR(Position().x, -5, 1e-3) << "the buffered left is not replayed at lane -1";
  // Still 1: the buffered left was kept, not used up by a replay.
  EXPECT_EQ(hero->addMoreMove, 1);
}

TEST_F(HeroMovementTest, EdgeSwipeStepsOutUnlessTutorialBonusOrLift) {
  struct Case {
    const char* name;
    bool* flag;
    bool tutorial;
    bool refused;
  };
  // Each flag points at the global that makes the edge swipe be refused; a null one means the case
  // needs none.
  const Case cases[] = {
      {"nothing", nullptr, false, false},
      {"tutorial", nullptr, true, true},
      {"bonus road", &Modules::useBonus, false, true},
      {"trampoline", &Modules::useJumper, false, true},
      {"jetpack", &Modules::useRocket, false, true},
      {"cable", &Modules::useCable, false, true},
  };
  for (const Case& c : cases) {
    hero->ReStart();
    // Puts the hero at the left edge by hand, lane numbers and x together, so that the next left
    // swipe leads to lane -2, one past the outer lane.
    hero->numberLaneOld = hero->numberLaneNew = -1;
    hero->transform().SetPosition({-5, Position().y, 0});
    Modules::gameGuide = c.tutorial ? "YES" : "NO";
    if (c.flag) *c.flag = true;
    hero->MoveLeft(true);
    EXPECT_EQ(hero->mesStartMove, !c.refused) << c.name;
    EXPECT_EQ(hero->numberLaneNew, c.refused ? -1 : -2) << c.name;
    EXPECT_EQ(hero->addMoreMove, 0) << c.name << ": an edge refusal is not buffered";
    // The flag is shared by all cases, so leaving it on would make the next case refuse for the
    // wrong reason.
    if (c.flag) *c.flag = false;
    hero->ResetStatus();
  }
  Modules::gameGuide = "NO";
}

TEST_F(HeroMovementTest, PlainJumpClearsALowBarrierAndLandsWithinTheGenresTime) {
  for (const float speed : {0.78f, 1.5f}) {
    Modules::speedGame = speed;
    const float takeOff = Position().y;
    hero->MoveUp(true);
    EXPECT_EQ(hero->statusHero, StatusHero::jump);
    float apex = 0;
    // The predicate runs after every frame, so it also samples the highest point. The jump counts
    // as over only when rise and hold have ended, the jump is marked done and no fall is in
    // progress.
    const int frames = FramesUntil([&] {
      apex = std::max(apex, Position().y);
      return !hero->mesStartJump && hero->doneJumpHero && !hero->checkFalling;
    });
    EXPECT_NEAR(apex - takeOff, hero->jumpNormalHeight, 1e-3) << speed;
    EXPECT_GT(apex - 1.6f, 2.4f) << "clears a 1.6 barrier with room to spare";
    // A high barrier spans 2.2 to 4.8, so an apex below 4.4 cannot carry the hero over it.
    EXPECT_LT(apex, 4.8f - 0.4f) << "but not a high barrier (4.8 at its top): that one is rolled under";
    EXPECT_GE(frames, 40) << speed;
    EXPECT_LE(frames, 54) << speed << ": lands in about 0.8 s";
    EXPECT_EQ(hero->statusHero, StatusHero::run);
    // Lets the hero settle, since the next round reads its take-off height first.
    Frames(10);
  }
}

TEST_F(HeroMovementTest, RiseSlowsPerFrameNotPerSecond) {
  auto heightAfterQuarterSecond = [&](int framesPerSecond) {
    hero->ReStart();
    Frames(40);
    hero->MoveUp(true);
    const int frames = framesPerSecond / 4;
    Frames(frames, 1.0f / static_cast<float>(framesPerSecond));
    // The factor grows by 0.01 a frame whatever the frame length: a quarter second gives 15 frames
    // and 1.15 at 60 a second, but 30 frames and 1.30 at 120.
    EXPECT_NEAR(hero->timeBeginJump, 1 + 0.01f * static_cast<float>(frames), 1e-4);
    const float y = Position().y;
    Frames(60);
    return y;
  };
  const float at60 = heightAfterQuarterSecond(60);
  const float at120 = heightAfterQuarterSecond(120);
  EXPECT_LT(at120, at60 - 0.05f) << "twice the frames slow the rise twice as soon";
}

TEST_F(HeroMovementTest, SneakerJumpUnderALowCeilingKeepsThePlainHeightButHoldsLonger) {
  GameObject* ceiling = engine->CreateGameObject("ceiling");
  ceiling->layer = platform::Layers::NameToLayer("KRV-Barrier");
  // Centred at 9.5 and 1 thick, so its underside is at 9. It is not a child of the track, so it
  // does not scroll away during the jump.
  ceiling->transform().localPosition = {0, 9.5f, 0};
  ceiling->transform().localScale = {4, 1, 40};
  ceiling->AddComponent<platform::BoxCollider>();
  Modules::usePower = true;
  hero->MoveUp(true);
  // No frame has run since the swipe, so Position() is still the take-off height.
  EXPECT_FLOAT_EQ(hero->maxHeightJump, Position().y + hero->jumpNormalHeight);
  FramesUntil([&] { return Position().y >= hero->maxHeightJump; });
  const int hold = FramesUntil([&] { return !hero->mesStartJump; });
  // The expected 0.5 s is 30 frames, with 2 to spare either way.
  EXPECT_NEAR(hold, 60 * (hero->timeFallPower + hero->timeFallNormal), 2) << "0.3 + 0.2 s at the top";

  engine->Destroy(ceiling);
  // Time to come down, as the second jump must start from the ground.
  Frames(60);
  hero->MoveUp(true);
  EXPECT_FLOAT_EQ(hero->maxHeightJump, Position().y + hero->jumpPowerHeight)
      << "nothing above: the sneaker height";
  Modules::usePower = false;
}

TEST_F(HeroMovementTest, RollLastsItsClipPassesUnderAHighBarrierAndPressesDownInTheAir) {
  // The lambda starts the roll, checks the collider is halved at once, then counts the frames
  // until the hero stands.
  const int frames = [&] {
    hero->MoveDown(true);
    EXPECT_TRUE(hero->isDown);
    EXPECT_FLOAT_EQ(hero->myCollider->transform().localScale.y, hero->originScaleY * 0.5f);
    return FramesUntil([&] { return !hero->isDown; });
  }();
  EXPECT_GE(frames, 36);
  EXPECT_LE(frames, 48) << "0.6-0.8 s";
  EXPECT_FLOAT_EQ(hero->myCollider->transform().localScale.y, hero->originScaleY);

  Modules::speedGame = 1.5f;
  Frames(10);
  hero->MoveUp(true);
  Frames(8);
  ASSERT_TRUE(hero->mesStartJump);
  hero->MoveDown(true);
  EXPECT_FALSE(hero->mesStartJump) << "the roll cuts the jump";
  // Read without a frame in between, so the swipe itself must set the downward speed, scaled by
  // speedGame.
  EXPECT_NEAR(hero->body()->velocity().y, -20 * 1.5f * hero->numSpeedAct, 1e-3) << "at once";

  // rolled, the hero passes under a high barrier that stops it standing
  Frames(60);
  // At speedGame 1.5 the track moves 28 × 1.5 / 60 = 0.7 a frame, so a near face 12 ahead arrives
  // after about 17 frames, inside the 40 run below.
  HighBarrier(0, 12);
  Frames(2);
  hero->MoveDown(true);
  Frames(40);
  EXPECT_EQ(Modules::statusGame, StatusGame::play);
  Frames(60);
  HighBarrier(0, 12);
  Frames(60);
  EXPECT_EQ(Modules::statusGame, StatusGame::over) << "standing, the same barrier is a crash";
}

TEST_F(HeroMovementTest, SwipesWaitForTheBounceBackAndOnlyPlayGoes) {
  hero->BackHero(1);
  for (const char swipe : {'L', 'R', 'U', 'D'}) {
    // Cleared before each swipe, so that every direction has to buffer itself rather than pass on
    // the last one's value.
    hero->addMoreMove = 0;
    Swipe(swipe);
    EXPECT_NE(hero->addMoreMove, 0) << "refused and buffered during a bounce-back";
  }
  Frames(5);
  Modules::statusGame = StatusGame::over;
  hero->addMoreMove = 0;
  hero->MoveRight(true);
  hero->MoveUp(true);
  EXPECT_FALSE(hero->mesStartMove);
  EXPECT_FALSE(hero->mesStartJump);
  EXPECT_EQ(hero->addMoreMove, 0) << "outside play a swipe is simply ignored";
}

TEST_F(HeroMovementTest, TutorialAdvancesOnlyOnTheMatchingSwipe) {
  GameObject* panel = engine->CreateGameObject("PanelGameGuide");
  auto* text = engine->CreateGameObject("TextGuide", panel)->AddComponent<platform::Text>();
  GameObject* arrow = engine->CreateGameObject("ArrowGuide", panel);
  Modules::panelGameGuide = panel;
  Modules::gameGuide = "YES";
  Modules::stepGuide = 0;
  struct Step {
    char swipe;
    int step;
    std::string text;
    float arrowZ;
  };
  // The step column is the value after the swipe: R leaves 0, L gives 1, U leaves 1, then R, U and
  // D give 2, 3 and 4.
  const Step steps[] = {
      {'R', 0, "", 0},  // not the step's swipe: accepted, no advance
      {'L', 1, "Swipe right", 180},
      {'U', 1, "Swipe right", 180},
      {'R', 2, "Swipe up", 270},
      {'U', 3, "Swipe down", 90},
      {'D', 4, AllLanguages::playUseHoverboard()[0], 90},
  };
  for (const Step& s : steps) {
    Swipe(s.swipe);
    EXPECT_EQ(Modules::stepGuide, s.step);
    EXPECT_EQ(text->text, s.text);
    if (s.step < 4) {
      EXPECT_FLOAT_EQ(arrow->transform().localEulerAngles().z, s.arrowZ);
    }
    // Longer than a jump (at most 54 frames) or a roll (48), so the next swipe is not refused
    // because the last action still runs.
    Frames(70);
  }
  EXPECT_FALSE(arrow->activeSelf()) << "the arrow goes at the board step";
}

TEST_F(HeroMovementTest, ReStartPutsTheHeroBackAndSchedulesTheChaserFallingBack) {
  hero->MoveRight(true);
  Frames(30);
  Modules::distanceEnemy = 1;
  // A pending call for ReStart to cancel.
  hero->Invoke("ShowBoxSaveMe", 0.5f, [this] { hero->ShowBoxSaveMe(); });
  Modules::statusGame = StatusGame::over;
  hero->ReStart();
  Modules::statusGame = StatusGame::play;
  EXPECT_FLOAT_EQ(Position().x, 0);
  EXPECT_EQ(hero->numberLaneOld, 0);
  EXPECT_EQ(hero->numberLaneNew, 0);
  EXPECT_EQ(hero->statusHero, StatusHero::run);
  EXPECT_TRUE(hero->IsInvoking("CheckCeintBlock"));
  EXPECT_FALSE(hero->IsInvoking("ShowBoxSaveMe")) << "pending calls are cancelled";
  // Stops 10 frames short of the delay, and the next 20 pass it, so the change to 2 must fall
  // within 10 frames of timeFarEnemy.
  Frames(60 * Modules::timeFarEnemy - 10);
  EXPECT_EQ(Modules::distanceEnemy, 1);
  Frames(20);
  EXPECT_EQ(Modules::distanceEnemy, 2);
}

TEST_F(HeroMovementTest, LaneFollowsTheItemsXRoundedTiesToEven) {
  struct Case {
    float x;
    int lane;
  };
  // The switch lies at 1.5, not halfway between lanes at 2.5: 1.49 stays in lane 0 and 1.5 goes to
  // lane 1. An x of 7 is held at lane 1.
  for (const Case c : {Case{-5, -1}, Case{-2.5f, -1}, Case{-1.5f, -1}, Case{-1.4f, 0}, Case{1.49f, 0},
                       Case{1.5f, 1}, Case{2.5f, 1}, Case{0.5f, 0}, Case{7, 1}}) {
    hero->SetLaneFollowItem(c.x);
    EXPECT_EQ(hero->numberLaneOld, c.lane) << c.x;
    EXPECT_EQ(hero->numberLaneNew, c.lane) << c.x;
    EXPECT_FLOAT_EQ(Position().x, static_cast<float>(c.lane) * hero->moveLeftRight) << c.x;
    EXPECT_FLOAT_EQ(hero->GetOldPoint().x, Position().x) << c.x;
  }
}

TEST_F(HeroMovementTest, MenuCopyLosesItsBodyAndDoesNothing) {
  hero->SetupShowMenu(1);
  Frames(1);
  EXPECT_EQ(hero->body(), nullptr);
  EXPECT_FALSE(hero->myCollider);
  // Fakes a lane change in progress, which a running hero would carry on; the flag still being set
  // after ReStart shows that this returned without resetting it.
  hero->mesStartMove = true;
  hero->doneMoveLeftRight = false;
  hero->numberLaneNew = 1;
  const Vector3 before = Position();
  Frames(20);
  EXPECT_EQ(Position(), before) << "no step runs on a menu copy";
  hero->ReStart();
  EXPECT_TRUE(hero->mesStartMove) << "a menu copy does not restart";
}

}  // namespace

// ---------------------------------------------------------------- ground probes

namespace {

class GroundProbeTest : public RunnerTest {
 protected:
  GameObject* Plate(float y, bool barrier, bool neverDestroy = false) {
    GameObject* plate = engine->CreateGameObject("plate");
    plate->layer = platform::Layers::NameToLayer(barrier ? "KRV-Barrier" : "KRV-Terrain");
    // The plate is 0.4 thick, so lowering its centre by 0.2 puts the top surface at y.
    plate->transform().localPosition = {0, y - 0.2f, 0};
    plate->transform().localScale = {10, 0.4f, 4};
    plate->AddComponent<platform::BoxCollider>();
    if (barrier) plate->AddComponent<BarrierInformation>()->neverDestroy = neverDestroy;
    return plate;
  }
  HeroController* Floating(float y) {
    GameObject* object = engine->Instantiate(CharacterBuilder::Prefab(*data->Find("001")));
    object->transform().localPosition = {3, y, 0};  // the probe of GetGroundNear runs at x = 0
    return object->GetComponent<HeroController>();
  }
};

TEST_F(GroundProbeTest, GetGroundNearFindsTheTrackSurfaceOrZero) {
  struct Case {
    const char* name;
    std::vector<std::pair<float, int>> plates;  // height, 0 terrain / 1 barrier / 2 never-destroyed barrier
    float expected;
  };
  // Ordinary barriers are looked through to the terrain, a never-destroyed one counts as ground.
  // The last two rows fix the limit: terrain under five barriers is found, under six the answer is
  // 0.
  const Case cases[] = {
      {"nothing below", {}, 0},
      {"terrain", {{2, 0}}, 2},
      {"a barrier over the terrain", {{4, 1}, {2, 0}}, 2},
      {"a never-destroyed barrier", {{3, 2}, {1, 0}}, 3},
      {"six barriers before the terrain", {{7, 1}, {6, 1}, {5, 1}, {4, 1}, {3, 1}, {2, 1}, {1, 0}}, 0},
      {"five barriers before the terrain", {{6, 1}, {5, 1}, {4, 1}, {3, 1}, {2, 1}, {1, 0}}, 1},
  };
  for (const Case& c : cases) {
    std::vector<GameObject*> made;
    for (const auto& [y, kind] : c.plates) made.push_back(Plate(y, kind > 0, kind == 2));
    HeroController* probe = Floating(10);
    EXPECT_FLOAT_EQ(probe->GetGroundNear(), c.expected) << c.name;
    engine->Destroy(&probe->gameObject());
    for (GameObject* o : made) engine->Destroy(o);
    // The case's plates and hero must be gone before the next one is built, or its probe could hit
    // them.
    Frames(1);
  }
}

TEST_F(GroundProbeTest, CheckNearGroundMeasuresFromTheProbeAndSeesFallingTrapdoors) {
  HeroController* probe = Floating(6);
  EXPECT_TRUE(probe->CheckNearGround(5.5f)) << "nothing below counts as near";
  GameObject* plate = Plate(0, false);
  // The hero hangs at 6 and the probe starts 1 higher, so the distance of 7 fails a limit of 5.5
  // and passes one of 7.5.
  EXPECT_FALSE(probe->CheckNearGround(5.5f)) << "the probe is 7 above the plate";
  EXPECT_TRUE(probe->CheckNearGround(7.5f));
  auto* trap = plate->AddComponent<BonusRoadDown>();
  // The plate is still 7 below the probe, yet the limit of 5.5 now passes: a resting trapdoor
  // counts as near whatever its distance here.
  EXPECT_TRUE(probe->CheckNearGround(5.5f)) << "a trapdoor at rest is ground";
  trap->startRunTrap = true;
  // Unlike empty space, which counts as near, a falling trapdoor answers false.
  EXPECT_FALSE(probe->CheckNearGround(5.5f)) << "a falling trapdoor is none";
}

}  // namespace
