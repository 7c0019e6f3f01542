// The small animator of the platform, as the camera's menu move uses it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Animator.hpp"
#include "platform/Time.hpp"
#include "support/EngineFixture.hpp"

using platform::Animator;
using platform::Vector3;

namespace {

// Gives each test the same four states: Menu and Run have length 0 and hold, Move lasts 1 s and
// then runs on into Run, Blink loops every 0.5 s. The event callbacks append to log, so the order
// of its entries is the order of firing.
class AnimatorTest : public EngineTest {
 protected:
  AnimatorTest() {
    animator = engine->CreateGameObject("Camera")->AddComponent<Animator>();
    animator->AddState({"Menu", 0, false, "", {{0, {0, 2, 8}, {10, 180, 0}}}, {}});
    // Move's first key equals Menu's pose, so the move starts without a jump; the yaw runs from
    // 180 up to 360, which takes it through 270.
    animator->AddState(
        {"Move",
         1,
         false,
         "Run",
         {{0, {0, 2, 8}, {10, 180, 0}}, {1, {0, 10, -14}, {18, 360, 0}}},
         {{0, [this] { log.push_back("move begins"); }}, {1, [this] { log.push_back("move ends"); }}}});
    animator->AddState({"Run", 0, false, "", {}, {{0, [this] { log.push_back("run"); }}}});
    animator->AddState({"Blink", 0.5f, true, "", {}, {{0.25f, [this] { log.push_back("blink"); }}}});
    animator->AddTransition("Menu", "TriPlay", "Move");
    // An empty source name opens the transition from whichever state is current; the tests take it
    // from Run and from Blink.
    animator->AddTransition("", "TriReset", "Menu");
  }
  Vector3 Position() const { return animator->transform().localPosition; }

  Animator* animator = nullptr;
  std::vector<std::string> log;
};

}  // namespace

TEST_F(AnimatorTest, TriggersMoveBetweenStatesTimedStatesRunOnWithTheirEventsAndKeys) {
  Frames(10);
  EXPECT_EQ(animator->currentStateName(), "Menu");
  EXPECT_EQ(Position(), Vector3(0, 2, 8)) << "the state's pose holds";
  animator->SetTrigger("TriPlay");
  Frames(1);
  EXPECT_EQ(animator->currentStateName(), "Move");
  EXPECT_FALSE(animator->GetTrigger("TriPlay")) << "a transition takes its trigger";
  EXPECT_EQ(log, std::vector<std::string>{"move begins"});
  Frames(29);  // half way: the eased keys meet in the middle
  // The frame that took the trigger counts too: 1 + 29 frames of 1/60 s make 0.5 s, so y is (2 +
  // 10) / 2 = 6 and the yaw (180 + 360) / 2 = 270.
  EXPECT_NEAR(Position().y, 6, 0.05f);
  EXPECT_NEAR(animator->transform().localEulerAngles().y, 270, 1);
  Frames(31);
  EXPECT_EQ(animator->currentStateName(), "Run");
  EXPECT_EQ(Position(), Vector3(0, 10, -14)) << "the last key holds";
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"move begins", "move ends", "run"}));
  Frames(60);
  EXPECT_EQ(log.size(), 3u) << "each event once";

  // a trigger without a transition from here waits; an any-state one leaves at once
  animator->SetTrigger("TriPlay");
  Frames(5);
  EXPECT_EQ(animator->currentStateName(), "Run");
  EXPECT_TRUE(animator->GetTrigger("TriPlay"));
  // Left set, TriPlay would still be waiting when TriReset brings Menu back, and Menu's transition
  // could carry the animator on to Move.
  animator->ResetTrigger("TriPlay");
  animator->SetTrigger("TriReset");
  Frames(1);
  EXPECT_EQ(animator->currentStateName(), "Menu");
}

TEST_F(AnimatorTest, LoopingStatesRepeatTheirEventsAndADisabledAnimatorStands) {
  ASSERT_TRUE(animator->Play("Blink"));
  Frames(60);
  // The event at 0.25 s in a round of 0.5 s fires at 0.25 and 0.75 s of this one second.
  EXPECT_EQ(log, std::vector<std::string>(2, "blink")) << "twice a second";
  animator->SetEnabled(false);
  animator->SetTrigger("TriReset");
  Frames(60);
  EXPECT_EQ(animator->currentStateName(), "Blink");
  EXPECT_EQ(log.size(), 2u);
  animator->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(animator->currentStateName(), "Menu") << "the trigger waited for it";
  EXPECT_FALSE(animator->Play("Nowhere"));
}

TEST_F(AnimatorTest, UnscaledTimeRunsWhileTheGameIsPausedAndAnEventMayLeaveTheState) {
  platform::Time::timeScale = 0;
  animator->SetTrigger("TriPlay");
  Frames(70);
  // The transition is taken even at scale 0; only Move's own second does not pass, though the 70
  // frames last about 1.17 s.
  EXPECT_EQ(animator->currentStateName(), "Move") << "scaled time stands still";
  animator->unscaledTime = true;
  Frames(70);
  EXPECT_EQ(animator->currentStateName(), "Run");
  platform::Time::timeScale = 1;

  // an event that sends the animator elsewhere stops the rest of its step
  animator->AddState(
      {"Jump", 1, false, "Run", {}, {{0.2f, [this] { animator->Play("Menu"); }}, {0.3f, [this] {
                                                                                    log.push_back(
                                                                                        "not reached");
                                                                                  }}}});
  animator->Play("Jump");
  // One step of 0.5 s spans both events; the one at 0.2 s plays Menu, so the one at 0.3 s belongs
  // to a state already left.
  animator->Step(0.5f);
  EXPECT_EQ(animator->currentStateName(), "Menu");
  EXPECT_TRUE(std::find(log.begin(), log.end(), "not reached") == log.end());
}
