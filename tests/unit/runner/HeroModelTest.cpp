#include <gtest/gtest.h>

#include <cmath>

#include "core/TypeItems.hpp"
#include "runner/HeroModel.hpp"
#include "runner/HeroPlanner.hpp"
#include "unit/runner/RunnerFixture.hpp"

using hero_model::Action;
using hero_model::Box;
using hero_model::State;
using platform::GameObject;

namespace {

// Swipes in its Update, before the hero's (it is made first), as the page's input and the autopilot do.
struct Hand : platform::Component {
  Action next = Action::none;
  HeroController* hero = nullptr;
  void Update() override {
    if (hero) hero->Swipe(next, true);
    next = Action::none;
  }
};

// Frame times: a steady rate, or jittered between 1/90 and 1/40 s in a fixed pattern.
std::vector<float> FrameTimes(float fps, bool jitter, int count) {
  std::vector<float> out;
  std::uint32_t r = 12345;
  for (int i = 0; i < count; ++i) {
    r = r * 1664525u + 1013904223u;
    const float u = static_cast<float>(r >> 8) / 16777216.0f;
    out.push_back(jitter ? 1.0f / 90 + u * (1.0f / 40 - 1.0f / 90) : 1.0f / fps);
  }
  return out;
}

struct MatchCase {
  float speed, fps;
  bool jitter;
  bool roof;  // the run starts on a train roof that ends ahead
};

std::ostream& operator<<(std::ostream& out, const MatchCase& c) {
  return out << "speed " << c.speed << (c.jitter ? ", jittered frames" : ", fps ") << (c.jitter ? 0 : c.fps)
             << (c.roof ? ", off a roof" : "");
}

class ModelMatch : public RunnerTest, public testing::WithParamInterface<MatchCase> {};

}  // namespace

// The model the autopilot plans with and the fairness checker searches must
// move as the real hero does, frame by frame, at every speed and frame rate:
// through air rolls that land hard and off the end of a train roof.
TEST_P(ModelMatch, TheModelMovesAsTheRealHero) {
  const MatchCase c = GetParam();
  struct Swipe {
    float at;  // seconds into the run
    Action action;
  };
  const Swipe swipes[] = {{0.0f, Action::up},    {0.08f, Action::right}, {1.0f, Action::down},
                          {1.25f, Action::up},   {1.33f, Action::left},  {2.33f, Action::down},
                          {2.5f, Action::left},  {3.33f, Action::right}, {3.4f, Action::up},
                          {3.57f, Action::down}, {4.2f, Action::up},     {4.5f, Action::down}};
  Hand* hand = engine->CreateGameObject("Hand")->AddComponent<Hand>();
  Ground();
  std::vector<hero_model::Box> boxes;
  if (c.roof) {
    // lane 0 from 20 behind to 30 ahead, as a train's box
    Train(0, -20, 50);
    hero_model::Box b;
    b.minX = -2.2f, b.maxX = 2.2f, b.minY = 0, b.maxY = 5.5f, b.minZ = -20, b.maxZ = 30;
    boxes.push_back(b);
  }
  SpawnHero();
  if (c.roof) {
    hero->transform().SetPosition({0, 5.8f, 0});
    Frames(30);
  }
  hand->hero = hero;
  StartRun();
  Modules::speedGame = c.speed;
  Frames(12);
  hero_model::Params params = hero_model::Params::From(*data->Find("001"), data->gravity, c.speed, 28);
  // the scroll has moved the roof during the 12 frames
  for (hero_model::Box& b : boxes) b.minZ -= 12 * params.TrackStep(), b.maxZ -= 12 * params.TrackStep();
  const hero_model::World world(params, boxes);
  State model;
  model.y = Position().y;
  model.pending = static_cast<float>(platform::Time::time - platform::Time::fixedTime);
  const std::vector<float> times = FrameTimes(c.fps, c.jitter, 400);
  float now = 0;
  std::size_t next = 0;
  for (std::size_t frame = 0; frame < times.size(); ++frame) {
    const float dt = times[frame];
    Action action = Action::none;
    if (next < std::size(swipes) && now + 1e-4f >= swipes[next].at) action = swipes[next++].action;
    hand->next = action;
    Frames(1, dt);
    hero_model::Step(model, action, world, 0, dt);
    now += dt;
    ASSERT_NEAR(Position().x, model.x, 0.01f) << "frame " << frame;
    // how deep a hard landing sinks the body, and how it is pushed back out, is the solver's: the model
    // sinks it and pushes it out at the solver's rate, but only heights above the ground are compared
    ASSERT_NEAR(std::max(Position().y, 0.0f), std::max(model.y, 0.0f), 0.1f) << "frame " << frame;
    ASSERT_EQ(hero->isDown, model.rolling) << "frame " << frame << " y " << Position().y;
    ASSERT_EQ(hero->mesStartJump, model.v == State::Vertical::rise || model.v == State::Vertical::hold)
        << "frame " << frame;
  }
}

