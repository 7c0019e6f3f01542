/*
 * Checks which clip the hero plays, at what speed and for how long, by reading the hero's recorded
 * state (`mesAniRunNow`) beside its clip player. Most tests send a drag to the page, look at the
 * hero before any frame runs, then step frames to see when running resumes. The menu and balloon
 * checks start their clips by calling the hero directly. The tests also write the static `Modules`
 * fields, so a case that changes one puts it back before the next case starts.
 */
#include <gtest/gtest.h>

#include "platform/Input.hpp"
#include "platform/Transform.hpp"
#include "ui/PageMainGame.hpp"
#include "unit/runner/RunnerFixture.hpp"

using platform::Input;
using platform::Vector2;

namespace {

// Swipes through the main page's gesture recogniser, on the shipped runner with its clips.
class HeroAnimation : public RunnerTest {
 protected:
  // The order matters: the page gets its container while it is being built, before the first
  // frame, and the ground exists before the hero, which spends 30 frames settling on it. Only then
  // does play begin.
  HeroAnimation() {
    Input::Reset();
    Input::screenWidth = 480;
    Input::screenHeight = 800;
    engine->Instantiate(
        {"ContainMainGame", [this](platform::GameObject& container) {
           page = engine->CreateGameObject("MainCamera", &container)->AddComponent<PageMainGame>();
           page->scene.containMainGame = &container;
         }});
    Frames(1);
    Ground();
    SpawnHero();
    StartRun();
    Frames(2);
  }
  ~HeroAnimation() override { Input::Reset(); }

  // Drags 150 pixels along one axis from the centre of the 480 × 800 screen; any letter but L, R
  // or U means down. No frame runs inside, so checks straight after it see what the gesture alone
  // did.
  void Swipe(char which) {
    const Vector2 from{240, 400};
    const Vector2 by = which == 'L'   ? Vector2{-150, 0}
                       : which == 'R' ? Vector2{150, 0}
                       : which == 'U' ? Vector2{0, 150}
                                      : Vector2{0, -150};
    page->InputButtonDown(from);
    page->InputButtonStay(from + by);
    page->InputButtonUp();
  }
  const platform::ClipPlayer& Clips() const { return *hero->aniHero; }
  // Local to the parent bone, so running forward or changing lane does not count as movement here;
  // a clip's pose does.
  platform::Vector3 Hips() const { return hero->gameObject().Find("Hips")->transform().localPosition; }

  PageMainGame* page = nullptr;
};

TEST_F(HeroAnimation, EachSwipeStartsItsClipAtItsSpeedOnItsOwnFrame) {
  const struct {
    char swipe;
    bool sneakers;
    TypeAniRun state;
    float speed;
    platform::ClipPlayer::WrapMode wrap;
  } cases[] = {
      {'L', false, TypeAniRun::moveNormalLeft, 2.25f, platform::ClipPlayer::WrapMode::once},
      {'R', false, TypeAniRun::moveNormalRight, 2.25f, platform::ClipPlayer::WrapMode::once},
      {'U', false, TypeAniRun::jumpNormal, 5.25f, platform::ClipPlayer::WrapMode::once},
      {'U', true, TypeAniRun::jumpPower, 6, platform::ClipPlayer::WrapMode::loop},
      {'D', false, TypeAniRun::downNormal, 3, platform::ClipPlayer::WrapMode::once},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(1, c.swipe) + (c.sneakers ? " with sneakers" : ""));
    Frames(90);  // back on the ground and running
    ASSERT_EQ(hero->mesAniRunNow, TypeAniRun::runNormal);
    EXPECT_FLOAT_EQ(Clips().speed(), 1.75f) << "a run clip: 3 × 1 + 0, capped at 1.75";
    // Only EXPECTs follow until the flag is cleared, so a failed check cannot leave it set for the
    // next case.
    Modules::usePower = c.sneakers;
    const platform::Vector3 before = Hips();
    Swipe(c.swipe);
    EXPECT_EQ(hero->mesAniRunNow, c.state);
    EXPECT_FLOAT_EQ(Clips().speed(), c.speed);
    EXPECT_EQ(Clips().wrapMode(), c.wrap);
    EXPECT_EQ(Clips().time(), 0);
    Frames(1);
    EXPECT_GT(glm::length(Hips() - before), 1e-3f) << "the figure moves on the swipe's frame";
    Modules::usePower = false;
  }
}

