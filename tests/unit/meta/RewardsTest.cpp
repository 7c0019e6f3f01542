/*
 * Checks what the player is given: box prizes, video rewards, the first play bonus and the free
 * reward with its waiting time. Amounts land in the static totals of Modules, so the tests set the
 * totals they compare. Random draws run from a fixed seed and time comes from a replaced clock,
 * which keeps the results repeatable.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/Modules.hpp"
#include "localization/AllLanguages.hpp"
#include "meta/BoxPrizes.hpp"
#include "meta/CooldownReward.hpp"
#include "platform/Device.hpp"
#include "platform/Random.hpp"
#include "platform/ui/Text.hpp"
#include "services/ADSController.hpp"
#include "unit/core/ModulesFixture.hpp"

using platform::DateTime;

namespace {

using Rewards = ModulesTest;

TEST_F(Rewards, BoxPrizeKindsComeOutNearTheirOdds) {
  platform::Random::InitState(7);
  const platform::Vector2 ranges[5] = {{200, 1500}, {1, 3}, {1, 3}, {1, 2}, {1, 2}};
  int counts[5] = {};
  constexpr int draws = 10000;
  for (int i = 0; i < draws; ++i) ++counts[BoxPrizes::Draw(ranges).kind];
  const double odds[5] = {40, 20, 15, 15, 10};
  // At 40 percent, 10000 draws have a standard deviation of about 0.5 points, so 1.5 allows
  // roughly three of them.
  for (int kind = 0; kind < 5; ++kind)
    EXPECT_NEAR(100.0 * counts[kind] / draws, odds[kind], 1.5) << "kind " << kind;
  // The odds add up to the bounds 40, 60, 75, 90 and 100, and a roll equal to a bound belongs to
  // the next kind: 89 is the last of kind 3, 90 the first of kind 4.
  EXPECT_EQ(BoxPrizes::KindOf(39), 0);
  EXPECT_EQ(BoxPrizes::KindOf(40), 1);
  EXPECT_EQ(BoxPrizes::KindOf(89), 3);
  EXPECT_EQ(BoxPrizes::KindOf(90), 4);
}

TEST_F(Rewards, CoinPrizesAreWholeHundredsOfAtLeastAHundredAndStocksStopAtTheirLimits) {
  struct Case {
    int kind, amount, paid;
  };
  Modules::totalCoin = 0;
  // Amounts go to the nearest hundred with halves upward, so 149 pays 100 and 150 pays 200, while
  // 30 is lifted to the minimum of 100. Pay writes the paid amount back into the prize.
  for (const Case& c : {Case{0, 30, 100}, Case{0, 149, 100}, Case{0, 150, 200}, Case{0, 251, 300}}) {
    BoxPrize prize{c.kind, c.amount};
    BoxPrizes::Pay(prize);
    EXPECT_EQ(prize.amount, c.paid) << c.amount;
  }
  EXPECT_EQ(Modules::totalCoin, 700);
  Modules::totalCoin = INT_MAX - 50;
  BoxPrize coins{0, 500};
  BoxPrizes::Pay(coins);
  EXPECT_EQ(Modules::totalCoin, INT_MAX) << "coin totals never wrap";
  Modules::totalHeadStart = 9;
  // 9 + 2 would be 11, so the stock stops at 10, and the capped number is what gets saved.
  BoxPrize headStarts{3, 2};
  BoxPrizes::Pay(headStarts);
  EXPECT_EQ(Modules::totalHeadStart, 10);
  Modules::totalScoreBooster = 7;
  BoxPrize boosters{4, 1};
  BoxPrizes::Pay(boosters);
  EXPECT_EQ(Modules::totalScoreBooster, 7);
  EXPECT_EQ(Read("SaveHeadStart"), "10");
}

TEST_F(Rewards, AVideoPaysOneKeyOrOneOrTwoBoardsAndNothingElse) {
  platform::Random::InitState(3);
  Modules::totalKey = 0;
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Modules::RewardKeysSkis("Key"), 1);
  EXPECT_EQ(Modules::totalKey, 20);
  bool seen[3] = {};
  for (int i = 0; i < 50; ++i) {
    const int n = Modules::RewardKeysSkis("Skis");
    // The bounds must hold before n is used as an index into seen, which has room for 0 to 2 only.
    ASSERT_GE(n, 1);
    ASSERT_LE(n, 2);
    seen[n] = true;
  }
  EXPECT_TRUE(seen[1] && seen[2]);
  EXPECT_EQ(Modules::RewardKeysSkis("Coins"), 0);
}

TEST_F(Rewards, TheFirstPlayBonusIsGivenOnceAndUnlocksItsBoard) {
  Modules::totalCoin = 10;
  Modules::ShowBonusFirst();
  EXPECT_EQ(Modules::totalCoin, 5010);
  EXPECT_EQ(Modules::listSkisUnlock, (Modules::TextList{"001", "002"}));
  EXPECT_EQ(Modules::bonusFirst, 1);
  Modules::ShowBonusFirst();
  EXPECT_EQ(Modules::listSkisUnlock.size(), 2u) << "the board is not listed twice";
  // Clearing the flag in memory first makes sure that the 1 read back comes from the saved data.
  Modules::bonusFirst = 0;
  Modules::LoadDataSave();
  EXPECT_EQ(Modules::bonusFirst, 1) << "saved";
}

// A house card that answers when told.
class FakeProvider : public RewardedVideoProvider {
 public:
  // Ready only while no answer is held. The answer stays held after it is called, so one provider
  // serves a single video.
  bool Ready() const override { return !pending; }
  void Show(Answer answer) override { pending = std::move(answer); }
  Answer pending;
};

TEST_F(Rewards, EachVideoAnswersItsOwnCallerAndASecondWhileOneShowsIsNotEarned) {
  auto* ads = engine->CreateGameObject("Ads")->AddComponent<ADSController>();
  std::vector<std::string> answers;
  ads->ShowRewardBasedVideo(
      [&](bool earned) { answers.push_back(std::string("none ") + (earned ? "yes" : "no")); });
  auto* provider = engine->CreateGameObject("Card")->AddComponent<FakeProvider>();
  ads->rewardedProvider = provider;
  ads->ShowRewardBasedVideo(
      [&](bool earned) { answers.push_back(std::string("first ") + (earned ? "yes" : "no")); });
  EXPECT_EQ(ads->rewardState(), ADSController::VideoState::showing);
  ads->ShowRewardBasedVideo(
      [&](bool earned) { answers.push_back(std::string("second ") + (earned ? "yes" : "no")); });
  provider->pending(true);
  // With no provider the first request is refused at once. The second is refused while the other
  // video shows, so its "no" comes before the "yes" of the video asked for earlier.
  EXPECT_EQ(answers, (std::vector<std::string>{"none no", "second no", "first yes"}));
  EXPECT_EQ(ads->rewardState(), ADSController::VideoState::none);
}

TEST_F(Rewards, TheFreeRewardWaitsItsSecondsAndAClockSetBackStartsTheWaitAgain) {
  DateTime now{2027, 1, 31, 23, 59, 50};
  // The clock reads now by reference, so assigning now moves the time. The Reset below has to run
  // before now goes out of scope.
  platform::Device::SetClock([&] { return now; });
  auto* dialog = engine->CreateGameObject("GetKeysBox")->AddComponent<CooldownReward>();
  dialog->secondsCooldown = 300;
  auto* fill = engine->CreateGameObject("Fill")->AddComponent<platform::Image>();
  dialog->runProgress = fill;
  auto* status = engine->CreateGameObject("TextStatus")->AddComponent<platform::Text>();
  dialog->textStatus = status;
  Modules::SaveNewDateTime("GetKey");
  now = {2027, 2, 1, 0, 2, 20};  // 150 s later, across a month's end
  dialog->UpdateTime();
  EXPECT_FALSE(dialog->allowClick);
  EXPECT_FLOAT_EQ(fill->fillAmount, 0.5f);
  EXPECT_EQ(status->text, AllLanguages::Get(AllLanguages::menuPleaseWait(), 0) + " 2:30") << "the wait left";
  // 181 of the 300 seconds have passed, which leaves 119, shown as 1:59.
  now.second = 51;
  dialog->UpdateTime();
  EXPECT_TRUE(status->text.ends_with(" 1:59")) << status->text;
  Modules::totalKey = 0;
  dialog->ButtonViewAdsClick();
  EXPECT_EQ(Modules::totalKey, 0) << "the button does nothing before the wait is over";
  // 310 seconds after the start, ten past the end of the wait.
  now = {2027, 2, 1, 0, 5, 0};
  dialog->UpdateTime();
  EXPECT_TRUE(dialog->allowClick);
  dialog->CallReward(true);
  EXPECT_EQ(Modules::totalKey, 1);
  now = {2026, 12, 1, 0, 0, 0};  // the clock went back
  dialog->UpdateTime();
  // A start later than the present would stretch the wait until the clock caught up, so the saved
  // start is replaced.
  EXPECT_EQ(Modules::LoadOldDateTime("GetKey"), now) << "the wait starts again from now";
  platform::Device::Reset();
  // 2024 is a leap year, so 29 February makes this two days.
  EXPECT_EQ(CooldownReward::SecondsBetween({2024, 2, 28, 0, 0, 0}, {2024, 3, 1, 0, 0, 0}), 2 * 86400.0);
}

}  // namespace
