/*
 * Checks when the board on the hero's back is shown and that a ridden board hidden for a lift
 * comes back. Visibility follows two shared values, Modules::totalSkis and Modules::useSkis, and
 * is updated in the physics step, so a test changes the state first and then runs a step before it
 * looks.
 */
#include <gtest/gtest.h>

#include "runner/CheckUseSkis.hpp"
#include "unit/runner/RunnerFixture.hpp"

namespace {

class CheckUseSkisTest : public RunnerTest {
 protected:
  void SetUp() override {
    Ground();
    SpawnHero();
    StartRun();
    back = hero->gameObject().GetComponent<CheckUseSkis>()->meshShowSkis.get();
    ASSERT_NE(back, nullptr);
  }
  // The frame is as long as one physics step, so each call gives the physics update its turn.
  void Step() { Frames(1, platform::Time::fixedDeltaTime); }
  platform::GameObject* back = nullptr;
};

TEST_F(CheckUseSkisTest, TheBackBoardShowsWithBoardsInStockAndHidesWhileOneIsRidden) {
  Modules::totalSkis = 0;
  Step();
  EXPECT_FALSE(back->activeSelf()) << "none in stock";
  Modules::totalSkis = 1;
  Step();
  EXPECT_TRUE(back->activeSelf()) << "one bought or picked up: shown at the next physics step";

  hero->UseSkis();
  Step();
  ASSERT_TRUE(Modules::useSkis);
  EXPECT_FALSE(back->activeSelf()) << "riding it";
  hero->RemoveSkisItem(true);
  Frames(2);
  EXPECT_EQ(back->activeSelf(), Modules::totalSkis > 0) << "the ride over, the stock decides again";
}

TEST_F(CheckUseSkisTest, ABoardHiddenForALiftIsRiddenAgainWhenTheRunReturns) {
  Modules::totalSkis = 1;
  hero->UseSkis();
  Frames(30);
  ASSERT_TRUE(hero->skisNow);
  hero->skisHide = Modules::HideModelUseItem(&hero->gameObject(), "Skis");  // as a lift does
  ASSERT_FALSE(hero->skisNow->activeSelf());
  // Imitates the end of the lift: the run type is set to the board run before the return to the
  // basic run, which must then show the same board object again.
  hero->typeAniRun = TypeAniRun::runSkis;
  hero->SetReturnRunBasic(false);
  EXPECT_TRUE(hero->skisNow->activeSelf());
}

}  // namespace