INSTANTIATE_TEST_SUITE_P(SpeedsAndFrameRates, ModelMatch,
                         testing::Values(MatchCase{0.78f, 60, false, false},
                                         MatchCase{1.1f, 60, false, false}, MatchCase{1.5f, 60, false, false},
                                         MatchCase{1.1f, 30, false, false}, MatchCase{1.5f, 30, false, false},
                                         MatchCase{1.5f, 0, true, false}, MatchCase{0.78f, 60, false, true},
                                         MatchCase{1.5f, 60, false, true}, MatchCase{1.1f, 0, true, true}));

TEST(HeroPlanner, FindsTheActionEachObstacleAsksForAndReportsWhatBlocks) {
  hero_model::Params p;
  auto box = [](float lane, float y0, float y1, float z0, float z1, Box::Kind kind = Box::Kind::solid) {
    Box b;
    b.kind = kind;
    b.minX = lane * 5 - 2.1f, b.maxX = lane * 5 + 2.1f, b.minY = y0, b.maxY = y1, b.minZ = z0, b.maxZ = z1;
    return b;
  };
  struct Case {
    const char* name;
    std::vector<Box> boxes;
    bool found;
    Action needs;  // an action the plan must hold
  };
  const Case cases[] = {
      {"low barrier across the lanes",
       {box(-1, 0, 1.6f, 30, 30.8f), box(0, 0, 1.6f, 30, 30.8f), box(1, 0, 1.6f, 30, 30.8f)},
       true,
       Action::up},
      {"high barrier across the lanes",
       {box(-1, 2.2f, 4.8f, 30, 30.8f), box(0, 2.2f, 4.8f, 30, 30.8f), box(1, 2.2f, 4.8f, 30, 30.8f)},
       true,
       Action::down},
      {"a train in the lane", {box(0, 0, 5.5f, 30, 60), box(-1, 0, 5.5f, 30, 60)}, true, Action::right},
      {"trains in every lane",
       {box(-1, 0, 5.5f, 30, 60), box(0, 0, 5.5f, 30, 60), box(1, 0, 5.5f, 30, 60)},
       false,
       Action::none},
      {"cones across the lanes",
       {box(-1, 0, 1, 30, 31.2f, Box::Kind::slow), box(0, 0, 1, 30, 31.2f, Box::Kind::slow),
        box(1, 0, 1, 30, 31.2f, Box::Kind::slow)},
       true,
       Action::up},
  };
  for (const Case& c : cases) {
    const hero_model::World world(p, c.boxes);
    hero_model::PlanOptions options;
    options.horizon = 90;
    const hero_model::Plan plan = hero_model::Search(world, State{}, options);
    EXPECT_EQ(plan.found, c.found) << c.name;
    if (c.found) {
      EXPECT_NE(std::find(plan.actions.begin(), plan.actions.end(), c.needs), plan.actions.end()) << c.name;
    } else {
      EXPECT_GE(plan.blocker, 0) << c.name << ": the box that ends the furthest path is named";
      EXPECT_LT(plan.deepest, options.horizon);
    }
  }
}

