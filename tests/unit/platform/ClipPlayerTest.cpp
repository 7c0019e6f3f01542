/*
 * Plays small clips on a three-object figure and checks the angle and height they give the arm.
 * Swing makes the clips, the fixture's player poses the bone named in their track, and Frames
 * moves the time on. A clip's offsets add to the bone's rest position, and its angles ease between
 * the keys.
 */
#include <gtest/gtest.h>

#include "platform/ClipPlayer.hpp"
#include "platform/Transform.hpp"
#include "support/EngineFixture.hpp"

using platform::AnimationClip;
using platform::ClipPlayer;
using platform::GameObject;

namespace {

class ClipPlayerTest : public EngineTest {
 protected:
  ClipPlayerTest() {
    root = engine->CreateGameObject("Figure");
    GameObject* hips = engine->CreateGameObject("Hips", root);
    // The arm sits two levels below the player, so its track has to find the bone deeper than
    // among the direct children.
    arm = engine->CreateGameObject("Arm", hips);
    arm->transform().localPosition = {1, 2, 0};
    player = root->AddComponent<ClipPlayer>();
    // Without a blend a clip's pose shows in full at once; the blending test sets its own time.
    player->blendTime = 0;
  }
  // A swing of the arm about x from `from` to `to` degrees, with a lift of 1 at the end.
  static platform::AnimationClipRef Swing(const std::string& name, float length, float from, float to) {
    auto motion = std::make_shared<platform::Motion>();
    motion->tracks.push_back({"Arm", {{0, {from, 0, 0}, {0, 0, 0}}, {1, {to, 0, 0}, {0, 1, 0}}}});
    return std::make_shared<const AnimationClip>(AnimationClip{name, length, motion});
  }
  float ArmAngle() const { return arm->transform().eulerAngles().x; }
  float ArmY() const { return arm->transform().localPosition.y; }

  GameObject* root = nullptr;
  GameObject* arm = nullptr;
  ClipPlayer* player = nullptr;
};

TEST_F(ClipPlayerTest, PosesTheNamedBoneFromItsRestPoseAndKeepsTime) {
  player->Play(Swing("swing", 1, 0, 60), 2, ClipPlayer::WrapMode::once);
  EXPECT_NEAR(ArmY(), 2, 1e-4f);
  Frames(15, 1.0f / 60);  // a quarter second at speed 2: the middle
  EXPECT_NEAR(player->time(), 0.5f, 1e-4f);
  EXPECT_NEAR(ArmAngle(), 30, 0.5f);
  EXPECT_NEAR(ArmY(), 2.5f, 1e-3f);
  EXPECT_TRUE(player->isPlaying());
  // Another 0.5 s at speed 2 takes the clip time to 1.5, past the length of 1: the angle stays at
  // 60 and y at 2 + 1 = 3.
  Frames(30, 1.0f / 60);
  EXPECT_FALSE(player->isPlaying());
  EXPECT_NEAR(ArmAngle(), 60, 0.5f) << "a clip played once holds its last pose";
  EXPECT_NEAR(ArmY(), 3, 1e-3f);
}

TEST_F(ClipPlayerTest, ALoopWrapsAndNeverEnds) {
  player->Play(Swing("swing", 1, 0, 60), 1, ClipPlayer::WrapMode::loop);
  Frames(75, 1.0f / 60);  // 1.25 s: a quarter into the second round
  EXPECT_TRUE(player->isPlaying());
  // 0.1875 − 0.03125 = 0.15625, so about 9.4 degrees; without easing it would be 15.
  EXPECT_NEAR(ArmAngle(), 60 * 0.15625f, 0.5f);  // eased: 3 × 0.25² − 2 × 0.25³
}

TEST_F(ClipPlayerTest, ANewClipBlendsFromThePoseOnScreenAndMovesOnItsFirstFrame) {
  player->Play(Swing("hold", 1, 80, 80), 1, ClipPlayer::WrapMode::loop);
  Frames(1);
  ASSERT_NEAR(ArmAngle(), 80, 0.5f);
  player->blendTime = 0.1f;
  player->Play(Swing("down", 1, 0, 0), 1, ClipPlayer::WrapMode::once);
  EXPECT_NEAR(ArmAngle(), 80, 0.5f) << "no jump on the frame the clip is asked for";
  Frames(1, 0.02f);
  // The blend runs from 80 to 0 in 0.1 s: 80 × (1 − 0.02 / 0.1) = 64.
  EXPECT_NEAR(ArmAngle(), 64, 0.5f) << "a fifth of the way after a fifth of the blend";
  Frames(5, 0.02f);
  EXPECT_NEAR(ArmAngle(), 0, 0.5f);
}

TEST_F(ClipPlayerTest, WithoutRewindTheSameClipCarriesOnAndAnotherStartsOver) {
  const auto swing = Swing("swing", 1, 0, 60);
  player->Play(swing, 1, ClipPlayer::WrapMode::loop);
  Frames(30, 1.0f / 60);
  // With rewind off the time reached, 30 / 60 = 0.5 s, stays and only the speed changes.
  player->Play(swing, 2, ClipPlayer::WrapMode::loop, false);
  EXPECT_NEAR(player->time(), 0.5f, 1e-4f);
  EXPECT_EQ(player->speed(), 2);
  player->Play(Swing("other", 1, 0, 60), 1, ClipPlayer::WrapMode::loop, false);
  EXPECT_EQ(player->time(), 0);
}

}  // namespace
