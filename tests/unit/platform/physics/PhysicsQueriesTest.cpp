/*
 * Compares ray hits, overlap lists and bounds with values worked out by hand for simple shapes. A
 * table fires one ray at one shape per row; the other tests build small scenes to check filtering,
 * ordering, ties, starts inside a collider and the moment a moved transform becomes visible to
 * queries. Most scenes need no frames, because queries pick up transform changes themselves while
 * automatic syncing is on. The last test uses the bare engine fixture, since it has to create and
 * destroy the world itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "unit/platform/physics/PhysicsFixture.hpp"

using namespace platform;

namespace {

std::vector<std::string> Names(const std::vector<GameObject*>& objects) {
  std::vector<std::string> names;
  for (GameObject* o : objects) names.push_back(o->name);
  return names;
}

// An object with two matching colliders appears twice in this list, which the overlap test relies
// on to tell a list of colliders from a list of objects.
std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
  std::vector<std::string> names;
  for (Collider* c : colliders) names.push_back(c->gameObject().name);
  return names;
}

// Compares axis by axis with an absolute tolerance, so a failure shows which axis is off and
// expected zeros need no special care.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace

// One collider placed by a table row, probed by one ray.
struct ShapeCase {
  const char* name;
  Collider::Shape shape;
  Vector3 scale, euler;  // of the collider's object, at the origin
  Vector3 size;          // box size; sphere and capsule: (radius, height, direction)
  Vector3 origin, direction;
  bool hits;
  // Measured in world units along the normalized direction. In rows that miss, this and the normal
  // are filled with zeros and not read.
  float distance;
  Vector3 normal;
};
// Lets GoogleTest print the row's name on a failure in place of raw bytes.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class RaycastShapes : public PhysicsTest, public testing::WithParamInterface<ShapeCase> {};

TEST_P(RaycastShapes, HitsTheScaledRotatedShape) {
  const ShapeCase& t = GetParam();
  GameObject* o = Object("shape", {0, 0, 0});
  o->transform().localScale = t.scale;
  o->transform().SetLocalEulerAngles(t.euler);
  switch (t.shape) {
    case Collider::Shape::box:
      o->AddComponent<BoxCollider>()->size = t.size;
      break;
    case Collider::Shape::sphere:
      o->AddComponent<SphereCollider>()->radius = t.size.x;
      break;
    case Collider::Shape::capsule: {
      auto* c = o->AddComponent<CapsuleCollider>();
      c->radius = t.size.x;
      c->height = t.size.y;
      // The third number carries the capsule's long axis; the rows below use 0 for x and 1 for y.
      c->direction = static_cast<int>(t.size.z);
      break;
    }
  }
  RaycastHit hit;
  // ASSERT ends the row when hit and miss disagree, so the checks below do not read a result that
  // was never found.
  ASSERT_EQ(world.Raycast(t.origin, t.direction, 100, Physics::allLayers, hit), t.hits);
  if (!t.hits) return;
  EXPECT_NEAR(hit.distance, t.distance, 1e-4f);
  ExpectNear(hit.normal, t.normal);
  // Directions in the table may have any length, so the direction is normalized before it is
  // multiplied by the distance. For (0, -3, 0) from y = 5 with distance 4.5, the point is at y =
  // 0.5.
  ExpectNear(hit.point, t.origin + glm::normalize(t.direction) * t.distance);
  EXPECT_EQ(hit.gameObject.get(), o);
}

// In the rows, `one` is an unscaled object, and `none` is either no rotation or the unread normal
// of a miss.
const Vector3 one{1, 1, 1}, none{0, 0, 0};
// The capsule is 4 high with radius 0.5, so its cap centres lie 2 - 0.5 = 1.5 from the middle. At
// 0.2 off the axis the cap rises sqrt(0.25 - 0.04), about 0.458, above its centre, which puts the
// surface at 1.958 and the hit 3.042 below a start at y = 5. The normal is the offset from the cap
// centre divided by the radius, about (0.4, 0.917, 0).
const float capCut = 1.5f + std::sqrt(0.25f - 0.04f);  // a ray 0.2 off the axis meets the upper cap

// The tilted box has its top corner at sqrt(0.5), about 0.707, and its sides drop one for one, so
// at x = 0.3 the surface is at 0.407. The scaled sphere takes the largest axis scale, 0.5 * 2 = 1,
// although the ray comes along x, where the scale is 1. The grazing ray touches its sphere at a
// single point, and that counts as a hit. The last capsule is 2 * 2 = 4 high after scaling and is
// turned onto z, so its tip is at z = 2 and the ray travels 3.
INSTANTIATE_TEST_SUITE_P(
    Table, RaycastShapes,
    testing::Values(
        ShapeCase{"boxTop",
                  Collider::Shape::box,
                  one,
                  none,
                  {1, 1, 1},
                  {0, 5, 0},
                  {0, -1, 0},
                  true,
                  4.5f,
                  {0, 1, 0}},
        ShapeCase{"boxUnnormalizedDirection",
                  Collider::Shape::box,
                  one,
                  none,
                  {1, 1, 1},
                  {0, 5, 0},
                  {0, -3, 0},
                  true,
                  4.5f,
                  {0, 1, 0}},
        ShapeCase{"boxScaled",
                  Collider::Shape::box,
                  {1, 4, 1},
                  none,
                  {1, 1, 1},
                  {0, 5, 0},
                  {0, -1, 0},
                  true,
                  3.0f,
                  {0, 1, 0}},
        ShapeCase{"boxTurned",
                  Collider::Shape::box,
                  one,
                  {0, 90, 0},
                  {4, 1, 1},
                  {0, 0, 5},
                  {0, 0, -1},
                  true,
                  3.0f,
                  {0, 0, 1}},
        ShapeCase{"boxTilted",
                  Collider::Shape::box,
                  one,
                  {0, 0, 45},
                  {1, 1, 1},
                  {0.3f, 5, 0},
                  {0, -1, 0},
                  true,
                  5 - (std::sqrt(0.5f) - 0.3f),
                  {std::sqrt(0.5f), std::sqrt(0.5f), 0}},
        ShapeCase{
            "boxBehind", Collider::Shape::box, one, none, {1, 1, 1}, {0, 5, 0}, {0, 1, 0}, false, 0, none},
        ShapeCase{"boxBeside",
                  Collider::Shape::box,
                  one,
                  none,
                  {1, 1, 1},
                  {0.6f, 5, 0},
                  {0, -1, 0},
                  false,
                  0,
                  none},
        ShapeCase{"sphereScaledByLargestAxis",
                  Collider::Shape::sphere,
                  {1, 2, 1},
                  none,
                  {0.5f, 0, 0},
                  {5, 0, 0},
                  {-1, 0, 0},
                  true,
                  4.0f,
                  {1, 0, 0}},
        ShapeCase{"sphereGrazed",
                  Collider::Shape::sphere,
                  one,
                  none,
                  {0.5f, 0, 0},
                  {0.5f, 5, 0},
                  {0, -1, 0},
                  true,
                  5.0f,
                  {1, 0, 0}},
        ShapeCase{"capsuleSide",
                  Collider::Shape::capsule,
                  one,
                  none,
                  {0.5f, 4, 1},
                  {5, 1, 0},
                  {-1, 0, 0},
                  true,
                  4.5f,
                  {1, 0, 0}},
        ShapeCase{"capsuleTopCap",
                  Collider::Shape::capsule,
                  one,
                  none,
                  {0.5f, 4, 1},
                  {0, 5, 0},
                  {0, -1, 0},
                  true,
                  3.0f,
                  {0, 1, 0}},
        ShapeCase{"capsuleCapOffAxis",
                  Collider::Shape::capsule,
                  one,
                  none,
                  {0.5f, 4, 1},
                  {0.2f, 5, 0},
                  {0, -1, 0},
                  true,
                  5 - capCut,
                  {0.4f, (capCut - 1.5f) * 2, 0}},
        ShapeCase{"capsuleAboveCapMisses",
                  Collider::Shape::capsule,
                  one,
                  none,
                  {0.5f, 4, 1},
                  {5, 2.1f, 0},
                  {-1, 0, 0},
                  false,
                  0,
                  none},
        ShapeCase{"capsuleAlongX",
                  Collider::Shape::capsule,
                  one,
                  none,
                  {0.5f, 4, 0},
                  {1.4f, 5, 0},
                  {0, -1, 0},
                  true,
                  4.5f,
                  {0, 1, 0}},
        ShapeCase{"capsuleTurnedAndScaled",
                  Collider::Shape::capsule,
                  {1, 2, 3},
                  {90, 0, 0},
                  {0.5f, 2, 1},
                  {0, 0, 5},
                  {0, 0, -1},
                  true,
                  3.0f,
                  {0, 0, 1}}),
    [](const testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });

using PhysicsQueries = PhysicsTest;

TEST_F(PhysicsQueries, RaycastFiltersByMaskTriggersAndReach) {
  const int terrain = Layers::NameToLayer("KRV-Terrain"), barrier = Layers::NameToLayer("KRV-Barrier");
  // The tops are at 0.5 for the ground and 2.5 for the gate, so a ray down from y = 10 meets the
  // gate after 7.5 and the ground after 9.5. The gate is a trigger on another layer, so either the
  // mask or the trigger setting can take it out of the way.
  GameObject* ground = Box("ground", {0, 0, 0}, {4, 1, 4}, terrain);
  GameObject* gate = Box("gate", {0, 2, 0}, {2, 1, 2}, barrier);
  gate->GetComponent<BoxCollider>()->isTrigger = true;
  struct Case {
    const char* name;
    int mask;
    QueryTriggers triggers;
    float reach;
    // Null means the row expects a miss.
    GameObject* expected;
    float distance;
  };
  // Two rows pin down the reach: 7.0 falls short of the gate, while 7.5 ends exactly on its face
  // and still hits. A mask of 0 selects no layer, so nothing is found.
  const Case cases[] = {
      {"everything", Physics::allLayers, QueryTriggers::useGlobal, Physics::infinity, gate, 7.5f},
      {"terrainOnly", Layers::Mask({"KRV-Terrain"}), QueryTriggers::useGlobal, Physics::infinity, ground,
       9.5f},
      {"triggersIgnored", Physics::allLayers, QueryTriggers::ignore, Physics::infinity, ground, 9.5f},
      {"tooShort", Physics::allLayers, QueryTriggers::useGlobal, 7.0f, nullptr, 0},
      {"justLongEnough", Physics::allLayers, QueryTriggers::useGlobal, 7.5f, gate, 7.5f},
      {"noLayers", 0, QueryTriggers::useGlobal, Physics::infinity, nullptr, 0},
  };
  for (const Case& c : cases) {
    // The rows share one test, so the trace names the row that failed. A failed ASSERT leaves the
    // whole test, and later rows are then not tried.
    SCOPED_TRACE(c.name);
    RaycastHit hit;
    const bool found = world.Raycast({0, 10, 0}, {0, -1, 0}, c.reach, c.mask, hit, c.triggers);
    ASSERT_EQ(found, c.expected != nullptr);
    if (!found) continue;
    EXPECT_EQ(hit.gameObject.get(), c.expected);
    EXPECT_EQ(hit.collider.get(), c.expected->GetComponent<Collider>());
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
  }
  // The call below passes no trigger setting and so follows this flag. With it off, the same ray
  // passes through the gate and reaches the ground.
  Physics::queriesHitTriggers = false;
  RaycastHit hit;
  ASSERT_TRUE(world.Raycast({0, 10, 0}, {0, -1, 0}, Physics::infinity, Physics::allLayers, hit));
  EXPECT_EQ(hit.gameObject.get(), ground);
}

// A ray ignores a collider that contains its start, so a caller can probe from its own centre or
// step down through stacked surfaces. A start exactly on a face counts as outside.
TEST_F(PhysicsQueries, RaySkipsTheColliderItStartsIn) {
  GameObject* ground = Box("ground", {0, 0, 0}, {4, 1, 4});
  GameObject* slab = Box("slab", {0, 3, 0}, {4, 1, 4});
  GameObject* hero = Ball("hero", {0, 6, 0});
  RaycastHit hit;
  // From the hero's centre: its own sphere is skipped.
  ASSERT_TRUE(world.Raycast({0, 6, 0}, {0, -1, 0}, Physics::infinity, Physics::allLayers, hit));
  EXPECT_EQ(hit.gameObject.get(), slab);
  // The slab's top is at 3.5, so the ray from y = 6 travels 2.5. The next ray starts at 3.4,
  // inside the slab, and the slab's underside at 2.5 is not reported either.
  EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
  // Probing again from 0.1 below that hit skips the slab.
  ASSERT_TRUE(
      world.Raycast(hit.point - Vector3(0, 0.1f, 0), {0, -1, 0}, Physics::infinity, Physics::allLayers, hit));
  EXPECT_EQ(hit.gameObject.get(), ground);
  EXPECT_NEAR(hit.point.y, 0.5f, 1e-4f);
  // From exactly on a face, pointing in, the face is hit at once.
  ASSERT_TRUE(world.Raycast({0, 3.5f, 0}, {0, -1, 0}, Physics::infinity, Physics::allLayers, hit));
  EXPECT_EQ(hit.gameObject.get(), slab);
  EXPECT_NEAR(hit.distance, 0.0f, 1e-6f);
  (void)hero;
}

TEST_F(PhysicsQueries, RaycastAllListsNearestFirst) {
  // Creation order differs from distance order here, so the sorted result cannot come from
  // creation order alone. The twins fill the same space and keep creation order between
  // themselves.
  Box("far", {0, 0, 0}, {1, 1, 1});
  Box("near", {0, 4, 0}, {1, 1, 1});
  Box("twinA", {0, 2, 0}, {1, 1, 1});
  Box("twinB", {0, 2, 0}, {1, 1, 1});
  std::vector<std::string> order;
  std::vector<float> distances;
  for (const RaycastHit& h :
       world.RaycastAll({0, 10, 0}, {0, -1, 0}, Physics::infinity, Physics::allLayers)) {
    order.push_back(h.gameObject->name);
    distances.push_back(h.distance);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"near", "twinA", "twinB", "far"}));
  // Compared exactly, which works because these distances are multiples of 0.5 and a float holds
  // them without rounding.
  EXPECT_EQ(distances, (std::vector<float>{5.5f, 7.5f, 7.5f, 9.5f}));
  RaycastHit hit;
  // Starts below `near`, whose underside is at 3.5, so the twins are the first thing in the way.
  ASSERT_TRUE(world.Raycast({0, 3, 0}, {0, -1, 0}, Physics::infinity, Physics::allLayers, hit));
  EXPECT_EQ(hit.gameObject->name, "twinA");  // a tie goes to the older collider
}

TEST_F(PhysicsQueries, StaticColliderMovedEveryFrameIsSeenWhereItIs) {
  GameObject* piece = Box("piece", {0, 0, 0}, {1, 1, 1});
  piece->AddComponent<Mover>(Vector3(0, 0, -30));  // half a unit a frame toward the hero
  for (int frame = 1; frame <= 20; ++frame) {
    Frames(1);
    const float z = piece->transform().position().z;
    ASSERT_NEAR(z, -0.5f * frame, 1e-3f);
    RaycastHit hit;
    EXPECT_TRUE(world.Raycast({0, 5, z}, {0, -1, 0}, 10, Physics::allLayers, hit)) << frame;
    // The piece reaches 0.5 from its centre, so the spot 0.75 behind it is empty now. One frame
    // earlier the piece was centred at z + 0.5 and covered that spot, so a world lagging by a
    // frame would report a hit.
    EXPECT_FALSE(world.Raycast({0, 5, z + 0.75f}, {0, -1, 0}, 10, Physics::allLayers, hit)) << frame;
    // Between frames too, as soon as a script moves it.
    piece->transform().localPosition.x = 3;
    EXPECT_TRUE(world.Raycast({3, 5, z}, {0, -1, 0}, 10, Physics::allLayers, hit)) << frame;
    // Put back before the next frame, since the next round again looks for the piece at x = 0.
    piece->transform().localPosition.x = 0;
  }
}

TEST_F(PhysicsQueries, WithoutAutoSyncQueriesSeeTheLastSync) {
  GameObject* piece = Box("piece", {0, 0, 0}, {1, 1, 1});
  Physics::autoSyncTransforms = false;
  // This sync fixes x = 0 as the position the world holds once the flag is off. The write to x = 3
  // then stays unseen until the second sync: the ray at 0 still hits and the one at 3 misses.
  world.SyncTransforms();
  piece->transform().localPosition.x = 3;
  RaycastHit hit;
  EXPECT_TRUE(world.Raycast({0, 5, 0}, {0, -1, 0}, 10, Physics::allLayers, hit));
  EXPECT_FALSE(world.Raycast({3, 5, 0}, {0, -1, 0}, 10, Physics::allLayers, hit));
  world.SyncTransforms();
  EXPECT_TRUE(world.Raycast({3, 5, 0}, {0, -1, 0}, 10, Physics::allLayers, hit));
}

TEST_F(PhysicsQueries, OverlapSphereListsCollidersInCreationOrder) {
  const int barrier = Layers::NameToLayer("KRV-Barrier");
  GameObject* wall = Box("wall", {4, 0, 0}, {1, 4, 4}, barrier);
  GameObject* pole = Object("pole", {-3, 0, 0}, barrier);
  pole->AddComponent<CapsuleCollider>();
  Box("far", {0, 20, 0}, {1, 1, 1}, barrier);
  GameObject* coin = Object("coin", {0, 0, 2});
  coin->AddComponent<SphereCollider>()->isTrigger = true;
  // Centred at 4 - 0.5 = 3.5 with radius 0.5, it comes within 3.0 of the origin, closer than the
  // box face at 3.5. It is the last collider made, which is why a second "wall" ends the collider
  // lists below.
  wall->AddComponent<SphereCollider>()->center = {-0.5f, 0, 0};  // a second collider on the wall

  const Vector3 at{0, 0, 0};
  // The order is not by distance: the coin, 1.5 away, is nearest but comes third. `far` is about
  // 20 units up and out of reach.
  EXPECT_EQ(Names(world.OverlapSphere(at, 4, Physics::allLayers)),
            (std::vector<std::string>{"wall", "pole", "coin", "wall"}));
  // The object form lists an object once, at the place of its first matching collider.
  EXPECT_EQ(Names(world.OverlapSphereObjects(at, 4, Physics::allLayers)),
            (std::vector<std::string>{"wall", "pole", "coin"}));
  // `barrier` is a layer index, so it is shifted into a bit to make a mask. The coin is on layer 0
  // and drops out.
  EXPECT_EQ(Names(world.OverlapSphere(at, 4, 1 << barrier)),
            (std::vector<std::string>{"wall", "pole", "wall"}));
  EXPECT_EQ(Names(world.OverlapSphere(at, 4, Physics::allLayers, QueryTriggers::ignore)),
            (std::vector<std::string>{"wall", "pole", "wall"}));
  // Touching counts: the capsule's side is exactly 2.5 away, the box face 3.5.
  EXPECT_EQ(Names(world.OverlapSphere(at, 2.5f, 1 << barrier)), (std::vector<std::string>{"pole"}));
  // At 3.0 the wall is found through its sphere alone, since the box is still half a unit too far.
  EXPECT_EQ(Names(world.OverlapSphere(at, 3.0f, 1 << barrier)), (std::vector<std::string>{"pole", "wall"}));
  // Through the installed interface, as game code asks.
  EXPECT_EQ(Names(Physics::get().OverlapSphereObjects(at, 2.5f, Physics::allLayers)),
            (std::vector<std::string>{"pole", "coin"}));
}

TEST_F(PhysicsQueries, WithoutABackendNothingIsFound) {
  Box("ground", {0, 0, 0}, {4, 1, 4});
  // get() can still be called with nothing installed, so callers need no null check. The box
  // remains in the fixture's world, but that world is no longer the one asked.
  Physics::Install(nullptr);
  RaycastHit hit;
  EXPECT_FALSE(Physics::get().Raycast({0, 5, 0}, {0, -1, 0}, 10, Physics::allLayers, hit));
  EXPECT_TRUE(Physics::get().OverlapSphereObjects({0, 0, 0}, 5, Physics::allLayers).empty());
}

TEST_F(PhysicsQueries, BoundsFollowTheWorldTransformNow) {
  GameObject* parent = Object("parent", {10, 0, 0});
  parent->transform().localScale = {2, 2, 2};
  GameObject* child = Object("child", {0, 0, 0});
  child->SetParent(parent);
  // The child ends up at x = 10 + 2 * 1 = 12, because the parent's scale also stretches the
  // offset. The box centre, 1 above the child, becomes 2 in the same way, and a turn about y
  // leaves that upward offset as it is.
  child->transform().localPosition = {1, 0, 0};
  child->transform().SetLocalEulerAngles({0, 90, 0});
  auto* box = child->AddComponent<BoxCollider>();
  box->size = {4, 1, 1};
  box->center = {0, 1, 0};
  // The half sizes (2, 0.5, 0.5) double to (4, 1, 1), and the quarter turn swaps x and z to give
  // (1, 1, 4). The box then spans x from 11 to 13 and z from -4 to 4, so z = 3.9 is inside and x =
  // 13.1 is outside.
  const Bounds b = box->bounds();
  ExpectNear(b.center, {12, 2, 0});
  ExpectNear(b.extents, {1, 1, 4});  // the long side turned onto z, everything doubled
  EXPECT_TRUE(b.Contains({12, 2, 3.9f}));
  EXPECT_FALSE(b.Contains({13.1f, 2, 0}));
  // The lookup climbs from the collider's object to its parents and reflects the present state. It
  // gives null before the parent has a body, and null again once that body is disabled, although
  // the component is still there.
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  auto* body = parent->AddComponent<Rigidbody>();
  EXPECT_EQ(box->attachedRigidbody(), body);
  body->SetEnabled(false);
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
}

using PhysicsLifetime = EngineTest;

TEST_F(PhysicsLifetime, WorldMadeAfterTheSceneFindsItsCollidersAndLeavesCleanly) {
  GameObject* ground = engine->CreateGameObject("ground");
  ground->AddComponent<BoxCollider>()->size = {4, 1, 4};
  GameObject* off = engine->CreateGameObject("off");
  off->AddComponent<BoxCollider>();
  off->SetActive(false);
  GameObject* ball = engine->CreateGameObject("ball");
  ball->transform().localPosition = {0, 3, 0};
  ball->AddComponent<SphereCollider>();
  auto* body = ball->AddComponent<Rigidbody>();
  {
    // Made after the objects, so it has to collect the colliders and bodies that already exist.
    // The inner scope ends its life while the engine and the objects live on.
    PhysicsWorld world(*engine);
    Physics::Install(&world);
    engine->AddSystem(&world);
    // The ground and the ball make 2; the collider on the inactive object is not counted.
    EXPECT_EQ(world.colliderCount(), 2u);
    EXPECT_EQ(world.bodyCount(), 1u);
    Frames(60);
    EXPECT_NEAR(ball->transform().position().y, 1.0f, 0.03f);
    // No frame follows inside the scope, so this speed is not stepped by the world before it goes
    // away.
    body->SetVelocity({0, 2, 0});
  }
  // No call cleared the installed pointer; the world does that itself when it is destroyed.
  EXPECT_EQ(Physics::installed(), nullptr);
  EXPECT_NEAR(body->velocity().y, 2.0f, 1e-6f);  // kept by the component
  // These frames also depend on the world having left the engine's systems, since a pointer kept
  // there would refer to a destroyed object.
  Frames(10);                                    // no world: nothing moves
  EXPECT_NEAR(ball->transform().position().y, 1.0f, 0.03f);
  // Destroying an object whose collider and body were once in a world has to work after that world
  // is gone.
  engine->Destroy(ball);
  Frames(1);
}
