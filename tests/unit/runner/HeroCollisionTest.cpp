/*
 * Checks what the runner's contacts do to the run. Some tests hand a made-up contact straight to
 * the hero, others put obstacles on the scrolling track and step frames until the physics brings
 * them together. The outcome is read from the hero's state and from static fields in Modules:
 * statusGame tells whether the run goes on, and distanceEnemy is the chaser's level, 2 when far, 1
 * after a stumble and 0 at a capture. As those fields outlive a case, the loops set them again
 * before each one. The second fixture repeats this on a track built from level data.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>

#include "platform/Paths.hpp"
#include "platform/physics/Collision.hpp"
#include "unit/runner/LevelFixture.hpp"

using platform::GameObject;
using platform::Vector3;

namespace {

// Runs on plain ground without level data, so the obstacles are those a test adds itself.
class HeroCollisionTest : public RunnerTest {
 protected:
  void SetUp() override {
    Ground();
    SpawnHero();
    StartRun();
    // Written after StartRun, because a run begins with the chaser at 1, and at that level the
    // first bump would already be a capture.
    Modules::distanceEnemy = 2;
  }
  // A box standing still beside the track (not scrolled), for hand-made contacts.
  GameObject* Still(Vector3 position, Vector3 scale) {
    GameObject* o = engine->CreateGameObject("still");
    o->transform().localPosition = position;
    o->transform().localScale = scale;
    return o;
  }
  // The contact's other two values are the same each time, so results differ only by the point,
  // the other object and the hero's own state.
  platform::Collision Contact(GameObject* other, Vector3 point) {
    platform::Collision c;
    c.gameObject = other;
    c.contacts.push_back({point, {0, 0, -1}, -0.1f});
    return c;
  }
  // Moves the hero into the side of a train in the next lane.
  void BumpRight() {
    Train(1, -10, 80);
    Frames(2);
    hero->MoveRight(true);
    // Waits for either outcome, since the same bump is a stumble with the chaser at 2 and ends the
    // run with the chaser at 1.
    FramesUntil([&] { return hero->mesStartBack || Modules::statusGame != StatusGame::play; }, 30);
  }
};

TEST_F(HeroCollisionTest, ContactsAreClassifiedByWhereTheyTouchTheBody) {
  struct Case {
    const char* name;
    Vector3 point;  // world point of the contact; the hero stands at the origin
    Vector3 at;     // the other object's position
    Vector3 scale;
    bool barrier;
    TypeBarrier type;
    bool wallLeft, wallRight, rolling;
    TypeCollider expected;
  };
  // The height of 2 decides the cases near the feet. With the centre at -0.9 the top is at -0.9 +
  // 2 / 2 = 0.1, level with the contact, so it counts as standing on the object. With the centre
  // at 2 the top is at 3, far above the same low contact, so it counts as running into its face.
  const Vector3 box{4, 2, 4};
  const TypeBarrier N = TypeBarrier::normal, NF = TypeBarrier::neverFall;
  // clang-format off
  const Case cases[] = {
      {"under the feet, no barrier", {0, 0.1f, 0.3f}, {0, -1, 5}, box, false, N, false, false, false, TypeCollider::bottom},
      {"low on a normal obstacle's face", {0, 0.1f, 0.8f}, {0, 2, 5}, box, true, N, false, false, false, TypeCollider::front},
      {"low on a never-fall obstacle", {0, 0.1f, 0.8f}, {0, 2, 5}, box, true, NF, false, false, false, TypeCollider::bottom},
      {"on top of a normal obstacle", {0, 0.1f, 0.3f}, {0, -0.9f, 5}, box, true, N, false, false, false, TypeCollider::bottom},
      {"right side", {0.8f, 1.5f, 0}, {5, 1, 0}, box, true, N, false, false, false, TypeCollider::right},
      {"left side", {-0.8f, 1.5f, 0}, {-5, 1, 0}, box, true, N, false, false, false, TypeCollider::left},
      {"side of an obstacle in the old lane", {0.8f, 1.5f, 0}, {1.2f, 1, 0}, box, true, N, false, false, false,
       TypeCollider::front},
      {"front", {0, 1.5f, 0.8f}, {0, 1, 5}, box, true, N, false, false, false, TypeCollider::front},
      {"front of an object already passed", {0, 1.5f, 0.8f}, {0, 1, -1}, box, true, N, false, false, false,
       TypeCollider::bottom},
      {"front of a never-fall in the lane", {0, 1.5f, 0.8f}, {0, 1, 5}, box, true, NF, false, false, false,
       TypeCollider::bottom},
      {"front of a never-fall in another lane", {0, 1.5f, 0.8f}, {5, 1, 5}, box, true, NF, false, false, false,
       TypeCollider::front},
      {"front of a left wall", {0, 1.5f, 0.8f}, {0, 1, 5}, box, true, N, true, false, false, TypeCollider::left},
      {"front of a right wall", {0, 1.5f, 0.8f}, {0, 1, 5}, box, true, N, false, true, false, TypeCollider::right},
      {"on top of a wall", {0, 0.1f, 0.3f}, {0, -0.9f, 5}, box, true, N, true, false, false, TypeCollider::left},
      {"always-fall under the feet", {0, 0.1f, 0.3f}, {0, -0.9f, 5}, box, true, TypeBarrier::alwaysFall, false, false,
       false, TypeCollider::front},
      {"cones", {0, 1.5f, 0.8f}, {0, 1, 5}, box, true, TypeBarrier::slowSpeed, false, false, false,
       TypeCollider::slower},
      {"0.36 high, standing: the feet", {0, 0.36f, 0.8f}, {0, -1, 5}, box, false, N, false, false, false,
       TypeCollider::bottom},
      {"0.36 high, rolling: the front", {0, 0.36f, 0.8f}, {0, -1, 5}, box, false, N, false, false, true,
       TypeCollider::front},
  };
  // clang-format on
  for (const Case& c : cases) {
    GameObject* other = Still(c.at, c.scale);
    if (c.barrier) {
      auto* b = other->AddComponent<BarrierInformation>();
      b->typeBarrier = c.type;
      b->isWallLeft = c.wallLeft;
      b->isWallRight = c.wallRight;
    }
    hero->isDown = c.rolling;
    // A roll halves the collider's height and its centre together, and the limit between feet and
    // front shrinks with them. That is why a contact 0.36 high is bottom for a standing runner and
    // front for a rolling one.
    hero->myCollider->transform().localScale.y = hero->originScaleY * (c.rolling ? 0.5f : 1);
    hero->myCollider->transform().localPosition.y = hero->originPointY * (c.rolling ? 0.5f : 1);
    hero->transform().SetPosition({0, 0, 0});
    // Makes the middle lane the one the runner came from. An object at x 1.2 then lies in that
    // lane and its side counts as front, while one at x 5 is a neighbour and its side counts as
    // right.
    hero->oldPointBefore = {0, 0, 0};
    // Drops the collider remembered from earlier contacts, so that each row is judged by its own
    // contact alone.
    hero->checkEnterExitCol = nullptr;
    EXPECT_EQ(hero->ClassifyContact(Contact(other, c.point)), c.expected) << c.name;
    engine->Destroy(other);
  }
}

TEST_F(HeroCollisionTest, ACrashKillsByTheObstaclesKindAndOffersTheSaveMeStepAfterItsDelay) {
  struct Case {
    TypeFalling kind;
    StatusHero status;
    TypeAniRun clip;
    float delay;
  };
  const Case cases[] = {{TypeFalling::front, StatusHero::fallA, TypeAniRun::dieFront, 1},
                        {TypeFalling::back, StatusHero::fallA, TypeAniRun::dieBack, 1},
                        {TypeFalling::backScene, StatusHero::fallB, TypeAniRun::dieBackScene, 2},
                        {TypeFalling::policeCatch, StatusHero::fallC, TypeAniRun::dieCatch, 3}};
  for (const Case& c : cases) {
    // The case before ended in over, so the status and the score flag are put back before the hero
    // restarts.
    Modules::statusGame = StatusGame::play;
    Modules::showScorePlay = false;
    hero->ReStart();
    // The box reaches from the ground to a height of 4 and stands at z 8, so the scrolling track
    // carries it into the runner.
    Barrier("wall", {0, 2, 8}, {4, 4, 1}, TypeBarrier::normal, c.kind);
    FramesUntil([&] { return Modules::statusGame != StatusGame::play; });
    EXPECT_EQ(Modules::statusGame, StatusGame::over);
    EXPECT_EQ(hero->statusHero, c.status);
    EXPECT_EQ(hero->mesAniRunNow, c.clip);
    if (c.kind == TypeFalling::policeCatch) {
      EXPECT_EQ(Modules::distanceEnemy, 0);
    }
    // The two waits enclose the delay by 6 frames on each side. For a delay of 1 s the flag must
    // still be down after 54 frames and up after 66.
    Frames(static_cast<int>(60 * c.delay) - 6);
    EXPECT_FALSE(Modules::showScorePlay) << "the save-me step waits " << c.delay << " s";
    Frames(12);
    EXPECT_TRUE(Modules::showScorePlay) << "no save-me dialog here: the game is over";
    // The wall hangs under the track object and is found there by its name; it has to go before
    // the next case places its own.
    for (std::size_t i = 0; i < track->gameObject().childCount(); ++i)
      if (track->gameObject().GetChild(i)->name == "wall") engine->Destroy(track->gameObject().GetChild(i));
  }
}

TEST_F(HeroCollisionTest, TheSaveMeDialogOpensWhenTheSceneHasOne) {
  GameObject* dialog = engine->CreateGameObject("MessageSaveMe");
  // Starts switched off, so finding it active later proves that the crash opened it.
  dialog->SetActive(false);
  Modules::mesSaveMeBox = dialog;
  LowBarrier(0, 8);
  FramesUntil([&] { return Modules::statusGame != StatusGame::play; });
  // 70 frames are about 1.17 s, past the 1 s delay of a plain crash.
  Frames(70);
  EXPECT_TRUE(dialog->activeSelf());
  EXPECT_FALSE(Modules::showScorePlay);
}

TEST_F(HeroCollisionTest, SideBumpStumblesAndBouncesBackToTheOldLane) {
  hero->CancelInvoke();  // the chaser's fall-back scheduled by the restart
  BumpRight();
  ASSERT_EQ(Modules::statusGame, StatusGame::play);
  EXPECT_EQ(hero->typeCollider, TypeCollider::right);
  EXPECT_EQ(Modules::distanceEnemy, 1);
  EXPECT_FLOAT_EQ(Modules::speedAddMoreUse, 0) << "the track stands still";
  FramesUntil([&] { return hero->doneBackHero; }, 60);
  EXPECT_NEAR(Position().x, 0, 1e-4);
  EXPECT_FLOAT_EQ(Modules::speedAddMoreUse, 1) << "the end of the bounce-back lifts the slow-down";
  // timeFarEnemy is in seconds, hence the 60, and the 5 extra frames allow for the step on which
  // the timer fires.
  Frames(60 * Modules::timeFarEnemy + 5);
  EXPECT_EQ(Modules::distanceEnemy, 2) << "the chaser falls back";
}

TEST_F(HeroCollisionTest, AStumbleInTheFirstSecondsIsACapture) {
  hero->ReStart();
  // The level counts down with each stumble. From 2 a bump leads to 1 and the run goes on; from 1
  // it leads to 0, which is the capture.
  Modules::distanceEnemy = 1;  // as every run starts
  BumpRight();
  EXPECT_EQ(Modules::statusGame, StatusGame::over);
  EXPECT_EQ(hero->statusHero, StatusHero::fallC);
  EXPECT_EQ(Modules::distanceEnemy, 0);
}

TEST_F(HeroCollisionTest, TwoStumblesWithinTheChasersTimeCatchUnlessABoardIsSpent) {
  for (const bool board : {false, true}) {
    Modules::statusGame = StatusGame::play;
    Modules::distanceEnemy = 2;
    Modules::useSkis = board;
    // The first hit costs a chaser level even with a board, and the board is kept. The second hit
    // is the one that spends it, and the chaser then returns to 2 instead of reaching 0.
    hero->ColliderObjectSlowSpeed();
    EXPECT_EQ(Modules::distanceEnemy, 1);
    // One second is less than the chaser needs to fall back, so the second hit still finds it at
    // 1.
    Frames(60);
    hero->ColliderObjectSlowSpeed();
    EXPECT_EQ(Modules::statusGame, board ? StatusGame::play : StatusGame::over) << board;
    EXPECT_EQ(Modules::distanceEnemy, board ? 2 : 0) << board;
    EXPECT_FALSE(Modules::useSkis) << "the board is spent";
    if (board) {
      EXPECT_EQ(hero->statusHero, StatusHero::run);
    }
  }
}

TEST_F(HeroCollisionTest, DuringTheTutorialASlowingObstacleDoesNothing) {
  Modules::gameGuide = "YES";
  Barrier("cones", {0, 0.5f, 8}, {3.6f, 1, 1.2f}, TypeBarrier::slowSpeed);
  Frames(30);
  // Shows that the cones were really touched; without this the unchanged values below could also
  // come from a miss.
  EXPECT_EQ(hero->typeCollider, TypeCollider::slower);
  EXPECT_EQ(Modules::distanceEnemy, 2);
  EXPECT_FLOAT_EQ(Modules::speedAddMoreUse, 1);
  Modules::gameGuide = "NO";
}

TEST_F(HeroCollisionTest, ASecondSideHitWhileBouncingBackKillsOrSpendsTheBoard) {
  for (const bool board : {false, true}) {
    Modules::statusGame = StatusGame::play;
    Modules::useSkis = board;
    hero->ReStart();
    hero->oldPointBefore = {0, 0, 0};
    // The bounce-back has to be under way first, because a side hit during it is treated as a
    // crash and not as another stumble.
    hero->BackHero(1);
    GameObject* side = Still({-4, 1, 0}, {4, 2, 10});
    side->AddComponent<BarrierInformation>();
    hero->OnCollisionEnter(Contact(side, {-0.8f, 1.5f, 0}));
    EXPECT_EQ(hero->typeCollider, TypeCollider::left);
    EXPECT_EQ(Modules::statusGame, board ? StatusGame::play : StatusGame::over) << board;
    EXPECT_EQ(hero->statusHero, board ? StatusHero::run : StatusHero::fallB) << board;
    engine->Destroy(side);
    // The flag is read only after half a second, so the board may end some frames after the hit.
    Frames(30);
    EXPECT_FALSE(Modules::useSkis) << "a board that took the hit ends";
  }
}

TEST_F(HeroCollisionTest, RememberedCollidersThatAreGoneOrSwitchedOffAreSkipped) {
  enum class Fate { switchedOff, destroyed, kept };
  for (const Fate fate : {Fate::switchedOff, Fate::destroyed, Fate::kept}) {
    Modules::statusGame = StatusGame::play;
    hero->ReStart();
    // Puts the runner inside the box, which spans x from -7.2 to -2.8, so that GetCollWhenBack
    // finds exactly this one collider.
    hero->transform().SetPosition({-5, 0.5f, 0});
    BarrierInformation* remembered = Barrier("remembered", {-5, 2, 0}, {4.4f, 4, 3});
    Frames(1);
    hero->GetCollWhenBack();
    ASSERT_EQ(hero->listCollCheck.size(), 1u);
    if (fate == Fate::switchedOff) remembered->gameObject().SetActive(false);
    if (fate == Fate::destroyed) engine->Destroy(&remembered->gameObject());
    // Sends the bounce towards the middle lane. On the way the hero goes through the colliders it
    // has remembered, and one that still exists and is active ends the run, as the kept case
    // shows.
    hero->oldPointBefore = {0, 0, 0};
    hero->BackHero(1);
    Frames(1);
    EXPECT_EQ(Modules::statusGame, fate == Fate::kept ? StatusGame::over : StatusGame::play)
        << "fate " << static_cast<int>(fate);
    FramesUntil([&] { return hero->doneBackHero; }, 60);
    // After the destroyed case this pointer no longer leads to a live component, so it must not be
    // followed.
    if (fate != Fate::destroyed) engine->Destroy(remembered->parentBarrier.get());
    Frames(1);
  }
}

TEST_F(HeroCollisionTest, DuringAJetpackFlightNoContactHasAnEffect) {
  Modules::useRocket = true;
  // The same kind of barrier ends the run in the save-me test, and the cones would normally bring
  // the chaser closer; with the jetpack flag set neither may happen.
  LowBarrier(0, 8);
  Barrier("cones", {0, 0.5f, 20}, {3.6f, 1, 1.2f}, TypeBarrier::slowSpeed);
  Frames(60);
  EXPECT_EQ(Modules::statusGame, StatusGame::play);
  EXPECT_EQ(Modules::distanceEnemy, 2);
  Modules::useRocket = false;
}

TEST_F(HeroCollisionTest, AHitOnTheBonusRoadNeverEndsTheRun) {
  Modules::useBonus = true;
  hero->ColliderWithBarrier(TypeFalling::front);
  // Asks only that the status is not over, which leaves the hit free to change it to something
  // else.
  EXPECT_NE(Modules::statusGame, StatusGame::over);
  Modules::useBonus = false;
}

TEST_F(HeroCollisionTest, LeavingTheWorldEndsTheRunWithoutTheSaveMeDialog) {
  struct Case {
    const char* name;
    Vector3 at;
  };
  // Each point lies just past its limit: 51 below for the limit of 50, and 10.5 to the side for
  // the limit of 10.
  for (const Case& c : {Case{"below -50", {0, -51, 0}}, Case{"past x 10", {10.5f, 0.5f, 0}},
                        Case{"past x -10", {-10.5f, 0.5f, 0}}}) {
    GameObject* dialog = engine->CreateGameObject("MessageSaveMe");
    dialog->SetActive(false);
    Modules::mesSaveMeBox = dialog;
    Modules::statusGame = StatusGame::play;
    Modules::showScorePlay = false;
    Modules::totalKey = 100;
    hero->transform().SetPosition(c.at);
    Frames(1);
    EXPECT_EQ(Modules::statusGame, StatusGame::over) << c.name;
    EXPECT_TRUE(Modules::showScorePlay) << c.name << ": the game over runs at once";
    // 200 frames are 3.3 s, longer than the longest crash delay of 3 s, so a dialog that was
    // merely late would show up here.
    Frames(200);
    EXPECT_FALSE(dialog->activeSelf()) << c.name;
    engine->Destroy(dialog);
    // Back inside the limits, or the next case would start with the runner already out of the
    // world.
    hero->transform().SetPosition({0, 0.5f, 0});
  }
}

TEST_F(HeroCollisionTest, RunningOffARoofFallsAndLandsOnTheGround) {
  // The centre at 2.75 and the height of 5.5 put the top at 5.5. The runner is dropped from 5.8
  // and must first settle there, so that the later fall comes from the roof's end and not from the
  // drop.
  Box("roof", {0, 2.75f, 0}, {4.4f, 5.5f, 30});
  hero->transform().SetPosition({0, 5.8f, 0});
  FramesUntil([&] { return hero->checkEnterExitCol && hero->checkEnterExitCol->name == "roof collider"; },
              30);
  Frames(5);
  ASSERT_NEAR(Position().y, 5.5f, 0.1f);
  FramesUntil([&] { return hero->checkFalling; }, 120);
  EXPECT_TRUE(hero->checkFalling) << "the roof is gone and the ground is far";
  EXPECT_EQ(hero->statusHero, StatusHero::fall);
  FramesUntil([&] { return !hero->checkFalling; }, 120);
  Frames(10);
  EXPECT_NEAR(Position().y, 0, 0.1f);
  EXPECT_EQ(hero->statusHero, StatusHero::run);
  EXPECT_TRUE(hero->doneJumpHero);
}

TEST_F(HeroCollisionTest, ABoardRidesAWallThatSupportsItAndBouncesBackAtHalfSpeed) {
  Modules::useSkis = true;
  // The face is at 3.3 - 0.8 = 2.5, halfway between the middle lane and the one at x 5, so the
  // side step meets it before it is complete.
  BarrierInformation* wall = Barrier("wall", {3.3f, 2.5f, 0}, {1.6f, 5, 80});
  wall->isWallRight = true;
  wall->supportSkis = true;
  Frames(2);
  hero->MoveRight(true);
  FramesUntil([&] { return hero->handleJumpSkisWall != 0; }, 30);
  EXPECT_EQ(hero->handleJumpSkisWall, 2) << "the wall is on the right";
  EXPECT_TRUE(hero->mesStartJump);
  FramesUntil([&] { return hero->mesStartBack; }, 60);
  EXPECT_FLOAT_EQ(hero->speedBack, 0.5f * hero->numSpeedAct * hero->speedMoveBack);
  EXPECT_EQ(Modules::statusGame, StatusGame::play);
  Modules::useSkis = false;
}

// The hero on a real track built from level data: segments, their obstacles and the side walls.
class HeroOnTrackTest : public LevelTest {
 protected:
  // The track is built before the hero is spawned on it, and the chaser's level comes last so that
  // starting the run cannot overwrite it.
  void Start(const std::shared_ptr<const LevelData>& level) {
    BuildTrack(level);
    SpawnHero();
    StartRun();
    hero->CancelInvoke();  // each case sets the chaser level itself
    Modules::distanceEnemy = 2;
  }
  void Swipe(int side) { side < 0 ? hero->MoveLeft(true) : hero->MoveRight(true); }
  // The ramps on the placed segments, nearest first, with the code of their segment.
  std::vector<std::pair<GameObject*, std::string>> RampsAhead() const {
    // Walks the placed segments and skips objects that are gone or switched off. The runner stays
    // near z 0 while the track moves towards him, so the limit of -20 keeps a ramp listed while he
    // may still be on its train. The pointers are not owning.
    std::vector<std::pair<GameObject*, std::string>> ramps;
    for (const auto& segment : terrain->listShowTerrain)
      if (segment)
        for (const auto& o : segment->listDisplays)
          if (o && o->activeInHierarchy() && o->name == "trainRamp" && o->transform().position().z > -20)
            ramps.emplace_back(o.get(), segment->codeTerrain);
    std::sort(ramps.begin(), ramps.end(), [](const auto& a, const auto& b) {
      return a.first->transform().position().z < b.first->transform().position().z;
    });
    return ramps;
  }
  // The runner stands on the roof of `ramp`'s train.
  bool OnRoof(GameObject* ramp) const {
    // The height is needed beside the collider, since the runner could touch the same collider
    // lower down.
    return hero->checkEnterExitCol.get() == ramp->Find("Collider0") && std::abs(Position().y - 5.5f) < 0.1f;
  }
  bool OnGround() const { return !hero->checkFalling && Position().y < 0.05f; }
};

TEST_F(HeroOnTrackTest, AnEdgeSwipeMeetsTheSideWallWithABumpAndBouncesBack) {
  const auto level = Level({}, std::vector<std::string>(6, "quiet"));
  ASSERT_TRUE(level);
  Start(level);
  struct Case {
    const char* name;
    int side;
    float speed;
    float fps;
    bool atTopOfJump;
  };
  const Case cases[] = {{"right at the start speed", 1, 0.78f, 60, false},
                        {"left at the top speed", -1, 1.5f, 60, false},
                        {"right at 30 fps", 1, 1.5f, 30, false},
                        {"left at the top of a jump", -1, 0.78f, 60, true}};
  const float wall = level->tuning.SideWallX();
  for (const Case& c : cases) {
    const float dt = 1 / c.fps;
    Modules::statusGame = StatusGame::play;
    hero->ReStart();
    hero->CancelInvoke();
    Modules::distanceEnemy = 2;
    Modules::speedGame = c.speed;
    // A case can begin with the runner still in the air, and the swipes have to start from the
    // ground.
    FramesUntil([&] { return OnGround(); }, 120, dt);
    // This first swipe takes the runner to the outer lane; the same swipe from there has no lane
    // left and meets the wall.
    Swipe(c.side);
    FramesUntil([&] { return hero->doneMoveLeftRight; }, 60, dt);
    if (c.atTopOfJump) {
      hero->MoveUp(true);
      FramesUntil([&] { return Position().y >= hero->maxHeightJump; }, 60, dt);
    }
    Swipe(c.side);  // the edge
    // Gathered inside the conditions below, which run after each frame, because an overshoot of a
    // single frame would be gone once the bounce has ended. At 30 fps each sideways step is twice
    // as long, so an overshoot would be larger.
    float farthest = 0;
    FramesUntil(
        [&] {
          farthest = std::max(farthest, std::abs(Position().x));
          return hero->mesStartBack || Modules::statusGame != StatusGame::play;
        },
        60, dt);
    ASSERT_EQ(Modules::statusGame, StatusGame::play) << c.name;
    EXPECT_EQ(hero->typeCollider, c.side < 0 ? TypeCollider::left : TypeCollider::right) << c.name;
    EXPECT_EQ(Modules::distanceEnemy, 1) << c.name << ": a stumble";
    // the track stands still until the bounce-back ends (in the air the top of the jump lifts that)
    if (!c.atTopOfJump) {
      EXPECT_FLOAT_EQ(Modules::speedAddMoreUse, 0) << c.name;
    }
    FramesUntil(
        [&] {
          farthest = std::max(farthest, std::abs(Position().x));
          return hero->doneBackHero;
        },
        60, dt);
    EXPECT_LE(farthest, wall) << c.name << ": the runner never gets past the wall's face";
    EXPECT_NEAR(Position().x, c.side * 5.0f, 1e-3) << c.name << ": back in the outer lane";
    EXPECT_EQ(hero->numberLaneOld, c.side) << c.name;
    EXPECT_FLOAT_EQ(Modules::speedAddMoreUse, 1) << c.name;
    EXPECT_EQ(Modules::statusGame, StatusGame::play) << c.name;
  }
}

TEST_F(HeroOnTrackTest, EveryShippedRampCarriesTheRunnerOntoItsRoofAndOffItsEndAtStartAndTopSpeed) {
  std::ifstream file(platform::DataRoot() / "track" / "segments.json");
  // Parses without exceptions and accepts comments. A missing or broken file gives a discarded
  // value, which holds no "segments", so the next check fails cleanly.
  const json shipped = json::parse(file, nullptr, false, true);
  ASSERT_TRUE(shipped.contains("segments"));
  std::vector<json> segments;
  std::vector<std::string> codes;
  for (const json& segment : shipped["segments"])
    for (const json& entry : segment["content"])
      if (entry.value("obstacle", "") == "trainRamp") {
        segments.push_back(segment);
        // A quiet stretch goes before each ramp segment, and the break adds a segment once however
        // many ramps it has.
        codes.insert(codes.end(), {"quiet", segment["code"].get<std::string>()});
        break;
      }
  ASSERT_FALSE(segments.empty());
  const auto level = Level(segments, codes);
  ASSERT_TRUE(level);
  Start(level);
  for (const float speed : {0.78f, 1.5f}) {
    std::set<std::string> carried;  // codes whose roof the runner reached and left for the ground
    GameObject* ramp = nullptr;
    std::string code;
    bool roof = false;
    // Stops after 7200 frames, 120 s at 60 fps, if some ramp is never completed; the check after
    // the loop then reports the count.
    for (int frame = 0; frame < 60 * 120 && carried.size() < segments.size(); ++frame) {
      // Written again on every frame, so the tested speed holds whatever the run does to it.
      Modules::speedGame = speed;
      Frames(1);
      ASSERT_EQ(Modules::statusGame, StatusGame::play) << code << " at " << speed;
      if (!ramp) {
        const auto ahead = RampsAhead();
        if (ahead.empty()) continue;
        std::tie(ramp, code) = ahead.front();
        roof = false;
      }
      // Lanes are 5 apart, so x of -5, 0 and 5 gives -1, 0 and 1. A swipe moves one lane and waits
      // until the last move or bounce is done, so going from 1 to -1 takes two.
      const int lane = static_cast<int>(std::lround(ramp->transform().position().x / 5));
      if (hero->numberLaneOld != lane && hero->doneMoveLeftRight && hero->doneBackHero)
        Swipe(lane < hero->numberLaneOld ? -1 : 1);
      // Stays true once the roof was reached, so touching the ground counts only after the ride
      // and not before the ramp.
      roof = roof || OnRoof(ramp);
      if (roof && OnGround()) {
        carried.insert(code);
        ramp = nullptr;
      }
    }
    // The set holds codes and the vector holds segments, so this needs every ramp segment to have
    // its own code.
    EXPECT_EQ(carried.size(), segments.size()) << "at " << speed;
    EXPECT_EQ(Modules::distanceEnemy, 2) << "no stumble at " << speed;
  }
}

TEST_F(HeroOnTrackTest, ARampCarriesTheRunnerAtEveryFrameTimeThroughAJumpOrARollOnItsSlope) {
  const auto level = Level({Segment("ramp", {Obstacle("trainRamp", 0, 0)})},
                           {"quiet", "quiet", "ramp", "quiet", "quiet", "quiet"});
  ASSERT_TRUE(level);
  Start(level);
  Modules::speedGame = 1.5f;
  struct Case {
    const char* name;
    char swipe;  // on the slope: U jump, D roll, or none
    float fps;
    int hitchEvery;  // every so many frames one lasts four (0: none)
  };
  const Case cases[] = {
      {"jump at 60 fps", 'U', 60, 0},           {"roll at 60 fps", 'D', 60, 0},
      {"jump at 30 fps", 'U', 30, 0},           {"roll at 30 fps", 'D', 30, 0},
      {"run at 30 fps with hitches", 0, 30, 3}, {"roll at 60 fps with hitches", 'D', 60, 3}};
  // one pass of the looping scene each
  for (const Case& c : cases) {
    int frame = 0;
    // Steps frames until the condition holds, and gives false when the limit is used up or the run
    // has ended. The frame counter carries on through the three calls of a case. With a hitch
    // every third frame at 30 fps, two frames last 0.033 s and the next 0.133 s.
    const auto until = [&](auto done, int limit) {
      for (int i = 0; i < limit && Modules::statusGame == StatusGame::play; ++i) {
        const bool hitch = c.hitchEvery > 0 && ++frame % c.hitchEvery == 0;
        Frames(1, (hitch ? 4 : 1) / c.fps);
        if (done()) return true;
      }
      return false;
    };
    // 2.5 is a little under half of the roof's 5.5, so the jump or roll below begins on the slope
    // itself.
    ASSERT_TRUE(until([&] { return Position().y > 2.5f; }, 600)) << c.name << ": up the slope";
    if (c.swipe == 'U') hero->MoveUp(true);
    if (c.swipe == 'D') hero->MoveDown(true);
    // The nearest ramp in the list is the one being climbed; it is kept so that the roof check
    // asks for this train and no later one.
    GameObject* ramp = RampsAhead().front().first;
    EXPECT_TRUE(until([&] { return OnRoof(ramp); }, 120)) << c.name << ": onto the roof";
    EXPECT_TRUE(until([&] { return OnGround(); }, 120)) << c.name << ": off its end";
    ASSERT_EQ(Modules::statusGame, StatusGame::play) << c.name;
  }
}

}  // namespace
