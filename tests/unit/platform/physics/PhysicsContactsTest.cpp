/*
 * Builds small scenes on the physics fixture, runs them for a set number of frames and checks
 * which contact and trigger callbacks arrived, in what order, and where the bodies ended up. Log
 * components on the watched objects write into one shared list, so a single comparison catches
 * missing, extra and reordered callbacks. Helper components keep contact data or act from inside a
 * callback, for scenes where the world changes while callbacks are being delivered. The expected
 * positions follow from collider sizes, gravity and frames of a sixtieth of a second.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "unit/platform/physics/PhysicsFixture.hpp"

using namespace platform;

namespace {

using Strings = std::vector<std::string>;

// Keeps the first Collision it is given.
struct FirstContact : Component {
  Collision first;
  int enters = 0;
  void OnCollisionEnter(const Collision& c) override {
    // The copy outlives the callback, so a test can inspect it after the frames have run. The
    // counter keeps rising after the first call, which lets a test check that one enter came and
    // no more.
    if (enters++ == 0) first = c;
  }
};

// The deepest point of the first contact with each other object.
struct FirstPoints : Component {
  std::map<std::string, ContactPoint> points;
  void OnCollisionEnter(const Collision& c) override {
    // emplace leaves an existing key alone, so a second contact with the same object does not
    // replace the first point. The empty check comes first because back() on an empty vector is
    // undefined.
    if (!c.contacts.empty()) points.emplace(c.gameObject->name, c.contacts.back());
  }
};

// Runs `act` on the first contact callback.
struct OnFirstEnter : Component {
  std::function<void()> act;
  explicit OnFirstEnter(std::function<void()> a) : act(std::move(a)) {}
  void OnCollisionEnter(const Collision&) override {
    // exchange empties the member before the action runs and hands the old function over as a
    // temporary. A further enter then does nothing, and the running function no longer lives in
    // the component, so the action may remove the component's own object.
    if (act) std::exchange(act, nullptr)();
  }
};

}  // namespace

using PhysicsContacts = PhysicsTest;

TEST_F(PhysicsContacts, FallingBallLandsOnStaticBoxWithOneEnterOnEachSide) {
  GameObject* ground = Box("ground", {0, 0, 0}, {4, 1, 4});
  GameObject* ball = Ball("ball", {0, 3, 0});
  auto* seen = ball->AddComponent<FirstContact>();
  Log(ground);
  Log(ball);
  Frames(120);
  // The ground was created first, so its side is logged first. The ball lands after about 40 of
  // the 120 frames, so a lost and regained contact would add lines here.
  EXPECT_EQ(log, (Strings{"ground enter ball", "ball enter ground"}));
  EXPECT_NEAR(Y(ball), 1.0f, 0.03f);  // resting on the top face at 0.5
  EXPECT_EQ(world.contactCount(), 1u);

  ASSERT_EQ(seen->enters, 1);
  const Collision& c = seen->first;
  EXPECT_EQ(c.gameObject.get(), ground);
  EXPECT_EQ(c.thisCollider.get(), ball->GetComponent<Collider>());
  // The ground has a collider but no Rigidbody, so the other side's body is null while its object
  // is still given.
  EXPECT_EQ(c.rigidbody.get(), nullptr);
  ASSERT_FALSE(c.contacts.empty());
  const ContactPoint& p = c.contacts.back();
  EXPECT_NEAR(p.point.y, 0.5f, 0.05f);
  EXPECT_NEAR(p.normal.y, 1.0f, 1e-3f);  // from the ground toward the ball
  // Starts at 1 because each point is compared with the one before it. Separation gets smaller as
  // a point gets deeper, so it must not rise along the list.
  for (std::size_t i = 1; i < c.contacts.size(); ++i)
    EXPECT_GE(c.contacts[i - 1].separation, c.contacts[i].separation) << "deepest last";
  // The ball fell 2 units: it met the ground at about 6.3 units a second.
  EXPECT_GT(c.relativeVelocity.y, 5.5f);
  // The value is positive because it is the other side's velocity minus the ball's own: 0 - (-6.3)
  // = 6.3.
  EXPECT_LT(c.relativeVelocity.y, 7.0f);
}

TEST_F(PhysicsContacts, ExitWhenTheGroundMovesAwayAndTheBallFalls) {
  GameObject* ground = Box("ground", {0, 0, 0}, {2, 1, 2});
  GameObject* ball = Ball("ball", {0, 1.2f, 0});
  Log(ball);
  Frames(30);
  ASSERT_EQ(log, Strings{"ball enter ground"});
  ground->AddComponent<Mover>(Vector3(0, 0, 20));  // like the track, without a body
  // The ground reaches 1 unit either side of the ball's centre, so at 20 units a second it is gone
  // from under it after about 3 frames. The rest of the second is a free fall of over 4 units from
  // y = 1, well past the limit checked below.
  Frames(60);
  EXPECT_EQ(log, (Strings{"ball enter ground", "ball exit ground"}));
  EXPECT_LT(Y(ball), -2.0f);
}

TEST_F(PhysicsContacts, SlidingAndRollingBodiesKeepOneContact) {
  Box("ground", {0, 0, 0}, {60, 1, 4});
  GameObject* ball = Ball("ball", {-20, 1.0f, 0});
  GameObject* crate = Box("crate", {-20, 1.0f, 1.2f}, {1, 1, 1});
  // Frozen rotation keeps the crate flat while friction drags on it, so tipping cannot change its
  // footing. The ball is left free to roll.
  crate->AddComponent<Rigidbody>()->constraints = RigidbodyConstraints::freezeRotation;
  for (GameObject* o : {ball, crate}) {
    Log(o);
    o->GetComponent<Rigidbody>()->SetVelocity({8, 0, 0});
  }
  // At 8 units a second, 1.5 seconds cover at most 12 units, from x = -20 to -8. The ground spans
  // -30 to 30, so neither body can run off its edge, and the checks below ask for at least 5 units
  // of travel.
  Frames(90);
  EXPECT_EQ(log, (Strings{"ball enter ground", "crate enter ground"}));
  EXPECT_GT(ball->transform().position().x, -15.0f);
  EXPECT_GT(crate->transform().position().x, -15.0f);
}

TEST_F(PhysicsContacts, ScriptedLaneChangeIntoAWallKeepsTheGroundAndMeetsTheWallSideways) {
  Box("ground", {0, 0, 0}, {40, 1, 4});
  Box("wall", {4, 2, 0}, {1, 4, 4});
  GameObject* hero = Object("hero", {0, 0.5f, 0});
  hero->AddComponent<Rigidbody>()->constraints = RigidbodyConstraints::freezeRotation;
  GameObject* shape = Object("shape", {0, 1, 0});
  // Parenting keeps the position given at creation as a local offset. The centre of the box is
  // therefore 1 above the hero's origin and its bottom face is at the origin, level with the
  // ground's top at 0.5.
  shape->SetParent(hero);
  shape->AddComponent<BoxCollider>()->size = {1, 2, 1};
  Log(hero);
  auto* seen = hero->AddComponent<FirstPoints>();
  // The ground contact has to begin in these frames, before OnFirstEnter is added. Otherwise the
  // ground would be the first enter it hears, and the step would stop short of the wall.
  Frames(10);
  auto* step = hero->AddComponent<Mover>(Vector3(10, 0, 0));  // stepped toward the next lane each frame
  hero->AddComponent<OnFirstEnter>([step] { step->SetEnabled(false); });  // a side bump stops the step
  // The wall's near face is at x = 3.5 and the hero's box reaches 0.5 from its centre, so they
  // meet at x = 3 after 0.3 seconds, or 18 frames. The mover adds about 0.17 a frame, which is
  // roughly how deep it can carry the hero into the wall before it is stopped.
  Frames(40);
  EXPECT_EQ(log, (Strings{"hero enter ground", "hero enter wall"}));
  EXPECT_NEAR(hero->transform().position().x, 3.0f, 0.02f);  // pushed back out to the wall's face
  EXPECT_NEAR(Y(hero), 0.5f, 0.03f);
  // Checked before the lookup because operator[] would insert a blank point for a missing key.
  ASSERT_EQ(seen->points.count("wall"), 1u);
  const ContactPoint& side = seen->points["wall"];
  EXPECT_NEAR(side.normal.x, -1.0f, 1e-3f);
  EXPECT_NEAR(side.point.x, 3.5f, 0.25f);
  // In the collider's own space the point lies on its right, as the hero classifies it.
  const Vector3 local = shape->transform().InverseTransformPoint(side.point);
  // The box spans -0.5 to 0.5 in x and -1 to 1 in y. The first limit puts the point on the right
  // side, and the second keeps it off the bottom edge, where the ground is touched.
  EXPECT_GT(local.x, 0.3f);
  EXPECT_GT(local.y, -0.9f);
}

TEST_F(PhysicsContacts, ObstacleScrollingInFromAfarMeetsTheHero) {
  GameObject* hero = Ball("hero", {0, 0, 0});
  // With gravity on, the hero would have dropped out of the obstacle's path long before it
  // arrived.
  hero->GetComponent<Rigidbody>()->useGravity = false;
  GameObject* obstacle = Box("obstacle", {0, 0, 60}, {2, 2, 1});
  obstacle->AddComponent<Mover>(Vector3(0, 0, -30));
  Log(hero);
  // The surfaces touch when the centres are 0.5 + 0.5 = 1 apart along z, after 59 units or nearly
  // 2 seconds. The whole run carries the obstacle 75 units, from 60 to -15, so both the enter and
  // the exit fall inside it.
  Frames(150);
  // Moved by its transform, a static collider has no speed to push with: it passes through.
  EXPECT_EQ(log, (Strings{"hero enter obstacle", "hero exit obstacle"}));
  EXPECT_LT(obstacle->transform().position().z, -10.0f);
}

TEST_F(PhysicsContacts, KinematicBodyPassesThroughStaticColliderWithoutContact) {
  GameObject* wall = Box("wall", {0, 0, 0}, {1, 4, 4});
  GameObject* lift = Box("lift", {-4, 0, 0}, {1, 1, 1});
  // A kinematic body is not pushed by contacts and the wall has no body, so the pair has nothing
  // to resolve and stays silent on both sides. The lift covers 6 * 1.5 = 9 units, from -4 to 5.
  lift->AddComponent<Rigidbody>()->isKinematic = true;
  lift->AddComponent<Mover>(Vector3(6, 0, 0));
  Log(wall);
  Log(lift);
  Frames(90);
  EXPECT_TRUE(log.empty());
  EXPECT_NEAR(lift->transform().position().x, 5.0f, 1e-3f);  // followed its transform through the wall
}

TEST_F(PhysicsContacts, LiftedKinematicHeroLandsOnceMadeDynamic) {
  GameObject* block = Box("block", {0, 0, 0}, {2, 2, 2});
  GameObject* hero = Box("hero", {0, -3, 0}, {1, 1, 1});
  auto* body = hero->AddComponent<Rigidbody>();
  body->isKinematic = true;
  body->useGravity = false;
  Log(hero);
  auto* lift = hero->AddComponent<Mover>(Vector3(0, 6, 0));
  Frames(60);  // rises from -3 to 3, through the block
  EXPECT_TRUE(log.empty());
  // The mover has to stop before the body is released. Left on, it would go on raising the hero by
  // 0.1 a frame against gravity.
  lift->SetEnabled(false);
  body->isKinematic = false;
  body->useGravity = true;
  // The hero starts at y = 3 with its bottom at 2.5, falls 1.5 units to the block's top at 1 and
  // rests with its centre at 1.5.
  Frames(90);
  EXPECT_EQ(log, Strings{"hero enter block"});
  EXPECT_NEAR(Y(hero), 1.5f, 0.03f);
  (void)block;
}

// One row per combination of bodies and trigger flags. A pair is reported when at least one side
// has a body, kinematic or dynamic; two static sides stay silent even if both are triggers. A
// kinematic flag has an effect only where the matching body flag is set.
struct TriggerCase {
  const char* name;
  bool triggerBody, triggerKinematic;  // the trigger's body, if any
  bool visitorBody, visitorKinematic;  // the solid visitor's body, if any
  bool visitorIsTrigger;
  bool reported;
};
// GoogleTest finds this overload by argument lookup and prints the row's name on a failure, where
// it would otherwise dump the bytes of the struct.
void PrintTo(const TriggerCase& c, std::ostream* os) { *os << c.name; }

class PhysicsTriggers : public PhysicsTest, public testing::WithParamInterface<TriggerCase> {};

TEST_P(PhysicsTriggers, ReportedWhenOneSideHasABody) {
  const TriggerCase& t = GetParam();
  GameObject* zone = Box("zone", {0, 0, 0}, {2, 2, 2});
  zone->GetComponent<BoxCollider>()->isTrigger = true;
  if (t.triggerBody) {
    auto* b = zone->AddComponent<Rigidbody>();
    b->isKinematic = t.triggerKinematic;
    // Without this a dynamic zone would fall away before the visitor reached it.
    b->useGravity = false;
  }
  GameObject* visitor = Object("visitor", {-4, 0, 0});
  visitor->AddComponent<SphereCollider>()->isTrigger = t.visitorIsTrigger;
  if (t.visitorBody) {
    auto* b = visitor->AddComponent<Rigidbody>();
    b->isKinematic = t.visitorKinematic;
    b->useGravity = false;
  }
  // Carries the visitor from x = -4 to 4 in 60 frames. The zone reaches 1 and the sphere 0.5 from
  // their centres, so the overlap begins at x = -1.5 and ends at 1.5, well before the run stops.
  visitor->AddComponent<Mover>(Vector3(8, 0, 0));
  Log(zone);
  Log(visitor);
  Frames(60);
  const Strings expected = t.reported ? Strings{"zone trigger-enter visitor", "visitor trigger-enter zone",
                                                "zone trigger-exit visitor", "visitor trigger-exit zone"}
                                      : Strings{};
  EXPECT_EQ(log, expected);
}

// The last argument makes each row's name part of the test name, so names have to be unique here
// and free of spaces and punctuation. The last two rows differ only in the zone's kinematic body,
// which is enough to turn silence into a report.
INSTANTIATE_TEST_SUITE_P(
    Bodies, PhysicsTriggers,
    testing::Values(TriggerCase{"staticTriggerKinematicVisitor", false, false, true, true, false, true},
                    TriggerCase{"staticTriggerDynamicVisitor", false, false, true, false, false, true},
                    TriggerCase{"kinematicTriggerStaticVisitor", true, true, false, false, false, true},
                    TriggerCase{"dynamicTriggerStaticVisitor", true, false, false, false, false, true},
                    TriggerCase{"staticTriggerStaticVisitor", false, false, false, false, false, false},
                    TriggerCase{"staticTriggerStaticTrigger", false, false, false, false, true, false},
                    TriggerCase{"kinematicTriggerStaticTrigger", true, true, false, false, true, true}),
    [](const testing::TestParamInfo<TriggerCase>& info) { return info.param.name; });

TEST_F(PhysicsContacts, TriggerChildOfADynamicBodyMovesWithIt) {
  // Heights decide which collider meets the coin. Its underside is at 2.0; the hero's sphere tops
  // out at 1.2 + 0.5 = 1.7 and misses by 0.3, while the magnet, centred 0.5 higher, reaches 2.2
  // and overlaps.
  GameObject* coin = Box("coin", {3, 2.5f, 0}, {1, 1, 1});
  coin->GetComponent<BoxCollider>()->isTrigger = true;
  GameObject* hero = Object("hero", {0, 1.2f, 0});
  hero->AddComponent<SphereCollider>();  // passes under the coin
  auto* body = hero->AddComponent<Rigidbody>();
  body->useGravity = false;
  body->constraints = RigidbodyConstraints::freezeRotation;
  GameObject* magnet = Object("magnet", {0, 0, 0});
  magnet->SetParent(hero);
  magnet->transform().localPosition = {0, 0.5f, 0};
  magnet->AddComponent<SphereCollider>()->isTrigger = true;  // reaches the coin
  Log(hero);
  // 5 units a second for 1.5 seconds gives the 7.5 expected below. A trigger overlap exerts no
  // force, so the speed has to come out unchanged.
  body->SetVelocity({5, 0, 0});
  Frames(90);
  // The body's object hears its trigger child.
  EXPECT_EQ(log, (Strings{"hero trigger-enter coin", "hero trigger-exit coin"}));
  EXPECT_NEAR(hero->transform().position().x, 7.5f, 0.05f);
  EXPECT_NEAR(body->velocity().x, 5.0f, 1e-3f);
}

struct LayerCase {
  const char* name;
  bool ignoreHeroBarrier;
  bool colliderOnChild;  // the body's object stays on "Default", its collider child on "KRV-Hero"
  bool lands;
};
void PrintTo(const LayerCase& c, std::ostream* os) { *os << c.name; }

class PhysicsLayers : public PhysicsTest, public testing::WithParamInterface<LayerCase> {};

TEST_P(PhysicsLayers, IgnoredLayerPairsNeitherTouchNorReport) {
  const LayerCase& t = GetParam();
  const int hero = Layers::NameToLayer("KRV-Hero"), barrier = Layers::NameToLayer("KRV-Barrier");
  if (t.ignoreHeroBarrier) Physics::IgnoreLayerCollision(hero, barrier);
  Box("block", {0, 0, 0}, {4, 1, 4}, barrier);
  // With the collider on a child, only that child is on the ignored layer. Those rows show that
  // the collider's own layer decides, not the layer of the body's object.
  GameObject* ball = Object("ball", {0, 2, 0}, t.colliderOnChild ? 0 : hero);
  ball->AddComponent<Rigidbody>();
  GameObject* shape = ball;
  if (t.colliderOnChild) {
    shape = Object("shape", {0, 0, 0}, hero);
    shape->SetParent(ball);
  }
  shape->AddComponent<SphereCollider>();
  Log(ball);
  // One second is enough for either outcome: landing takes a fall of 1 unit to y = 1, while a free
  // fall covers almost 5, from 2 to about -3.
  Frames(60);
  EXPECT_EQ(log, t.lands ? Strings{"ball enter block"} : Strings{});
  if (t.lands)
    EXPECT_NEAR(Y(ball), 1.0f, 0.03f);
  else
    EXPECT_LT(Y(ball), -1.0f);
}

INSTANTIATE_TEST_SUITE_P(Matrix, PhysicsLayers,
                         testing::Values(LayerCase{"collide", false, false, true},
                                         LayerCase{"ignored", true, false, false},
                                         LayerCase{"ignoredByChildCollider", true, true, false},
                                         LayerCase{"childCollides", false, true, true}),
                         [](const testing::TestParamInfo<LayerCase>& info) { return info.param.name; });

TEST_F(PhysicsContacts, BodyWithChildrenOnTwoLayersRestsOnTheOneThatCollides) {
  const int hero = Layers::NameToLayer("KRV-Hero"), barrier = Layers::NameToLayer("KRV-Barrier");
  Physics::IgnoreLayerCollision(hero, barrier);
  Box("block", {0, 0, 0}, {4, 1, 4}, barrier);
  GameObject* ball = Object("ball", {0, 3, 0});
  ball->AddComponent<Rigidbody>()->constraints = RigidbodyConstraints::freezeRotation;
  ball->AddComponent<SphereCollider>();
  GameObject* low = Object("low", {0, 0, 0}, hero);
  low->SetParent(ball);
  // When the ball rests at y = 1, this sphere's centre is at 0, the middle of the block. If its
  // pair with the block were not ignored, it would hold the ball one unit higher, at 2.
  low->transform().localPosition = {0, -1, 0};
  low->AddComponent<SphereCollider>();
  Log(ball);
  Frames(90);
  EXPECT_EQ(log, Strings{"ball enter block"});
  EXPECT_NEAR(Y(ball), 1.0f, 0.03f);  // the low sphere sank into the block untouched
}

TEST_F(PhysicsContacts, IgnoringLayersMidContactEndsThePair) {
  const int hero = Layers::NameToLayer("KRV-Hero"), terrain = Layers::NameToLayer("KRV-Terrain");
  Box("ground", {0, 0, 0}, {4, 1, 4}, terrain);
  GameObject* ball = Ball("ball", {0, 1.2f, 0}, hero);
  Log(ball);
  Frames(20);
  ASSERT_EQ(log, Strings{"ball enter ground"});
  // The ball is already resting when the pair is switched off. This contact ends with an exit
  // callback, unlike one whose collider is disabled, which ends without.
  Physics::IgnoreLayerCollision(hero, terrain);
  Frames(40);
  EXPECT_EQ(log, (Strings{"ball enter ground", "ball exit ground"}));
  EXPECT_LT(Y(ball), 0.0f);
}

struct MidDispatchCase {
  const char* name;
  bool onBall;      // the callback runs on the ball (created after the ground), else on the ground
  bool destroy;     // destroy instead of deactivate
  bool targetSelf;  // act on the callback's own object, else on the other one
};
void PrintTo(const MidDispatchCase& c, std::ostream* os) { *os << c.name; }

class PhysicsMidDispatch : public PhysicsTest, public testing::WithParamInterface<MidDispatchCase> {};

TEST_P(PhysicsMidDispatch, ObjectLeavingDuringCallbacksLeavesNoContactBehind) {
  const MidDispatchCase& t = GetParam();
  GameObject* ground = Box("ground", {0, 0, 0}, {4, 1, 4});
  GameObject* ball = Ball("ball", {0, 1.5f, 0});
  GameObject* actor = t.onBall ? ball : ground;
  // For example, onBall false with targetSelf false makes the ground act on the ball, while both
  // true makes the ball act on itself.
  GameObject* target = t.targetSelf ? actor : (t.onBall ? ground : ball);
  Log(ground);
  Log(ball);
  // The action runs while enters are still being delivered. Each row expects the actor's own enter
  // to be logged, even where the action removes the actor.
  actor->AddComponent<OnFirstEnter>([&, target] {
    if (t.destroy)
      engine->Destroy(target);
    else
      target->SetActive(false);
  });
  Frames(60);
  // The ground hears first (it was created first); nothing is heard once either side has left.
  Strings expected{"ground enter ball"};
  if (t.onBall) expected.push_back("ball enter ground");
  EXPECT_EQ(log, expected);
  EXPECT_EQ(world.contactCount(), 0u);
  if (t.destroy) {
    EXPECT_EQ(world.colliderCount(), 1u);
    return;
  }
  if (target == ground) {
    EXPECT_LT(Y(ball), 0.0f);  // the ground left the world at once
    return;
  }
  // Only the row where the ground deactivates the ball gets this far. The action was cleared on
  // its first run, so this time both sides hear the new contact.
  log.clear();
  target->SetActive(true);  // back where it was: a fresh contact
  Frames(60);
  EXPECT_EQ(log, (Strings{"ground enter ball", "ball enter ground"}));
}

INSTANTIATE_TEST_SUITE_P(Leaving, PhysicsMidDispatch,
                         testing::Values(MidDispatchCase{"groundDeactivatesBall", false, false, false},
                                         MidDispatchCase{"groundDestroysBall", false, true, false},
                                         MidDispatchCase{"groundDeactivatesItself", false, false, true},
                                         MidDispatchCase{"ballDestroysItself", true, true, true},
                                         MidDispatchCase{"ballDeactivatesGround", true, false, false}),
                         [](const testing::TestParamInfo<MidDispatchCase>& info) { return info.param.name; });

TEST_F(PhysicsContacts, DisabledColliderLeavesAtOnceWithoutExit) {
  GameObject* ground = Box("ground", {0, 0, 0}, {4, 1, 4});
  GameObject* ball = Ball("ball", {0, 1.2f, 0});
  Log(ball);
  Frames(20);
  ASSERT_EQ(log, Strings{"ball enter ground"});
  auto* collider = ground->GetComponent<BoxCollider>();
  // The removal takes effect inside this call: the contact count and the ray below are checked
  // before another frame runs.
  collider->SetEnabled(false);
  EXPECT_EQ(world.contactCount(), 0u);
  RaycastHit hit;
  const Vector3 beside{1.5f, 10, 0};  // over the ground, clear of the ball
  EXPECT_FALSE(world.Raycast(beside, {0, -1, 0}, Physics::infinity, Physics::allLayers, hit));
  // A third of a second of fall from y = 1 covers a little over 0.5, enough to bring the ball's
  // centre below the level of the ground's top face.
  Frames(20);
  EXPECT_EQ(log, Strings{"ball enter ground"});
  EXPECT_LT(Y(ball), 0.5f);  // fell through where the ground was
  collider->SetEnabled(true);
  ASSERT_TRUE(world.Raycast(beside, {0, -1, 0}, Physics::infinity, Physics::allLayers, hit));
  EXPECT_EQ(hit.gameObject.get(), ground);
}

TEST_F(PhysicsContacts, CallbacksComeInCreationOrderOfThePairsAndRepeatExactly) {
  // Columns created in the reverse order of their balls, far apart so they land in the same step.
  auto run = [&] {
    log.clear();
    std::vector<GameObject*> made;
    for (int i = 0; i < 3; ++i) made.push_back(Box("box" + std::to_string(i), {i * 10.0f, 0, 0}, {2, 1, 2}));
    // The boxes are made from 0 up to 2 and the balls from 2 down to 0. The expected order follows
    // the boxes, the older member of each pair, and within a pair the box hears first.
    for (int i = 2; i >= 0; --i) made.push_back(Ball("ball" + std::to_string(i), {i * 10.0f, 2, 0}));
    for (GameObject* o : made) Log(o);
    Frames(60);
    std::vector<float> heights;
    for (GameObject* o : made) heights.push_back(Y(o));
    // Heights are read before this loop because the objects go away here. The log is copied after
    // one more frame, so a callback caused by the destruction would show up in the result.
    for (GameObject* o : made) engine->Destroy(o);
    Frames(1);
    return std::make_pair(log, heights);
  };
  const auto first = run();
  EXPECT_EQ(first.first, (Strings{"box0 enter ball0", "ball0 enter box0", "box1 enter ball1",
                                  "ball1 enter box1", "box2 enter ball2", "ball2 enter box2"}));
  const auto second = run();
  EXPECT_EQ(second.first, first.first);
  EXPECT_EQ(second.second, first.second);  // bit for bit
}

TEST_F(PhysicsContacts, CallbacksReachTheBodysObjectFromAChildCollider) {
  Box("ground", {0, 0, 0}, {4, 1, 4});
  GameObject* hero = Object("hero", {0, 2, 0});
  hero->AddComponent<Rigidbody>()->constraints = RigidbodyConstraints::freezeRotation;
  GameObject* shape = Object("shape", {0, 0, 0});
  shape->SetParent(hero);
  shape->AddComponent<BoxCollider>();
  Log(hero);
  Log(shape);
  Frames(60);
  // One contact is heard twice on this side, first by the object that holds the collider and then
  // by the one that holds the body.
  EXPECT_EQ(log, (Strings{"shape enter ground", "hero enter ground"}));
  EXPECT_NEAR(Y(hero), 1.0f, 0.03f);
}

TEST_F(PhysicsContacts, RescaledChildColliderKeepsTouchingTheGround) {
  Box("ground", {0, 0, 0}, {4, 1, 4});
  GameObject* hero = Object("hero", {0, 0.6f, 0});
  hero->AddComponent<Rigidbody>()->constraints = RigidbodyConstraints::freezeRotation;
  GameObject* shape = Object("shape", {0, 1, 0});
  shape->SetParent(hero);
  shape->AddComponent<BoxCollider>()->size = {1, 2, 1};  // feet at the hero's origin
  Log(hero);
  Frames(30);
  ASSERT_EQ(log, Strings{"hero enter ground"});
  EXPECT_NEAR(Y(hero), 0.5f, 0.03f);
  RaycastHit hit;
  // With the hero at 0.5 the full box tops out at 2.5, above this ray. After the rescale its top
  // is at 1.5 and the same ray passes over it.
  const Vector3 head{-5, 2.2f, 0};
  EXPECT_TRUE(world.Raycast(head, {1, 0, 0}, 10, Physics::allLayers, hit));
  // Rolling: half the height, feet where they were.
  shape->transform().localScale.y = 0.5f;
  // The scaled box is 2 * 0.5 = 1 high, so its centre has to drop from 1 to 0.5 for the bottom to
  // stay at the hero's origin. Left at 1, the feet would hang 0.5 up and the hero would sink by
  // that much.
  shape->transform().localPosition.y = 0.5f;
  Frames(30);
  EXPECT_EQ(log, Strings{"hero enter ground"});
  EXPECT_NEAR(Y(hero), 0.5f, 0.03f);
  EXPECT_FALSE(world.Raycast(head, {1, 0, 0}, 10, Physics::allLayers, hit));
}