// What power-ups do to the hero's movement, in the model as on the real hero: a
// trampoline's lift (its rise, its hold, a faster track until its fall, no
// contacts meanwhile) and a magnet whose end cuts a roll short.
TEST_F(RunnerTest, TheModelKnowsTheTrampolinesLiftAndARollCutByAPowerUp) {
  struct Case {
    const char* name;
    bool trampoline;
  };
  for (const Case c : {Case{"trampoline", true}, Case{"magnet ending in a roll", false}}) {
    SCOPED_TRACE(c.name);
    Hand* hand = engine->CreateGameObject("Hand")->AddComponent<Hand>();
    Ground();
    SpawnHero();
    hand->hero = hero;
    StartRun();
    Modules::speedGame = 1.2f;
    Frames(12);
    hero_model::Params params =
        hero_model::Params::From(*data->Find("001"), data->gravity, 1.2f, track->speed);
    hero_model::World world(params, {});
    State model;
    model.y = Position().y;
    model.pending = static_cast<float>(platform::Time::time - platform::Time::fixedTime);
    Action first = Action::down;
    if (c.trampoline) {
      hero->RunFunctionItem(TypeItems::trampoline, 0, false);
      first = Action::none;
      model.v = State::Vertical::rise;
      model.maxH = hero->jumpJumperHeight;
      model.canJump = false;
      model.lifted = true;
      model.trackFactor = Modules::speedAddMoreUse;
      model.holdTime = hero->timeFallJumper + hero->timeFallNormal;
      world = hero_model::World(
          [&] {
            hero_model::Params p = params;
            p.jumpSpeed = hero->numSpeedAct * hero->speedJumpJumper;
            return p;
          }(),
          {});
    } else {
      Modules::useMagnet = true;
      world.rollCuts = {0.305f};  // seconds into the roll: in its 19th frame
    }
    const float dt = 1.0f / 60;
    float travelled = 0;
    hand->next = first;
    for (int frame = 0; frame < 300; ++frame) {
      if (!c.trampoline && frame == 18) hero->RemoveMagnetItem(true);  // 0.3 s
      Frames(1, dt);
      travelled += track->speed * Modules::speedGame * Modules::speedAddMoreUse * dt;
      hero_model::Step(model, frame == 0 ? first : Action::none, world, 0, dt);
      ASSERT_NEAR(std::max(Position().y, 0.0f), std::max(model.y, 0.0f), 0.1f) << "frame " << frame;
      ASSERT_EQ(hero->isDown, model.rolling) << "frame " << frame;
      ASSERT_EQ(HeroController::Lifted(), model.lifted) << "frame " << frame;
      ASSERT_NEAR(travelled, model.time * world.params().TrackSpeed(), 0.01f) << "frame " << frame;
    }
    for (GameObject* made : {&hand->gameObject(), &hero->gameObject()}) engine->Destroy(made);
    for (std::size_t i = track->gameObject().childCount(); i-- > 0;)
      engine->Destroy(track->gameObject().GetChild(i));
    Frames(1);
    Modules::statusGame = StatusGame::menu;
  }
}

namespace {

// The shipped ramp up onto a train, its near end `z` ahead in lane 0: the slab (a
// rotated box the hero is carried up) and the train's body, for the real hero and as
// the fairness checker's boxes.
struct Ramp {
  struct Part {
    platform::Vector3 center, size, rotation;
    bool slope;
  };
  static constexpr Part parts[] = {{{0, 2.75f, 5}, {4.4f, 5.5f, 30}, {0, 0, 0}, false},
                                   {{0, 2.52f, -15}, {4.4f, 0.5f, 11.41f}, {-28.81f, 0, 0}, true}};
  static constexpr float halfLength = 20;

