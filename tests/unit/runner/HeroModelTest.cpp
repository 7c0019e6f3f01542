#include <gtest/gtest.h>

#include <cmath>

#include "runner/HeroModel.hpp"
#include "runner/HeroPlanner.hpp"
#include "unit/runner/RunnerFixture.hpp"

using hero_model::Action;
using hero_model::Box;
using hero_model::State;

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

}  // namespace

// The model the autopilot plans with and the fairness checker searches must
// move as the real hero does, frame by frame.
TEST_F(RunnerTest, TheModelMovesAsTheRealHero) {
  Hand* hand = engine->CreateGameObject("Hand")->AddComponent<Hand>();
  Ground();
  SpawnHero();
  hand->hero = hero;
  StartRun();
  Modules::speedGame = 1.5f;
  Frames(12);
  const hero_model::Params params = hero_model::Params::From(*data->Find("001"), data->gravity, 1.5f, 28);
  const hero_model::World world(params, {});
  State model;
  struct Swipe {
    int frame;
    Action action;
  };
  const Swipe swipes[] = {{0, Action::up},    {5, Action::right},  {60, Action::down},  {75, Action::up},
                          {80, Action::left}, {140, Action::down}, {150, Action::left}, {200, Action::right},
                          {204, Action::up},  {214, Action::down}};
  for (int frame = 0; frame < 300; ++frame) {
    Action action = Action::none;
    for (const Swipe& s : swipes)
      if (s.frame == frame) action = s.action;
    hand->next = action;
    Frames(1);
    hero_model::Step(model, action, world);
    ASSERT_NEAR(Position().x, model.x, 1e-3) << "frame " << frame;
    // the body sinks into the ground for a step when a roll in the air lands
    ASSERT_NEAR(Position().y, model.y, 0.35f) << "frame " << frame;
    ASSERT_EQ(hero->isDown, model.rolling) << "frame " << frame << " y " << Position().y;
    ASSERT_EQ(hero->mesStartJump, model.v == State::Vertical::rise || model.v == State::Vertical::hold)
        << "frame " << frame;
  }
}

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
