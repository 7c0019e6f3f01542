// The board's wall-ride sparks and the random trigger of decorative objects.
#include <gtest/gtest.h>

#include <functional>

#include "platform/Animator.hpp"
#include "platform/GameObject.hpp"
#include "platform/ParticleSystem.hpp"
#include "platform/Random.hpp"
#include "runner/CallAniRandom.hpp"
#include "runner/PlaySparksSkis.hpp"
#include "unit/runner/RunnerFixture.hpp"

using platform::GameObject;
using platform::ParticleSystem;

namespace {

using BoardVisuals = RunnerTest;

// The sparks must be off before the wall is touched, otherwise a system that was already playing
// would pass for one started by the wall ride.
TEST_F(BoardVisuals, AWallRideOnTheRightPlaysTheRightSparksOfTheRiddenBoard) {
  Ground();
  SpawnHero();
  StartRun();
  Modules::totalSkis = 1;
  hero->UseSkis();
  ASSERT_TRUE(hero->skisNow);
  // Waits until the hero is back in its basic run, so the swipe into the wall does not start from
  // the middle of another animation.
  FramesUntil([&] { return hero->CheckAniRunBasic(); }, 200);
  auto* sparks = hero->skisNow->GetComponent<PlaySparksSkis>();
  ASSERT_NE(sparks, nullptr);
  ASSERT_FALSE(sparks->parLeft->isPlaying());
  ASSERT_FALSE(sparks->parRight->isPlaying());

  BarrierInformation* wall = Barrier("wall", {3.3f, 2.5f, 0}, {1.6f, 5, 80});
  wall->isWallRight = true;
  wall->supportSkis = true;
  Frames(2);
  hero->MoveRight(true);
  FramesUntil([&] { return hero->handleJumpSkisWall != 0; }, 30);
  // 0 means no wall ride, which is why the wait above ends on any other value; a wall flagged
  // isWallRight must give exactly 2.
  ASSERT_EQ(hero->handleJumpSkisWall, 2);
  EXPECT_TRUE(sparks->parRight->isPlaying());
  EXPECT_FALSE(sparks->parLeft->isPlaying());
}

// PlayParticle(true) plays parLeft and PlayParticle(false) plays parRight. The first two calls run
// with neither set and only have to return; after that only the left one exists, so false must
// still start nothing.
TEST_F(BoardVisuals, SparksWithoutTheirSystemsPlayNothing) {
  auto* sparks = engine->CreateGameObject("Board")->AddComponent<PlaySparksSkis>();
  sparks->PlayParticle(true);
  sparks->PlayParticle(false);
  auto* left = engine->CreateGameObject("Left")->AddComponent<ParticleSystem>();
  sparks->parLeft = left;
  sparks->PlayParticle(false);
  EXPECT_FALSE(left->isPlaying()) << "the right side has no system";
  sparks->PlayParticle(true);
  EXPECT_TRUE(left->isPlaying());
}

// A decorative object under a parent, beside the main page's container.
class RandomTrigger : public ModulesTest {
 protected:
  void SetUp() override {
    // The page and the parent are separate objects, so a test can hide either one alone. The sign
    // waits in Idle, the TriPlay trigger takes it to Wave, and after 0.5 s it falls back to Idle
    // by itself, ready for the next trigger.
    page = engine->CreateGameObject("ContainMainGame");
    Modules::containMainGame = page;
    parent = engine->CreateGameObject("Parent");
    object = engine->CreateGameObject("Sign", parent);
    animator = object->AddComponent<platform::Animator>();
    animator->AddState({.name = "Idle"});
    animator->AddState({.name = "Wave", .duration = 0.5f, .next = "Idle"});
    animator->AddTransition("Idle", "TriPlay", "Wave");
    random = object->AddComponent<CallAniRandom>();
    random->myAnimator = animator;
  }
  // Seconds until the animator waves, at most `limit`.
  float UntilWave(float limit) {
    // The time returned is the one before the frame that showed the wave, so it can be one frame
    // (about 0.017 s) short; the 0.02 tolerance of the callers covers that.
    for (float t = 0; t < limit; t += 1.0f / 60) {
      Frames(1);
      if (animator->IsInState("Wave")) return t;
    }
    // Returns limit itself, not the summed t, so a caller can compare with exact equality to learn
    // that no wave came.
    return limit;
  }
  GameObject* page = nullptr;
  GameObject* parent = nullptr;
  GameObject* object = nullptr;
  platform::Animator* animator = nullptr;
  CallAniRandom* random = nullptr;
};

TEST_F(RandomTrigger, FiresAfterARandomTimeInItsRangeAndAgain) {
  const float first = UntilWave(10);
  EXPECT_GE(first, 1 - 0.02f);
  EXPECT_LE(first, 5 + 0.02f);
  // 40 frames are about 0.67 s, longer than the 0.5 s wave. Without them the next UntilWave would
  // find the old wave and return 0.
  Frames(40);  // the wave is over
  ASSERT_TRUE(animator->IsInState("Idle"));
  EXPECT_LE(UntilWave(10), 5 + 0.02f) << "it schedules itself again";
}

TEST_F(RandomTrigger, DecorationLeavesTheGamesDrawsAlone) {
  platform::Random::InitState(7);
  const float expected = platform::Random::value();
  // The same seed gives the same sequence, so the next draw equals expected only if nothing else
  // drew from this generator in between.
  platform::Random::InitState(7);
  UntilWave(10);
  Frames(40);
  UntilWave(10);
  EXPECT_EQ(platform::Random::value(), expected) << "two waits drawn, none from the game's generator";
}

TEST_F(RandomTrigger, NothingFiresWhileItsParentOrTheMainPageIsHiddenOrWithoutAnAnimator) {
  Frames(1);  // started
  const struct {
    const char* name;
    std::function<void()> spoil;
  } cases[] = {
      {"main page hidden", [&] { page->SetActive(false); }},
      {"no animator", [&] { random->myAnimator = nullptr; }},
      {"parent hidden", [&] { parent->SetActive(false); }},
  };
  for (const auto& c : cases) {
    c.spoil();
    EXPECT_EQ(UntilWave(12), 12) << c.name << ": never, even over two of its longest waits";
    // Everything is restored whichever part was spoiled, so the cases stay independent and the
    // table needs no undo function.
    page->SetActive(true);
    parent->SetActive(true);
    random->myAnimator = animator;
    EXPECT_LE(UntilWave(10), 5 + 0.02f) << c.name << ": it kept trying and fires once all is shown";
    // Lets the wave end, so the next case starts from Idle and does not count this wave as its
    // own.
    Frames(40);
  }
}

}  // namespace
