/*
 * Checks how the end of a race is counted, paid and saved, and how player names are joined and
 * split. BonusForWin is tested alone as a plain calculation. The RaceResult tests then run
 * StartView on a panel and read the saved texts and the static totals it leaves.
 */
#include <gtest/gtest.h>

#include "core/SavedValues.hpp"
#include "online/NetworkMagnager.hpp"
#include "online/RunEffectViewEnemy.hpp"
#include "unit/core/ModulesFixture.hpp"

using M = Modules;
using Milestone = RunEffectViewEnemy::Milestone;

namespace {

class RaceResult : public ModulesTest {
 protected:
  // Builds a new panel on each call, which a second result needs because a panel ignores every
  // result after its first.
  RunEffectViewEnemy& Panel() {
    platform::GameObject* panel = engine->CreateGameObject("PanelViewEnemy");
    return *panel->AddComponent<RunEffectViewEnemy>();
  }
};

TEST(RaceMilestones, PayEachMilestoneOnceAndMissedOnesWithTheNext) {
  // Milestones at 3, 10 and 30 wins pay 1000, 5000 and 10000. Ten wins with none paid yet give
  // 1000 + 5000 = 6000. When nothing is due, coins and wins are 0 and level stays at the milestone
  // already reached.
  const struct {
    int totalWin, bonusWin;
    Milestone expected;
  } cases[] = {
      {1, 0, {0, 0, 0}},       {2, 0, {0, 0, 0}},       {3, 0, {1000, 1, 3}},     {9, 1, {0, 1, 0}},
      {10, 0, {6000, 2, 10}},  {12, 0, {6000, 2, 10}},  {10, 1, {5000, 2, 10}},   {29, 2, {0, 2, 0}},
      {30, 0, {16000, 3, 30}}, {30, 1, {15000, 3, 30}}, {100, 2, {10000, 3, 30}}, {100, 3, {0, 3, 0}},
  };
  for (const auto& c : cases) {
    const Milestone got = RunEffectViewEnemy::BonusForWin(c.totalWin, c.bonusWin);
    EXPECT_EQ(got.coins, c.expected.coins) << c.totalWin << " wins, milestone " << c.bonusWin;
    EXPECT_EQ(got.level, c.expected.level) << c.totalWin << " wins, milestone " << c.bonusWin;
    EXPECT_EQ(got.wins, c.expected.wins) << c.totalWin << " wins, milestone " << c.bonusWin;
  }
}

TEST_F(RaceResult, AWinIsSavedAtOnceWithItsMilestoneAndItsCoins) {
  // The next win is the third, so the first milestone adds 1000 to the 50 coins.
  M::totalWin = 2;
  M::totalCoin = 50;
  M::raceOpponent = "Bo";
  RunEffectViewEnemy& panel = Panel();
  panel.StartView(true);
  // the loss that the panel's guard ignores changes nothing
  panel.StartView(false);
  EXPECT_EQ(Read("SaveBonusWinFirst"), "0;1;3");
  EXPECT_EQ(Read("SaveCoin"), "1050");
  EXPECT_EQ(Read("SaveRaceResults"), "1;0;0");
  EXPECT_EQ(Read("SaveRaceOpen"), "");
  EXPECT_EQ(panel.stringTitle, "WIN 3 TIMES");
  EXPECT_EQ(NetworkMagnager::lastRace.result, "won");
  EXPECT_EQ(NetworkMagnager::lastRace.opponent, "Bo");
}

TEST_F(RaceResult, ALossCountsOnlyTheLossAndAHundredWinsPayNothingMore) {
  M::totalWin = 100;
  M::bonusWin = 2;
  Panel().StartView(false);
  EXPECT_EQ(Read("SaveRaceResults"), "0;1;0");
  EXPECT_EQ(M::totalWin, 100);
  RunEffectViewEnemy& again = Panel();
  again.StartView(true);
  EXPECT_EQ(M::winNow, 1);
  // BonusForWin(100, 2) alone would give 10000, so the stop at a hundred wins lies in StartView,
  // which still counts the win in winNow.
  EXPECT_EQ(M::bonusWin, 2);
  EXPECT_EQ(again.bonusCoins, 0);
}

TEST(RaceNames, JoinAndSplitKeepEveryPiece) {
  EXPECT_EQ(NetworkMagnager::ImportDataArray({"Ana", "Bo"}, ";"), "Ana;Bo");
  EXPECT_EQ(NetworkMagnager::ImportDataArray({}, ";"), "");
  EXPECT_EQ(NetworkMagnager::ExportDataArray("Ana;Bo", ';'), (Modules::TextList{"Ana", "Bo"}));
  // Without a separator the whole text comes back as one piece.
  EXPECT_EQ(NetworkMagnager::ExportDataArray("Ana", ';'), (Modules::TextList{"Ana"}));
}

}  // namespace
