/*
 * Checks what LevelData::Load accepts and how it words a refusal. Fixture holds four small JSON
 * documents that load together; a case spoils a fresh Fixture, writes the documents to a temporary
 * folder, loads them and looks for the expected message among the errors. The shipped data and the
 * untouched Fixture are loaded as well, so a refusal in a case can be put down to its change.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "platform/Paths.hpp"
#include "support/TempDir.hpp"
#include "track/LevelData.hpp"

using nlohmann::json;

namespace {

std::string Joined(const std::vector<std::string>& errors) {
  std::string all;
  for (const auto& e : errors) all += e + "\n";
  return all;
}

// The smallest data that loads: two normal scenes and a bonus road of six positions.
struct Fixture {
  // The cases reach into these documents by position and key, so a change of order or names here
  // must be carried into them.
  json track = {{"themes", {"downtown"}}, {"laneWidth", 5},           {"numEditSpeed", 28},
                {"pointBySpeed", 0.5},    {"timeChangeSpeed", 3},     {"stepSpeedMove", 0.01},
                {"destanShowMore", 15},   {"maxShowTerrainFront", 4}, {"maxShowTerrainBack", 4},
                {"handelPerTime", 10}};
  json obstacles = {
      {"kinds",
       {{"low",
         {{"look", "barrierLow"},
          {"length", 1},
          {"colliders", {{{"size", {4, 1.5, 1}}, {"typeBarrier", "normal"}, {"typeFalling", "front"}}}}}}}}};
  // Segment A carries one obstacle and one line of coins, each the target of several cases.
  // Segment B leaves content out, which is allowed, and the coin-lines case below adds it.
  json segments = {
      {"segments",
       {{{"code", "A"},
         {"theme", "downtown"},
         {"length", 48},
         {"content",
          {{{"obstacle", "low"}, {"lane", 0}, {"z", 0}}, {{"coins", 5}, {"lane", 1}, {"z", -10}}}}},
        {{"code", "B"}, {"theme", "downtown"}, {"length", 48}, {"ground", false}}}}};
  // Everything is at its minimum: six positions to a scene, two normal scenes and one bonus.
  // Turning one kind round or dropping one code is therefore enough for a fault.
  json scenes = {{"scenes",
                  {{{"name", "one"}, {"kind", "normal"}, {"codes", {"A", "A", "A", "A", "A", "A"}}},
                   {{"name", "two"}, {"kind", "normal"}, {"codes", {"A", "B", "A", "B", "A", "B"}}},
                   {{"name", "road"}, {"kind", "bonus"}, {"codes", {"B", "B", "B", "B", "B", "B"}}}}}};

  std::vector<std::string> Load(const TempDir& dir) const {
    // Pointers are paired with the names, so the documents are not copied. Each stream is a
    // temporary that closes at the end of its statement, which flushes the file before the load.
    for (const auto& [name, doc] : {std::pair{"track.json", &track}, std::pair{"obstacles.json", &obstacles},
                                    std::pair{"segments.json", &segments}, std::pair{"scenes.json", &scenes}})
      std::ofstream(dir.path / name) << doc->dump(2);
    std::vector<std::string> errors;
    const auto data = LevelData::Load(dir.path, errors);
    // Holds the loader to its contract: data comes back exactly when no error was added.
    EXPECT_EQ(data.has_value(), errors.empty());
    return errors;
  }
};

}  // namespace

TEST(LevelData, ShippedDataLoadsWithoutFaults) {
  std::vector<std::string> errors;
  const auto data = LevelData::Load(platform::DataRoot() / "track", errors);
  ASSERT_TRUE(data) << Joined(errors);
  EXPECT_GE(data->segments.size(), 30u);
  EXPECT_GE(data->themes.size(), 3u);
  int normal = 0, bonus = 0;
  for (const SceneData& scene : data->scenes) {
    (scene.bonus ? bonus : normal)++;
    // Normal scenes are held to 12 positions, twice the loader's minimum; bonus roads are not.
    if (!scene.bonus) {
      EXPECT_GE(scene.codes.size(), 12u) << scene.name;
    }
  }
  EXPECT_GE(normal, 3);
  EXPECT_GE(bonus, 2);
  EXPECT_FALSE(data->scenes.front().bonus);
}

TEST(LevelData, SmallestDataLoads) {
  TempDir dir;
  // Without this baseline a case could find its error for a reason already in the Fixture.
  const auto errors = Fixture().Load(dir);
  EXPECT_TRUE(errors.empty()) << Joined(errors);
}

TEST(LevelData, FaultsNameTheFileAndTheField) {
  struct Case {
    const char* what;
    std::function<void(Fixture&)> spoil;
    const char* expected;
  };
  // A segment of 48 reaches from -24 to 24 around its middle, so the obstacle at 30 lies outside,
  // while the coins at 20 start inside and run past the end.
  const Case cases[] = {
      {"unknown code", [](Fixture& f) { f.scenes["scenes"][0]["codes"][2] = "Z"; },
       "scenes.json: scenes[0].codes[2]: no segment has the code \"Z\""},
      {"short scene",
       [](Fixture& f) {
         f.scenes["scenes"][1]["codes"] = {"A", "A", "A", "A", "A"};
       },
       "scenes.json: scenes[1].codes: has 5 positions; a scene needs at least 6"},
      {"one normal scene", [](Fixture& f) { f.scenes["scenes"][1]["kind"] = "bonus"; },
       "scenes.json: scenes: needs at least two normal scenes"},
      {"no bonus scene", [](Fixture& f) { f.scenes["scenes"][2]["kind"] = "normal"; },
       "scenes.json: scenes: needs at least one bonus scene"},
      {"empty content",
       [](Fixture& f) {
         // The new entry has a lane and a place but nothing to put there.
         f.segments["segments"][0]["content"][0] = {{"lane", 0}, {"z", 0}};
       },
       "segments.json: segments[0].content[0]: must carry exactly one of"},
      {"unknown kind", [](Fixture& f) { f.segments["segments"][0]["content"][0]["obstacle"] = "tran"; },
       "segments.json: segments[0].content[0].obstacle: unknown obstacle kind \"tran\""},
      {"bad lane", [](Fixture& f) { f.segments["segments"][0]["content"][1]["lane"] = 2; },
       "segments.json: segments[0].content[1].lane: 2 is above 1"},
      {"bad class", [](Fixture& f) { f.obstacles["kinds"]["low"]["colliders"][0]["typeBarrier"] = "soft"; },
       "obstacles.json: kinds.low.colliders[0].typeBarrier: unknown value \"soft\""},
      {"outside segment", [](Fixture& f) { f.segments["segments"][0]["content"][0]["z"] = 30; },
       "segments.json: segments[0].content[0].z: reaches outside the segment"},
      {"coins past the end", [](Fixture& f) { f.segments["segments"][0]["content"][1]["z"] = 20; },
       "segments.json: segments[0].content[1].z: reaches outside the segment"},
      {"twice", [](Fixture& f) { f.segments["segments"][1]["code"] = "A"; },
       "segments.json: segments[1].code: \"A\" is used twice"},
      {"alternative", [](Fixture& f) { f.segments["segments"][0]["alternatives"] = {"Q"}; },
       "segments.json: segments[0].alternatives[0]: no segment has the code \"Q\""},
      {"missing tuning", [](Fixture& f) { f.track.erase("numEditSpeed"); },
       "track.json: numEditSpeed: is missing"},
      {"bonus first", [](Fixture& f) { std::swap(f.scenes["scenes"][0], f.scenes["scenes"][2]); },
       "scenes.json: scenes[0].kind: the first scene must be normal"},
      {"obstacle for a pickup",
       [](Fixture& f) {
         f.segments["segments"][0]["content"][0] = {
             {"pickup", "magnet"},
             {"lane", 0},
             {"z", 0},
             {"percentShow", 50},
             {"substitute", {{{"obstacle", "low"}, {"lane", 0}, {"z", 0}}}}};
       },
       "segments.json: segments[0].content[0].substitute[0]: a pickup's substitute is pickups or coins"},
  };
  // A fresh Fixture and folder for each case keep one case's fault out of the next.
  for (const Case& c : cases) {
    TempDir dir;
    Fixture fixture;
    c.spoil(fixture);
    const std::string errors = Joined(fixture.Load(dir));
    // Searches for a part of the text, since one change can cause more than one error: renaming
    // segment B to A also leaves the scenes with codes B that no segment has.
    EXPECT_NE(errors.find(c.expected), std::string::npos) << c.what << ":\n" << errors;
  }
  TempDir empty;
  std::vector<std::string> errors;
  EXPECT_FALSE(LevelData::Load(empty.path, errors));
  EXPECT_NE(Joined(errors).find("track.json: (file): cannot be read"), std::string::npos);
}

// Values that once made the game eat memory, run the world backwards or reach
// an undefined conversion are refused at load, before anything is built.
TEST(LevelData, HugeInfiniteAndNegativeValuesAreRefusedWithTheFileAndTheField) {
  struct Case {
    const char* what;
    std::function<void(Fixture&)> spoil;
    const char* expected;
  };
  // Returns a change that adds the given number of coin lines, holding the number by value because
  // it outlives this call. Each line has 100 coins, the most one entry may have, so the sum is
  // what goes too far: 3 × 100 = 300 against 200.
  auto coinLines = [](int lines) {
    return [lines](Fixture& f) {
      // Segment B has no content yet: the index creates a null value, and the first push_back
      // turns it into an array.
      json& content = f.segments["segments"][1]["content"];
      for (int i = 0; i < lines; ++i)
        content.push_back({{"coins", 100}, {"lane", 0}, {"z", -24}, {"spacing", 0.5}});
    };
  };
  // The messages write large numbers in a short form, so 2000000 appears as 2e6.
  const Case cases[] = {
      {"collider size", [](Fixture& f) { f.obstacles["kinds"]["low"]["colliders"][0]["size"][0] = 3e9; },
       "obstacles.json: kinds.low.colliders[0].size[0]: 3e9 is above 400"},
      {"segment length", [](Fixture& f) { f.segments["segments"][0]["length"] = 1e7; },
       "segments.json: segments[0].length: 1e7 is above 400"},
      {"two million coins", [](Fixture& f) { f.segments["segments"][0]["content"][1]["coins"] = 2000000; },
       "segments.json: segments[0].content[1].coins: 2e6 is above 100"},
      {"coins past any integer", [](Fixture& f) { f.segments["segments"][0]["content"][1]["coins"] = 1e308; },
       "segments.json: segments[0].content[1].coins: 1e308 is above 100"},
      {"speed past any score", [](Fixture& f) { f.track["numEditSpeed"] = 1e308; },
       "track.json: numEditSpeed: 1e308 is above 100"},
      {"world backwards", [](Fixture& f) { f.track["stepSpeedMove"] = -0.01; },
       "track.json: stepSpeedMove: -0.01 is below 0"},
      {"fractional count", [](Fixture& f) { f.track["maxShowTerrainFront"] = 4.5; },
       "track.json: maxShowTerrainFront: 4.5 is not a whole number"},
      {"coins in one segment", coinLines(3),
       "segments.json: segments[1].content: places 300 coins; at most 200"},
      {"too many segments",
       [](Fixture& f) {
         // With A and B already there, 512 more make 514.
         for (int i = 0; i < 512; ++i)
           f.segments["segments"].push_back(
               {{"code", "S" + std::to_string(i)}, {"theme", "downtown"}, {"length", 48}});
       },
       "segments.json: segments: has 514 entries; at most 512 allowed"},
      {"pool too large",
       [](Fixture& f) {
         // The Fixture's three scenes have 18 positions; three more of 128 add 384, which makes
         // 402.
         for (int i = 0; i < 3; ++i)
           f.scenes["scenes"].push_back(
               {{"name", "long"}, {"kind", "normal"}, {"codes", std::vector<std::string>(128, "A")}});
       },
       "scenes.json: scenes: the scenes have 402 positions together; at most 256 allowed"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    Fixture fixture;
    c.spoil(fixture);
    const std::string errors = Joined(fixture.Load(dir));
    EXPECT_NE(errors.find(c.expected), std::string::npos) << c.what << ":\n" << errors;
  }
  // an infinite number is not JSON; the file is refused whole
  TempDir dir;
  // The valid set is written first and only track.json is then replaced, so the parse error must
  // come from that file. 1e999 is beyond the range of a double.
  Fixture().Load(dir);
  std::ofstream(dir.path / "track.json") << R"({"numEditSpeed": 1e999})";
  std::vector<std::string> errors;
  EXPECT_FALSE(LevelData::Load(dir.path, errors));
  EXPECT_NE(Joined(errors).find("track.json: (file): is not valid JSON: number overflow"), std::string::npos)
      << Joined(errors);
}
