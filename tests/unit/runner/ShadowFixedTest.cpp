/*
 * Checks where a hero's ground shadow lies, when it is switched off and when it is destroyed.
 * SetUp builds a page, a ground and a hero, and the tests then change that world, run frames and
 * read the shadow object through Instance().
 */
#include <gtest/gtest.h>

#include "runner/ShadowFixed.hpp"
#include "unit/runner/RunnerFixture.hpp"

using platform::GameObject;

namespace {

class ShadowFixedTest : public RunnerTest {
 protected:
  void SetUp() override {
    page = engine->CreateGameObject("ContainMainGame");
    Modules::containMainGame = page;
    ground = Ground();
    SpawnHero();
    shadow = hero->gameObject().GetComponent<ShadowFixed>();
    ASSERT_NE(shadow, nullptr);
  }
  GameObject* Instance() const { return shadow->shadowShow.get(); }

  GameObject* page = nullptr;
  GameObject* ground = nullptr;
  ShadowFixed* shadow = nullptr;
};

TEST_F(ShadowFixedTest, LiesOnTheGroundInThePageWhileTheRunnerJumps) {
  // The other checks go through this pointer, so a missing shadow ends the test here and does not
  // crash it.
  ASSERT_NE(Instance(), nullptr);
  EXPECT_EQ(Instance()->parent(), page);
  EXPECT_NEAR(Instance()->transform().position().y, ShadowFixed::lift, 1e-3f);

  StartRun();
  hero->MoveUp(true);
  Frames(15);
  // Proves the runner is really in the air; otherwise a shadow that rose with him could still pass
  // the next check.
  ASSERT_GT(Position().y, 2.0f);
  EXPECT_NEAR(Instance()->transform().position().y, ShadowFixed::lift, 1e-3f);
  EXPECT_NEAR(Instance()->transform().position().x, Position().x, 1e-3f);
}

TEST_F(ShadowFixedTest, GoesOverAGapAndComesBackOnTheNextGround) {
  ground->SetActive(false);
  Frames(1);
  ASSERT_NE(Instance(), nullptr);
  EXPECT_FALSE(Instance()->activeSelf());

  Box("deep", {0, -52, 0}, {20, 2, 40}, "KRV-Terrain");  // its top 51 below the ground: out of reach
  Frames(1);
  EXPECT_FALSE(Instance()->activeSelf());

  // Centre -21 and height 2 put the top at -20, which is within reach, so the shadow comes back
  // and settles at -20 + lift.
  Box("low", {0, -21, 0}, {20, 2, 40}, "KRV-Terrain");
  Frames(1);
  EXPECT_TRUE(Instance()->activeSelf());
  Frames(1);
  EXPECT_NEAR(Instance()->transform().position().y, -20 + ShadowFixed::lift, 1e-3f);
}

TEST_F(ShadowFixedTest, NothingWhileTheBonusRoadShowsOrOutsideThePage) {
  Modules::statusGame = StatusGame::bonusEffect;
  Frames(1);
  EXPECT_FALSE(Instance()->activeSelf());

  Modules::statusGame = StatusGame::play;
  page->SetActive(false);
  Frames(2);
  EXPECT_FALSE(Instance()->activeSelf());
}

TEST_F(ShadowFixedTest, GoesWithItsCharacterAndWithTheThumbnailMode) {
  // Held as a Ref because it turns false once the object is destroyed, where a raw pointer would
  // dangle.
  const platform::Ref<GameObject> instance = Instance();
  hero->SetupShowMenu(1);
  Frames(1);
  EXPECT_TRUE(instance);
  hero->SetupShowMenu(2);
  Frames(1);
  EXPECT_FALSE(instance);
  EXPECT_EQ(hero->gameObject().GetComponent<ShadowFixed>(), nullptr);
}

TEST_F(ShadowFixedTest, ACharacterDestroyedLeavesNoShadowBehind) {
  const platform::Ref<GameObject> instance = Instance();
  engine->Destroy(&hero->gameObject());
  Frames(1);
  EXPECT_FALSE(instance);
}

}  // namespace