  static std::vector<Box> Boxes(float z) {
    std::vector<Box> boxes;
    for (const Part& part : parts) {
      const platform::Quaternion turn = platform::EulerToQuaternion(part.rotation);
      const platform::Vector3 root{0, 0, z + halfLength};
      auto corner = [&](float sx, float sy, float sz) {
        return root + part.center +
               turn * platform::Vector3(sx * part.size.x, sy * part.size.y, sz * part.size.z);
      };
      platform::Vector3 lo(1e9f), hi(-1e9f);
      for (float sx : {-0.5f, 0.5f})
        for (float sy : {-0.5f, 0.5f})
          for (float sz : {-0.5f, 0.5f}) {
            lo = glm::min(lo, corner(sx, sy, sz));
            hi = glm::max(hi, corner(sx, sy, sz));
          }
      Box b;
      b.minX = lo.x, b.maxX = hi.x, b.minY = lo.y, b.maxY = hi.y, b.minZ = lo.z, b.maxZ = hi.z;
      if (part.slope) {
        b.kind = Box::Kind::ramp;
        const platform::Vector3 a = corner(0, 0.5f, -0.5f), e = corner(0, 0.5f, 0.5f);
        b.zA = std::min(a.z, e.z), b.yA = a.z < e.z ? a.y : e.y;
        b.zB = std::max(a.z, e.z), b.yB = a.z < e.z ? e.y : a.y;
      }
      boxes.push_back(b);
    }
    return boxes;
  }
};

struct RampCase {
  float speed, fps;
};

std::ostream& operator<<(std::ostream& out, const RampCase& c) {
  return out << "speed " << c.speed << ", fps " << c.fps;
}

class RampMatch : public RunnerTest, public testing::WithParamInterface<RampCase> {};

}  // namespace

// Up a ramp onto the train's roof, along it and off its end: the model climbs, stands
// and falls frame by frame as the real hero does, from the start speed to the top.
TEST_P(RampMatch, TheModelClimbsARampAsTheRealHero) {
  const RampCase c = GetParam();
  Ground();
  constexpr float nearEnd = 12;
  for (const Ramp::Part& part : Ramp::parts) {
    BarrierInformation* info = Barrier("ramp", {0, part.center.y, nearEnd + Ramp::halfLength + part.center.z},
                                       part.size, part.slope ? TypeBarrier::neverFall : TypeBarrier::normal);
    info->gameObject().transform().SetLocalEulerAngles(part.rotation);
  }
  SpawnHero();
  StartRun();
  Modules::speedGame = c.speed;
  const hero_model::Params params = hero_model::Params::From(*data->Find("001"), data->gravity, c.speed, 28);
  const hero_model::World world(params, Ramp::Boxes(nearEnd - Position().z));
  State model;
  model.y = Position().y;
  model.pending = static_cast<float>(platform::Time::time - platform::Time::fixedTime);
  // until well past the train's end (the ramp and roof are 40 long)
  const int frames = static_cast<int>(std::ceil((nearEnd + 60) / (params.TrackSpeed() / c.fps)));
  float highest = 0;
  for (int frame = 0; frame < frames; ++frame) {
    Frames(1, 1 / c.fps);
    const hero_model::StepResult step = hero_model::Step(model, Action::none, world, 0, 1 / c.fps);
    ASSERT_EQ(Modules::statusGame, StatusGame::play) << "frame " << frame;
    ASSERT_TRUE(step.alive) << "frame " << frame << ": the model hit box " << step.blocker << " at y "
                            << model.y << ", the real hero is at y " << Position().y;
    // a hard landing sinks the body into the ground, as in the match above: heights above it are compared
    ASSERT_NEAR(std::max(Position().y, 0.0f), std::max(model.y, 0.0f), 0.15f) << "frame " << frame;
    highest = std::max(highest, Position().y);
  }
  EXPECT_GT(highest, 5.4f) << "on the roof";
  EXPECT_LT(Position().y, 0.2f) << "down again";
}

INSTANTIATE_TEST_SUITE_P(Speeds, RampMatch,
                         testing::Values(RampCase{0.78f, 60}, RampCase{0.85f, 60}, RampCase{1.1f, 60},
                                         RampCase{1.5f, 60}, RampCase{0.78f, 30}, RampCase{1.5f, 30}));
