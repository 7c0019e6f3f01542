/*
 * Checks how a Rigidbody and its object's transform drive one another over simulated frames. The
 * tests build balls and boxes through the fixture, configure the body, advance time with Frames
 * and compare velocity and position with hand-worked values. Frames takes a count and an optional
 * step length; where the length is left out, the expected values rest on 1/60 s. Several tests
 * switch gravity off so that it cannot hide the effect being measured.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "unit/platform/physics/PhysicsFixture.hpp"

using namespace platform;

namespace {

// Moves its object every fixed step, as a kinematic platform should be driven.
struct StepMover : Component {
  // Units per second: FixedUpdate scales it by the step length, so 3 gives 0.05 per 1/60 s step.
  Vector3 velocity;
  explicit StepMover(Vector3 v) : velocity(v) {}
  void FixedUpdate() override { transform().localPosition += velocity * Time::deltaTime; }
};

}  // namespace

using RigidbodyMotion = PhysicsTest;

TEST_F(RigidbodyMotion, ForceModesChangeVelocityByMassAndStep) {
  struct Case {
    ForceMode mode;
    // Force and acceleration act over the step, the other two at once, and only force and impulse
    // are divided by mass: 10 / 2 * 0.02 = 0.1, 10 * 0.02 = 0.2, 10 / 2 = 5, and plain 10.
    float expectedZ;  // after one 0.02 s step, mass 2, push 10
  };
  const Case cases[] = {{ForceMode::force, 0.1f},
                        {ForceMode::acceleration, 0.2f},
                        {ForceMode::impulse, 5.0f},
                        {ForceMode::velocityChange, 10.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    GameObject* o = Ball("ball", {0, 0, 0});
    auto* body = o->GetComponent<Rigidbody>();
    body->mass = 2;
    body->useGravity = false;
    body->AddForce({0, 0, 10}, c.mode);
    Frames(1, 0.02f);
    EXPECT_NEAR(body->velocity().z, c.expectedZ, 1e-5f);
    // The new velocity, not the old zero one, moves the body within the same step: for
    // ForceMode::force that is 0.1 * 0.02 = 0.002.
    EXPECT_NEAR(o->transform().position().z, c.expectedZ * 0.02f, 1e-5f);  // moved, and written back
    Frames(1, 0.02f);
    EXPECT_NEAR(body->velocity().z, c.expectedZ, 1e-5f) << "a force lasts one step";
    // The next case puts its ball at the same origin, so this one is destroyed and a step run
    // first; otherwise the two could collide.
    engine->Destroy(o);
    Frames(1, 0.02f);
  }
}

TEST_F(RigidbodyMotion, KinematicBodyIgnoresForcesAndFollowsItsTransform) {
  GameObject* o = Ball("ball", {0, 0, 0});
  auto* body = o->GetComponent<Rigidbody>();
  body->isKinematic = true;
  // On a dynamic body this mode, like SetVelocity, would set it moving, so the unchanged position
  // below shows that neither has an effect here.
  body->AddForce({0, 0, 10}, ForceMode::velocityChange);
  body->SetVelocity({1, 2, 3});
  Frames(30);
  EXPECT_EQ(o->transform().position(), Vector3(0, 0, 0));  // no gravity, no push
  EXPECT_FALSE(body->IsSleeping());
}

TEST_F(RigidbodyMotion, ScriptMovingADynamicBodyTeleportsItAndKeepsItsVelocity) {
  GameObject* o = Ball("ball", {0, 10, 0});
  auto* body = o->GetComponent<Rigidbody>();
  Frames(30);
  // Half a second of fall gives about -9.81 * 0.5 = -4.9; the assert makes sure there is real
  // speed to keep.
  const float vy = body->velocity().y;
  ASSERT_LT(vy, -4.0f);
  o->transform().localPosition = {5, 20, 0};  // a lane change done by script
  Frames(1, 0.02f);
  EXPECT_NEAR(o->transform().position().x, 5.0f, 1e-5f);
  // Gravity is added to the velocity first, then the body moves from its new place. With vy =
  // -4.905 the velocity becomes -5.1012 and y ends near 20 - 0.102 = 19.898.
  EXPECT_NEAR(o->transform().position().y, 20 + (vy - 9.81f * 0.02f) * 0.02f, 1e-4f);
  EXPECT_NEAR(body->velocity().y, vy - 9.81f * 0.02f, 1e-4f);
}

TEST_F(RigidbodyMotion, DynamicBodyUnderAMovingParentFollowsTheParentWhenNotFalling) {
  GameObject* carrier = Object("carrier", {0, 0, 0});
  GameObject* o = Ball("ball", {0, 0, 0});
  o->SetParent(carrier);
  auto* body = o->GetComponent<Rigidbody>();
  body->useGravity = false;
  carrier->AddComponent<Mover>(Vector3(6, 0, 0));
  Frames(60);
  // The carrier covers 6 units in one second. The ball's world position follows, while its local
  // position and velocity stay zero: motion inherited from a parent must not become body velocity.
  EXPECT_NEAR(o->transform().position().x, 6.0f, 1e-3f);
  EXPECT_NEAR(o->transform().localPosition.x, 0.0f, 1e-3f);
  EXPECT_NEAR(body->velocity().x, 0.0f, 1e-6f);
}

TEST_F(RigidbodyMotion, GravitySwitchAndWorldGravity) {
  GameObject* o = Ball("ball", {0, 0, 0});
  auto* body = o->GetComponent<Rigidbody>();
  body->useGravity = false;
  Frames(10, 0.02f);
  EXPECT_EQ(body->velocity(), Vector3(0));
  body->useGravity = true;
  Frames(10, 0.02f);
  EXPECT_NEAR(body->velocity().y, -9.81f * 0.2f, 1e-4f);
  Physics::gravity = {0, 0, 5};
  // Clears the fall gathered above, so that z shows the new gravity alone: 5 * 10 * 0.02 = 1.
  body->SetVelocity({0, 0, 0});
  Frames(10, 0.02f);
  EXPECT_NEAR(body->velocity().z, 1.0f, 1e-4f);
  EXPECT_NEAR(body->velocity().y, 0.0f, 1e-6f);
}

TEST_F(RigidbodyMotion, SwitchingToDynamicStartsFromRestWhereTheTransformIs) {
  GameObject* o = Ball("ball", {0, 0, 0});
  auto* body = o->GetComponent<Rigidbody>();
  body->isKinematic = true;
  auto* lift = o->AddComponent<Mover>(Vector3(0, 10, 0));
  Frames(30);
  // The mover is stopped before the switch so that it cannot go on moving the transform; with
  // gravity off too, any drift afterwards would be leftover velocity.
  lift->SetEnabled(false);
  body->isKinematic = false;
  body->useGravity = false;
  EXPECT_EQ(body->velocity(), Vector3(0));  // the lift's motion is not kept
  const Vector3 top = o->transform().position();
  Frames(10);
  EXPECT_EQ(o->transform().position(), top);
  body->AddForce({0, -7, 0}, ForceMode::velocityChange);  // the hero's press onto the ground
  // Read without running a frame: a velocityChange push shows in the velocity at once.
  EXPECT_NEAR(body->velocity().y, -7.0f, 1e-6f);
}

TEST_F(RigidbodyMotion, KinematicPlatformCarriesADynamicBody) {
  GameObject* lift = Box("lift", {0, 0, 0}, {4, 1, 4});
  lift->AddComponent<Rigidbody>()->isKinematic = true;
  GameObject* ball = Ball("ball", {0, 1.0f, 0});
  Log(ball);
  // Lets the ball settle on the resting box, whose top is at y = 0.5, before the lift starts to
  // move.
  Frames(10);
  lift->AddComponent<StepMover>(Vector3(0, 3, 0));
  Frames(60);
  // A ball that bounced off and landed again would log a second enter, so the single entry shows
  // unbroken contact.
  EXPECT_EQ(log, std::vector<std::string>{"ball enter lift"});
  EXPECT_NEAR(Y(lift), 3 * 60 / 60.0f, 1e-3f);
  EXPECT_NEAR(Y(ball), Y(lift) + 1.0f, 0.1f);
  EXPECT_NEAR(ball->GetComponent<Rigidbody>()->velocity().y, 3.0f, 0.3f);
}

TEST_F(RigidbodyMotion, SleepHoldsABodyUntilWoken) {
  GameObject* o = Ball("ball", {0, 10, 0});
  auto* body = o->GetComponent<Rigidbody>();
  Frames(10);
  body->Sleep();
  EXPECT_TRUE(body->IsSleeping());
  EXPECT_EQ(body->velocity(), Vector3(0));
  const float y = Y(o);
  Frames(30);
  // Exact equality, because gravity must not act at all on a sleeping body.
  EXPECT_EQ(Y(o), y);
  body->WakeUp();
  EXPECT_FALSE(body->IsSleeping());
  Frames(10);
  EXPECT_LT(Y(o), y);
}

TEST_F(RigidbodyMotion, FrozenRotationKeepsEulerAnglesAsSet) {
  Box("ramp", {0, 0, 0}, {4, 1, 4})->transform().SetLocalEulerAngles({0, 0, 30});
  GameObject* o = Box("crate", {0.3f, 3, 0}, {1, 1, 1});
  o->transform().SetLocalEulerAngles({0, 45, 0});
  o->AddComponent<Rigidbody>()->SetFreezeRotation(true);
  Frames(60);
  EXPECT_EQ(o->transform().localEulerAngles(), Vector3(0, 45, 0));
  // Without the freeze the slope turns it.
  GameObject* free = Box("free", {10.3f, 3, 0}, {1, 1, 1});
  Box("ramp2", {10, 0, 0}, {4, 1, 4})->transform().SetLocalEulerAngles({0, 0, 30});
  free->AddComponent<Rigidbody>();
  Frames(60);
  // This crate starts with the identity rotation (w first), so any difference comes from the
  // slope.
  EXPECT_NE(free->transform().rotation(), Quaternion(1, 0, 0, 0));
}

TEST_F(RigidbodyMotion, VelocityOfAnInactiveBodyIsKeptForItsReturn) {
  GameObject* o = Ball("ball", {0, 0, 0});
  auto* body = o->GetComponent<Rigidbody>();
  body->useGravity = false;
  body->SetVelocity({3, 0, 0});
  o->SetActive(false);
  EXPECT_EQ(body->velocity(), Vector3(3, 0, 0));
  Frames(30);
  EXPECT_EQ(o->transform().position(), Vector3(0));
  o->SetActive(true);
  Frames(30);
  // Half a second at the kept speed gives 3 * 0.5 = 1.5; the tolerance equals one frame of travel,
  // 3 / 60 = 0.05.
  EXPECT_NEAR(o->transform().position().x, 1.5f, 0.05f);
}
