#include <gtest/gtest.h>

#include "platform/Input.hpp"
#include "ui/PageMainGame.hpp"
#include "unit/runner/RunnerFixture.hpp"

using platform::Input;
using platform::Vector2;

namespace {

// The main page's gesture recogniser on a 1080 × 1920 screen, steering the real runner.
class PageInput : public RunnerTest {
 protected:
  PageInput() {
    Input::Reset();
    Input::screenWidth = 1080;
    Input::screenHeight = 1920;
    engine->Instantiate(
        {"ContainMainGame", [this](platform::GameObject& container) {
           page = engine->CreateGameObject("MainCamera", &container)->AddComponent<PageMainGame>();
           page->scene.containMainGame = &container;
         }});
    Frames(1);  // the page's own reset runs first
    Ground();
    SpawnHero();
    StartRun();
    Modules::totalSkis = 3;
  }
  ~PageInput() override { Input::Reset(); }

  void Drag(Vector2 from, Vector2 to) {
    page->InputButtonDown(from);
    page->InputButtonStay(to);
  }

  PageMainGame* page = nullptr;
};

}  // namespace

TEST_F(PageInput, SwipeThresholdsScaleWithTheScreen) {
  // the default sensitivity 60 gives 48 reference pixels: 108 px across and 115.2 px up here
  EXPECT_EQ(page->minSwipeDistX, 48);
  Drag({500, 900}, {400, 905});
  EXPECT_EQ(hero->numberLaneNew, 0) << "100 px is not yet a swipe";
  page->InputButtonStay({389, 905});
  EXPECT_EQ(hero->numberLaneNew, -1);
  page->InputButtonStay({100, 905});
  page->InputButtonUp();
  EXPECT_EQ(hero->numberLaneNew, -1) << "one swipe a touch";
  Frames(30);

  Drag({500, 900}, {505, 1010});
  EXPECT_FALSE(hero->mesStartJump) << "110 px is not yet a swipe up";
  page->InputButtonStay({505, 1016});
  EXPECT_TRUE(hero->mesStartJump) << "screen y grows upward";
  page->InputButtonUp();
}

TEST_F(PageInput, ASecondSwipeOfOneTouchIsNotBuffered) {
  Drag({500, 900}, {700, 900});  // right: a lane change starts
  EXPECT_EQ(hero->numberLaneNew, 1);
  page->InputButtonUp();
  Drag({500, 900}, {700, 900});  // a new touch while the change runs: buffered
  EXPECT_EQ(hero->addMoreMove, 2);
  page->InputButtonUp();
}

TEST_F(PageInput, DoubleTapWithinAQuarterSecondRidesTheBoard) {
  page->InputButtonDown({540, 600});
  page->InputButtonUp();
  Frames(18);  // 0.3 s: too late
  page->InputButtonDown({545, 600});
  page->InputButtonUp();
  EXPECT_FALSE(Modules::useSkis);
  Frames(12);  // 0.2 s after the last tap, within 10 reference pixels (22.5 px here)
  page->InputButtonDown({560, 610});
  page->InputButtonUp();
  EXPECT_TRUE(Modules::useSkis);
  EXPECT_EQ(Modules::totalSkis, 2);
}

TEST_F(PageInput, EventsWithoutATouchTakeTheSameEntryPointsInTheOrderTheyCame) {
  // what keys, game controllers, replays and the autopilot hand in between two frames
  Input::Swipe(platform::SwipeDirection::right);
  Input::DoubleTap();
  Input::Swipe(platform::SwipeDirection::left);
  Frames(1);
  EXPECT_EQ(hero->numberLaneNew, 1);
  EXPECT_EQ(hero->addMoreMove, 1) << "each swipe is a fresh touch: one during the lane change is buffered";
  EXPECT_TRUE(Modules::useSkis);
  EXPECT_EQ(std::pair(page->swipes, page->boards), std::pair(2, 1));
  Frames(1);
  EXPECT_EQ(page->swipes, 2) << "the events of a frame are gone with it";
}