// The frame counts bracket each clip's end at 60 frames a second: the step's 0.4 s is 24 frames,
// checked at 20 and 30; the roll's 0.7 s is 42, checked at 40 and 45.
TEST_F(HeroAnimation, TheWatchdogReturnsToRunningAfterAStepOrARollButAJumpWaitsForItsLanding) {
  Swipe('L');
  Frames(20);  // the side step is 0.9 s at 2.25: 0.4 s
  EXPECT_EQ(hero->mesAniRunNow, TypeAniRun::moveNormalLeft);
  Frames(10);
  EXPECT_EQ(hero->mesAniRunNow, TypeAniRun::runNormal);

  Frames(30);
  Swipe('D');
  Frames(40);  // the roll is 2.1 s at 3: 0.7 s
  EXPECT_EQ(hero->mesAniRunNow, TypeAniRun::downNormal);
  Frames(5);
  EXPECT_EQ(hero->mesAniRunNow, TypeAniRun::runNormal);

  Frames(30);
  Swipe('U');
  Frames(30);  // the jump's clip ended after 0.38 s; the runner is still in the air
  EXPECT_FALSE(Clips().isPlaying());
  EXPECT_GT(Position().y, 0.5f);
  EXPECT_EQ(hero->mesAniRunNow, TypeAniRun::jumpNormal);
  // FramesUntil gives 61 if the landing never comes, which fails here.
  ASSERT_LE(FramesUntil([&] { return hero->mesAniRunNow == TypeAniRun::runNormal; }), 60);
  EXPECT_LT(Position().y, 0.2f) << "back to running on landing";
}

TEST_F(HeroAnimation, TheSideStepFollowsTheRunStyle) {
  const struct {
    TypeAniRun style;
    char swipe;  // left and right in turn, so the runner stays off the edges
    TypeAniRun state;
  } cases[] = {
      {TypeAniRun::runNormal, 'L', TypeAniRun::moveNormalLeft},
      {TypeAniRun::runMagnet, 'R', TypeAniRun::moveMagnetRight},
      {TypeAniRun::runSkis, 'L', TypeAniRun::moveSkisLeft},
      {TypeAniRun::runSkisMagnet, 'R', TypeAniRun::moveSkisMagnetRight},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.style));
    Frames(60);
    // Set just before the swipe, with no frame between, so the step must be chosen from the style
    // at that moment.
    hero->typeAniRun = c.style;
    Swipe(c.swipe);
    EXPECT_EQ(hero->mesAniRunNow, c.state);
    EXPECT_FLOAT_EQ(Clips().speed(), 2.25f);
  }
}

TEST_F(HeroAnimation, MenuClipsReportTheirLengthAndPickingFromNothingPlaysNothing) {
  EXPECT_FLOAT_EQ(hero->CallAniMenu(hero->aniIdleMenu, 0.5f, true), 4) << "a 2 s clip at 0.5";
  EXPECT_EQ(hero->mesAniRunNow, TypeAniRun::runNormal) << "the state does not change";
  EXPECT_EQ(Clips().clipName(), "aniIdleMenu");
  EXPECT_FLOAT_EQ(hero->CallAniMenu(hero->aniIdleMenu, 0, true), 0);
  EXPECT_FLOAT_EQ(Clips().speed(), 0.5f) << "speed 0 plays nothing";

  hero->aniDownNormal.clear();
  Frames(60);
  Swipe('D');
  Frames(1);
  EXPECT_NE(hero->mesAniRunNow, TypeAniRun::downNormal) << "an empty list plays no clip";
}

}  // namespace

// In a balloon flight the watchdog waits for the lift-off or landing clip to end, then hands over.
TEST_F(HeroAnimation, TheWatchdogHandsABalloonClipOverOnlyWhenItEnds) {
  const struct {
    TypeAniRun clip;
    TypeAniRun after;
    StatusGame status;
  } cases[] = {
      {TypeAniRun::balloonUp, TypeAniRun::balloonDriver, StatusGame::flyScene},  // the climb
      {TypeAniRun::balloonDown, TypeAniRun::runNormal, StatusGame::play},        // running on
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.clip));
    // Both cases start in the flight scene, so the landing case's change to play has to come from
    // the handover itself.
    Modules::statusGame = StatusGame::flyScene;
    const HeroController::Clip& clip = c.clip == TypeAniRun::balloonUp ? hero->aniMoveUp : hero->aniMoveDown;
    ASSERT_TRUE(clip);
    hero->CallAniNew(clip, c.clip, false, 1, 0, -1);
    // A 2 s clip at `numSpeedAni` 1 would give 120 frames: still playing at 117, handed over by
    // 127.
    const int frames = static_cast<int>(clip->length / hero->numSpeedAni * 60);
    Frames(frames - 3);
    EXPECT_EQ(hero->mesAniRunNow, c.clip) << "not while the clip plays";
    EXPECT_LE(FramesUntil([&] { return hero->mesAniRunNow != c.clip; }, 10), 10);
    EXPECT_EQ(hero->mesAniRunNow, c.after);
    EXPECT_EQ(Modules::statusGame, c.status);
    EXPECT_EQ(hero->mesFlyBalloon, c.clip == TypeAniRun::balloonUp);
    // The same hero serves both cases, so the flight flag, body and game status left by the climb
    // are undone before the landing clip.
    hero->mesFlyBalloon = false;
    hero->SetRigibodyNormal();
    Modules::statusGame = StatusGame::play;
    Frames(30);
  }
}
