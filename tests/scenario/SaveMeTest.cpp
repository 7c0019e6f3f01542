// A run's crashes, the save-me dialog and the pause, played through replay files
// into the real game as a player would play them.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "core/SaveLoadData.hpp"
#include "scenario/Velora.hpp"

namespace {

constexpr const char* device = "device-one";

// A data folder whose saved progress holds `keys` keys for `device`.
void SaveKeys(const TempDir& dir, int keys) {
  ASSERT_TRUE(SaveLoadData::Open(dir.path));
  SaveLoadData::khoaBiMat = "devic";  // the first five characters of the device id
  SaveLoadData::SaveData("SaveKey", std::to_string(keys), true);
  SaveLoadData::Close();
}

nlohmann::json Play(const TempDir& dir, const std::string& replay, const std::string& more = "") {
  const VeloraResult run = RunVelora("--headless --autoplay --seed 1 --device-id " + std::string(device) +
                                     " --replay " + replay + " --data-dir " + dir.path.string() + " " + more);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  return nlohmann::json::parse(run.out, nullptr, false);
}

nlohmann::json Saved(const TempDir& dir) {
  const VeloraResult dump =
      RunVelora("--dump-save --device-id " + std::string(device) + " --data-dir " + dir.path.string());
  return nlohmann::json::parse(dump.out, nullptr, false);
}

// The replay's lines before frame `end`, then a line at `end`: the same play, ended there.
std::string Until(const TempDir& dir, const std::string& replay, int end) {
  std::ifstream in(replay);
  std::string path = (dir.path / ("until-" + std::to_string(end) + ".txt")).string();
  std::ofstream out(path);
  for (std::string line; std::getline(in, line);)
    if (line.empty() || line[0] == '#' || std::stoi(line) < end) out << line << "\n";
  out << end << " screen 480 800\n";
  return path;
}

}  // namespace

TEST(SaveMe, CrashReviveCrashDeclineAndAPauseThatStopsTheRunWhereItIs) {
  const std::string replay = ReplayFilePath("save-me-and-pause.txt");
  const TempDir dir, scratch;
  SaveKeys(dir, 5);
  const nlohmann::json run = Play(dir, replay);
  ASSERT_EQ(run["deaths"].size(), 2u) << run.dump();
  EXPECT_EQ(run["runs"], 1) << "the revive went on with the same run";
  EXPECT_EQ(run["statusGame"], "menu") << "declined, booked, and the tap went back to the menu";
  const nlohmann::json saved = Saved(dir);
  EXPECT_EQ(saved["totalKey"], 5 - 1 + run["keys"].get<int>()) << "one revive for one key";
  EXPECT_EQ(saved["totalCoin"], run["coins"].get<int>() + 5000)
      << "the coins banked once, and the first-play bonus";

  // the paused frames moved nothing: the run crashes where it crashes unpaused
  const TempDir plain;
  const nlohmann::json unpaused = Play(plain, Until(scratch, replay, 140), "--frames 900");
  ASSERT_EQ(unpaused["deaths"].size(), 1u) << unpaused.dump();
  EXPECT_EQ(run["deaths"][0], unpaused["deaths"][0]);
  // and while paused the world stands: the same distance and score at the pause and 2 s into it
  const TempDir a, b;
  const nlohmann::json atPause = Play(a, Until(scratch, replay, 286)),
                       later = Play(b, Until(scratch, replay, 334));
  EXPECT_EQ(atPause["statusGame"], "play");
  EXPECT_EQ(later["distance"], atPause["distance"]);
  EXPECT_EQ(later["scorePlayer"], atPause["scorePlayer"]);
  EXPECT_EQ(later["seconds"], atPause["seconds"]) << "game time stands still";
}

TEST(SaveMe, WithoutKeysSaveMeEndsTheRunAtOnceAndOnce) {
  const std::string replay = ReplayFilePath("save-me-and-pause.txt");
  const TempDir scratch;
  // 800: just after the tap on "Save me!", long before the offer's time is up; 1100: after it
  for (const int end : {800, 1100}) {
    const TempDir dir;
    const nlohmann::json run = Play(dir, Until(scratch, replay, end));
    ASSERT_EQ(run["deaths"].size(), 1u) << end << ": no revive without keys " << run.dump();
    EXPECT_EQ(run["statusGame"], "over") << end;
    ASSERT_GT(run["coins"].get<int>(), 0);
    const nlohmann::json saved = Saved(dir);
    // with the first-play bonus when the first run ended before the session did
    EXPECT_EQ(saved["totalCoin"], run["coins"].get<int>() + (saved["bonusFirst"] == 1 ? 5000 : 0))
        << end << ": the run is booked, and once";
  }
}
