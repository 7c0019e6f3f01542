/*
 * Tests the static helpers of Modules: sound effects and music, time and number conversion, the
 * revive price, scene lookups, saved dates and swipe sensitivity. They work on global state, so
 * most tests use a fixture that restores Modules before and after each one. The plain tests have
 * no such fixture and put back what they changed themselves. Time and the device clock are set by
 * hand, which makes the sound and date results independent of real time.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

#include "core/MainPageBase.hpp"
#include "localization/AllLanguages.hpp"
#include "platform/Time.hpp"
#include "unit/core/ModulesFixture.hpp"

using platform::AudioClip;
using platform::AudioSource;
using platform::GameObject;

namespace {

// The clip is silent, and its length comes from the number of samples: seconds times the sample
// rate, cut to a whole number.
std::shared_ptr<const AudioClip> Clip(float seconds) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = "clip";
  clip->samples.assign(static_cast<std::size_t>(seconds * static_cast<float>(clip->sampleRate)), 0.0f);
  return clip;
}

// Both clocks get the same value, so a result does not depend on which one the tested code reads.
void SetNow(double seconds) {
  platform::Time::time = seconds;
  platform::Time::unscaledTime = seconds;
}

// The empty overrides make the page concrete without doing anything, so a test can attach it and
// look only at its swipe distances.
struct StillPage : MainPageBase {
  void ChangeAllLanguage() override {}
  void ResetGame() override {}
};

}  // namespace

class SoundEffects : public ModulesTest {
 protected:
  // Two players are enough to tell the first free one from the next, and to have all of them busy.
  SoundEffects() {
    GameObject* players = engine->CreateGameObject("Players");
    for (int i = 0; i < 2; ++i) Modules::audioSource.emplace_back(players->AddComponent<AudioSource>());
  }
  AudioSource& player(std::size_t i) { return *Modules::audioSource[i]; }
};

TEST_F(SoundEffects, QuickCoinsClimbInPitchAndFallBackAfterAPause) {
  const auto coin = Clip(0.05f);
  std::vector<float> pitches;
  // Gaps of 0.2 s keep the climb going, while the 0.5 s before 2.7 ends it.
  for (double now : {1.0, 1.2, 1.4, 1.6, 1.8, 2.0, 2.2, 2.7}) {
    SetNow(now);
    Modules::PlayAudioClipFree(coin, true);
    pitches.push_back(player(0).pitch);
  }

  // Each quick coin adds 0.04 to 0.75 until 0.95 is reached after five steps; the coin at 2.2
  // stays there and the one at 2.7 starts again. Repeated float additions are not exact, hence the
  // small tolerance.
  const std::vector<float> expected = {0.75f, 0.79f, 0.83f, 0.87f, 0.91f, 0.95f, 0.95f, 0.75f};
  ASSERT_EQ(pitches.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(pitches[i], expected[i], 1e-5f) << i;
  EXPECT_EQ(player(0).clip, coin);
  EXPECT_TRUE(player(0).isPlaying());
}

// A dropped sound must leave no trace: neither the players' clips nor the coin pitch may change.
TEST_F(SoundEffects, DroppedSounds) {
  const auto clip = Clip(1.0f);
  struct Case {
    const char* what;
    std::shared_ptr<const AudioClip> clip;
    int volumeAction;
    bool busyPlayers;
    bool coinJustPlayed;
  };
  // Each row spoils one condition of a sound that would otherwise play, so a failure points to
  // that condition.
  const Case cases[] = {
      {"no clip", nullptr, 1, false, false},
      {"sound effects off", clip, 0, false, false},
      {"every player busy", clip, 1, true, false},
      {"coin within 0.1 s of the last", clip, 1, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The rows share the two players, so what an earlier row left on them is cleared first.
    for (std::size_t i = 0; i < 2; ++i) {
      player(i).Stop();
      player(i).clip = nullptr;
    }
    Modules::volumeAction = c.volumeAction;
    auto other = Clip(5.0f);
    if (c.busyPlayers)
      for (std::size_t i = 0; i < 2; ++i) {
        player(i).clip = other;
        player(i).Play();
      }
    SetNow(10.0);
    // With the time at 10.0, a last coin at 9.95 is 0.05 s old and falls inside the 0.1 s limit; 0
    // is long past.
    Modules::oldTimePlayCoin = c.coinJustPlayed ? 9.95 : 0;
    // 0.83 lies in the middle of the climb, so both a step up to 0.87 and a fall back to 0.75
    // would show.
    Modules::pitchCoin = 0.83f;

    Modules::PlayAudioClipFree(c.clip, c.coinJustPlayed);

    for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(player(i).clip, c.busyPlayers ? other : nullptr);
    EXPECT_EQ(Modules::pitchCoin, 0.83f);
  }
}

// Player 0 is busy at pitch 0.9, so the new sound must go to player 1 and must not take over that
// pitch.
TEST_F(SoundEffects, OtherSoundsTakeTheFirstFreePlayerAtPitchOne) {
  const auto longClip = Clip(5.0f);
  SetNow(3.0);
  player(0).clip = longClip;
  player(0).pitch = 0.9f;
  player(0).Play();
  Modules::PlayAudioClipFree(Clip(0.5f));
  EXPECT_EQ(player(0).clip, longClip);
  EXPECT_TRUE(player(1).isPlaying());
  EXPECT_EQ(player(1).pitch, 1.0f);
}

TEST_F(SoundEffects, MusicLoopsOnTheHolderAtTheMusicVolume) {
  GameObject* holder = engine->CreateGameObject("Music");
  const auto music = Clip(2.0f);
  Modules::volumeBackground = 0;
  Modules::PlayAudioClipLoop(music, holder);
  // The second call with the same holder must reuse its source, or two copies of the music would
  // play together. At volume 0 the music still runs, only silently.
  Modules::PlayAudioClipLoop(music, holder);
  std::vector<AudioSource*> sources;
  holder->GetComponentsInChildren(sources);
  ASSERT_EQ(sources.size(), 1u);
  EXPECT_EQ(sources[0]->clip, music);
  EXPECT_TRUE(sources[0]->loop);
  EXPECT_EQ(sources[0]->volume, 0.0f);
  EXPECT_TRUE(sources[0]->isPlaying());
}

TEST(SecondsToTimePerFrame, CountsWholePhysicsStepsRoundedUp) {
  struct Case {
    float seconds, step;
    int steps;
  };
  // The result is seconds / step rounded up: 0.03 / 0.02 is 1.5 and gives 2. As 0.02f is slightly
  // less than 0.02, an exact quotient for 3 s would lie just above 150 and round up to 151, but
  // 150 is wanted. A step of 0 gives 0 in place of a division by zero.
  const Case cases[] = {{3, 0.02f, 150},    {1, 0.02f, 50}, {0.5f, 0.02f, 25}, {0.03f, 0.02f, 2},
                        {1, 1.0f / 60, 60}, {0, 0.02f, 0},  {2, 0.0f, 0}};
  for (const Case& c : cases) {
    platform::Time::fixedDeltaTime = c.step;
    EXPECT_EQ(Modules::SecondsToTimePerFrame(c.seconds), c.steps) << c.seconds << " s / " << c.step;
  }
  // The last row leaves the physics step at 0, which later tests would otherwise inherit.
  platform::Time::Reset();
}

TEST(IntParseFast, ParsesDigitsAndWrapsLikeUnsigned32BitArithmetic) {
  // Each character adds its code minus that of '0' to ten times the value so far, with no check
  // for digits: "12a" is 120 + 49 = 169 and "-5" is -30 + 5 = -25. Large numbers keep their low 32
  // bits, so 4294967296 becomes 0.
  const std::pair<const char*, int> cases[] = {
      {"0042", 42},       {"", 0},           {"2147483647", INT_MAX},     {"2147483648", INT_MIN},
      {"4294967295", -1}, {"4294967296", 0}, {"99999999999", 1215752191}, {"12a", 169},  // 'a' counts as 49
      {"-5", -25},                                                                       // '-' counts as -3
  };
  for (auto [text, value] : cases) EXPECT_EQ(Modules::IntParseFast(std::string(text)), value) << text;
  const std::string digits = "7";
  EXPECT_EQ(Modules::IntParseFast(&digits), 7);
  EXPECT_EQ(Modules::IntParseFast(nullptr), 0);
}

TEST(RevivePrice, DoublesWithEachReviveAndSaturates) {
  // The price is 2 to the number of revives. 30 is the last power that fits an int, so from 31 on
  // the price stays at INT_MAX; a negative count costs 1, like none.
  const std::pair<int, int> cases[] = {{0, 1},        {1, 2},        {2, 4},          {3, 8},
                                       {30, 1 << 30}, {31, INT_MAX}, {5000, INT_MAX}, {-1, 1}};
  for (auto [revives, price] : cases) {
    Modules::timeSaveMe = revives;
    EXPECT_EQ(Modules::RevivePrice(), price) << revives;
  }
  Modules::timeSaveMe = 0;
}

using SceneHelpers = ModulesTest;

TEST_F(SceneHelpers, GetChildGameObjectSearchesDepthFirstInChildOrder) {
  GameObject* root = engine->CreateGameObject("Root");
  GameObject* a = engine->CreateGameObject("A", root);
  // This Target lies three levels down but in the subtree of the first child, so a search level by
  // level would find the other one first.
  GameObject* deep = engine->CreateGameObject("Target", engine->CreateGameObject("B", a));
  engine->CreateGameObject("Target", root);  // shallower, but after A's subtree
  EXPECT_EQ(Modules::GetChildGameObject(root, "Target"), deep);

  // An object is compared before its own children, so the outer of two nested objects with the
  // same name wins. The root itself is not a candidate, as the search for "Root" shows.
  GameObject* outer = engine->CreateGameObject("Same", root);
  engine->CreateGameObject("Same", outer);
  EXPECT_EQ(Modules::GetChildGameObject(root, "Same"), outer);

  EXPECT_EQ(Modules::GetChildGameObject(root, "Missing"), nullptr);
  EXPECT_EQ(Modules::GetChildGameObject(root, "Root"), nullptr);
  EXPECT_EQ(Modules::GetChildGameObject(nullptr, "A"), nullptr);
}

TEST_F(SceneHelpers, SetLayerWithAndWithoutChildren) {
  GameObject* root = engine->CreateGameObject("Root");
  GameObject* child = engine->CreateGameObject("Child", root);
  GameObject* grandchild = engine->CreateGameObject("Grandchild", child);
  const int hero = platform::Layers::NameToLayer("KRV-Hero");
  const int ui = platform::Layers::NameToLayer("UI");

  Modules::SetLayer(root, "KRV-Hero", true);
  EXPECT_EQ(root->layer, hero);
  EXPECT_EQ(child->layer, hero);
  EXPECT_EQ(grandchild->layer, hero);

  Modules::SetLayer(root, "UI", false);
  EXPECT_EQ(root->layer, ui);
  EXPECT_EQ(grandchild->layer, hero);

  // An unknown layer name changes nothing, even with the children included: the root stays on UI
  // and the child on KRV-Hero.
  Modules::SetLayer(root, "No Such Layer", true);
  EXPECT_EQ(root->layer, ui);
  EXPECT_EQ(child->layer, hero);
}

TEST_F(SceneHelpers, DateTimeKeysAreSixPlainIntegersDefaultingToNow) {
  const platform::DateTime saved{2026, 3, 5, 7, 8, 9};
  const platform::DateTime later{2027, 1, 2, 3, 4, 5};
  platform::Device::SetClock([&] { return saved; });
  Modules::SaveNewDateTime("GetSkis");
  // The clock moves on before loading, so a date read from the store can be told from the current
  // time, which a name that was never saved gives.
  platform::Device::SetClock([&] { return later; });

  EXPECT_EQ(Modules::LoadOldDateTime("GetSkis"), saved);
  EXPECT_EQ(store().GetInt("GetSkisMonth", -1), 3);
  EXPECT_FALSE(store().HasKey("GetSkisYearmh"));
  EXPECT_EQ(Modules::LoadOldDateTime("GetKey"), later);
}

TEST_F(SceneHelpers, SensitivityMovesTheMainPageSwipeDistances) {
  GameObject* container = engine->CreateGameObject("ContainMainGame");
  Modules::containMainGame = container;
  auto* page = engine->CreateGameObject("MainCamera", container)->AddComponent<StillPage>();
  page->originSwipeDistX = page->originSwipeDistY = 50;
  // The distance is 50 minus a fifth of what the sensitivity has above 50, rounded to the nearest
  // whole number: 57 gives 48.6 and so 49, 63 gives 47.4 and so 47. Each row starts from the
  // origin distance, not from the last result.
  const std::pair<int, float> cases[] = {{60, 48}, {50, 50}, {0, 60}, {100, 40}, {57, 49}, {63, 47}};
  for (auto [sensitivity, distance] : cases) {
    Modules::valueSensitivity = sensitivity;
    Modules::UpdateValueSensitivity();
    EXPECT_EQ(page->minSwipeDistX, distance) << sensitivity;
    EXPECT_EQ(page->minSwipeDistY, distance) << sensitivity;
  }
}

TEST(ModulesInitialValues, RestoreBringsEveryKindOfMemberBack) {
  // One or more members of each kind are changed: numbers, lists, vectors, a string and an enum.
  // The restore under test also leaves Modules in order for the tests that follow.
  Modules::totalKey = 0;
  Modules::listHeroUnlock = {"001", "002"};
  Modules::timeUseSkis = {1, 1};
  Modules::nextPageOpenBox = "";
  Modules::statusGame = StatusGame::over;
  Modules::timeUseMagnet = {0, 0};
  Modules::fbHighScore = {1.0f};
  Modules::RestoreInitialValues();
  EXPECT_EQ(Modules::totalKey, 10);
  EXPECT_EQ(Modules::listHeroUnlock, std::vector<std::string>{"001"});
  EXPECT_EQ(Modules::timeUseSkis, platform::Vector2(10, 12));
  EXPECT_EQ(Modules::nextPageOpenBox, "ShowAchievement");
  EXPECT_EQ(Modules::statusGame, StatusGame::menu);
  EXPECT_EQ(Modules::timeUseMagnet, platform::Vector2(5, 10));
  EXPECT_TRUE(Modules::fbHighScore.empty());
}
