// The run's side of a race in the real scenes: a crash or a fall leaves the room instead of
// offering a revive or opening the result pages.
#include <gtest/gtest.h>

#include "core/RaceBase.hpp"
#include "runner/HeroController.hpp"
#include "track/TypeBarrier.hpp"
#include "ui/PageMainGame.hpp"
#include "unit/scenes/GameScenesFixture.hpp"

namespace {

// Stands in for the room service: counts the room left.
class LeavingRace : public RaceBase {
 public:
  int cancelled = 0;
  void CancelRoom() override { ++cancelled; }
  void ResetRoom() override {}
};

class RaceRun : public GameScenesTest {
 protected:
  void StartRace() {
    BootToMenu(90);
    race = engine->CreateGameObject("Race")->AddComponent<LeavingRace>();
    auto* page = dynamic_cast<PageMainGame*>(Modules::MainPage());
    ASSERT_NE(page, nullptr);
    Modules::startViewOnline = true;  // as the start handshake sets it
    page->ClickPlayGame(false);
    ASSERT_TRUE(Until([] { return Modules::statusGame == StatusGame::play; }, 600));
  }
  template <class Done>
  bool Until(Done done, int limit) {
    for (int i = 0; i < limit; ++i) {
      Frames(1);
      if (done()) return true;
    }
    return false;
  }
  LeavingRace* race = nullptr;
};

TEST_F(RaceRun, ACrashLeavesTheRoomAtTheReviveStepWithoutOfferingOne) {
  StartRace();
  // a crash into a barrier's front; 1 to 3 s later the runner leaves the room
  Modules::mainCharacter->GetComponent<HeroController>()->ColliderWithBarrier(TypeFalling::front);
  EXPECT_EQ(Modules::statusGame, StatusGame::over);
  ASSERT_TRUE(Until([this] { return race->cancelled > 0; }, 60 * 4));
  EXPECT_EQ(race->cancelled, 1);
  EXPECT_FALSE(Modules::mesSaveMeBox->activeSelf());
}

TEST_F(RaceRun, AFallOutOfTheWorldLeavesTheRoomAndOpensNoResultPage) {
  StartRace();
  Modules::mainCharacter->transform().SetPosition({0, -60, 0});
  ASSERT_TRUE(Until([this] { return race->cancelled > 0; }, 10));
  EXPECT_EQ(Modules::statusGame, StatusGame::over);
  EXPECT_FALSE(Modules::containAchievement->activeSelf());
  EXPECT_TRUE(Modules::startViewOnline) << "the race's result is still to come";
}

}  // namespace
