// What coins buy, played through a hand-written replay into the real game.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "core/SaveLoadData.hpp"
#include "scenario/Velora.hpp"

namespace {

constexpr const char* device = "device-one";

}  // namespace

TEST(Shop, AReplayBuysAnUpgradeAndAHeadStartUnlocksACharacterAndABoardAndRunsWithThem) {
  const TempDir dir;
  // saved progress as the game's store writes it: coins to spend, the tutorial and the bonus behind
  ASSERT_TRUE(SaveLoadData::Open(dir.path));
  SaveLoadData::khoaBiMat = "devic";  // the first five characters of the device id
  SaveLoadData::SaveData("SaveCoin", "20000", true);
  SaveLoadData::SaveData("SaveGameGuide", "NO", true);
  SaveLoadData::SaveData("SaveBonusWinFirst", "1;0;0", true);
  SaveLoadData::Close();

  const VeloraResult run =
      RunVelora("--headless --frames 900 --seed 1 --device-id " + std::string(device) + " --replay " +
                ReplayFilePath("shop-hero-run.txt") + " --data-dir " + dir.path.string());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const nlohmann::json summary = nlohmann::json::parse(run.out, nullptr, false);
  EXPECT_EQ(summary["runs"], 1) << summary.dump();
  EXPECT_EQ(summary["hero"], "002");
  EXPECT_EQ(summary["board"], "003");

  const VeloraResult dump =
      RunVelora("--dump-save --device-id " + std::string(device) + " --data-dir " + dir.path.string());
  const nlohmann::json saved = nlohmann::json::parse(dump.out, nullptr, false);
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
