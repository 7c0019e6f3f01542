// What coins buy, played through a hand-written replay into the real game.
#include <gtest/gtest.h>

#include <future>
#include <initializer_list>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/SaveLoadData.hpp"
#include "scenario/Velora.hpp"

namespace {

constexpr const char* device = "device-one";

// Saved progress as the game's store writes it for `device`: the tutorial and the first-play bonus
// behind, then `values` (save key, text).
void Prepare(const TempDir& dir, std::initializer_list<std::pair<const char*, std::string>> values) {
  ASSERT_TRUE(SaveLoadData::Open(dir.path));
  SaveLoadData::khoaBiMat = "devic";  // the first five characters of the device id
  SaveLoadData::SaveData("SaveGameGuide", "NO", true);
  SaveLoadData::SaveData("SaveBonusWinFirst", "1;0;0", true);
  for (const auto& [key, value] : values) SaveLoadData::SaveData(key, value, true);
  SaveLoadData::Close();
}

nlohmann::json Saved(const TempDir& dir) {
  const VeloraResult dump =
      RunVelora("--dump-save --device-id " + std::string(device) + " --data-dir " + dir.path.string());
  return nlohmann::json::parse(dump.out, nullptr, false);
}

}  // namespace

TEST(Shop, AReplayBuysAnUpgradeAndAHeadStartUnlocksACharacterAndABoardAndRunsWithThem) {
  const TempDir dir;
  Prepare(dir, {{"SaveCoin", "20000"}});  // coins to spend

  const VeloraResult run =
      RunVelora("--headless --frames 900 --seed 1 --device-id " + std::string(device) + " --replay " +
                ReplayFilePath("shop-hero-run.txt") + " --data-dir " + dir.path.string());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const nlohmann::json summary = nlohmann::json::parse(run.out, nullptr, false);
  EXPECT_EQ(summary["runs"], 1) << summary.dump();
  EXPECT_EQ(summary["hero"], "002");
  EXPECT_EQ(summary["board"], "003");

  const nlohmann::json saved = Saved(dir);
  EXPECT_EQ(saved["levelUpgradeRocket"], 1);
  EXPECT_EQ(saved["totalHeadStart"], 4);
  EXPECT_EQ(saved["codeHeroUse"], "002");
  EXPECT_EQ(saved["codeSkisUse"], "003");
  EXPECT_EQ(saved["listHeroUnlock"], nlohmann::json::array({"001", "002"}));
  EXPECT_EQ(saved["listSkisUnlock"], nlohmann::json::array({"001", "003"}));
  // 500 for the level, 2500 for the head start, 5000 and 4000 for the character and the board
  // (the run under way at the last frame is banked with its coins)
  EXPECT_EQ(saved["totalCoin"], 20000 - 500 - 2500 - 5000 - 4000 + summary["coins"].get<int>());
}

// The autopilot of seed 2 (at 30 frames a second) takes a jetpack about 52 s into its run, the
// same at each level; the frames end after it has run out at both. (The replay above cannot take one:
// a replay plays without the autopilot.) The two runs play side by side.
TEST(Shop, AJetpackLevelBoughtFliesTheRunsJetpackThreeSecondsLonger) {
  const TempDir levelZero, levelOne;
  Prepare(levelZero, {{"SaveLevelRocket", "0"}});
  Prepare(levelOne, {{"SaveLevelRocket", "1"}});
  auto play = [](const TempDir& dir) {
    return std::async(std::launch::async, [&dir] {
      return RunVelora("--headless --autopilot --fps 30 --frames 2100 --seed 2 --device-id " +
                       std::string(device) + " --data-dir " + dir.path.string());
    });
  };
  auto zero = play(levelZero), one = play(levelOne);
  double seconds[2] = {0, 0};
  int level = 0;
  for (auto* run : {&zero, &one}) {
    const VeloraResult result = run->get();
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const nlohmann::json summary = nlohmann::json::parse(result.out, nullptr, false);
    ASSERT_EQ(summary["powerUps"].value("jetpack", 0), 1) << summary.dump();
    seconds[level++] = summary["powerUpSeconds"]["jetpack"].get<double>();
  }
  EXPECT_NEAR(seconds[1] - seconds[0], 3.0, 0.05) << seconds[0] << " s, then " << seconds[1] << " s";
}

// Two boxes taken in a run that was quit before they were opened wait in the saved progress (no
// seed of the autopilot takes two in one run); the next run's end opens them.
TEST(Shop, TwoBoxesWaitingOpenOneAfterTheOtherWhenARunEndsAndThenTheResultsShow) {
  const TempDir dir;
  Prepare(dir, {{"SaveMysteryBox", "2"}});
  const VeloraResult run =
      RunVelora("--headless --autoplay --seed 1 --device-id " + std::string(device) + " --replay " +
                ReplayFilePath("boxes-after-run.txt") + " --data-dir " + dir.path.string());
  ASSERT_EQ(run.exitCode, 0) << "every press found its control, the result page's last: " << run.err;
  const nlohmann::json saved = Saved(dir);
  EXPECT_EQ(saved["totalMysteryBox"], 0);
}
