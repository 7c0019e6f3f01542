/*
 * Checks how character data is read from JSON, how faults in it are reported, and how an entry
 * becomes a hero prefab. Most loader tests start from one minimal valid document, change it, write
 * it to a temporary directory and load it, so an error can be traced to the change just made. The
 * last test instantiates a prefab in the engine and compares its components with the entry it was
 * built from.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "platform/Paths.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "support/TempDir.hpp"
#include "unit/runner/RunnerFixture.hpp"

using nlohmann::json;

namespace {

// Puts one error on each line, so a test can search all of them at once and print them when it
// fails.
std::string Joined(const std::vector<std::string>& errors) {
  std::string all;
  for (const auto& e : errors) all += e + "\n";
  return all;
}

// The base document for the tests that edit JSON, so it must stay valid: a fault here would show
// up in all of them. The additional braces around the character make an array with one object in
// it. A run clip is a single length, while aniDownNormal is a list even with one entry.
json Smallest() {
  return {{"gravity", 40},
          {"characters",
           {{{"code", "001"},
             {"tuning", {{"moveLeftRight", 5}, {"speedMoveLeftRight", 15}}},
             {"body", {{"shape", "capsule"}, {"radius", 0.8}, {"height", 3.2}}},
             {"clips", {{"aniRunNormal", 0.8}, {"aniDownNormal", {2.1}}}}}}}};
}

// Returns only the errors, and checks on each call that data comes back exactly when there are
// none. The caller owns the directory, so the file lasts as long as the caller's TempDir.
std::vector<std::string> Load(const TempDir& dir, const json& doc) {
  const auto file = dir.path / "characters.json";
  // The temporary stream closes at the end of this statement, so the text is fully written before
  // the loader opens the file.
  std::ofstream(file) << doc.dump(2);
  std::vector<std::string> errors;
  const auto data = CharacterData::Load(file, errors);
  EXPECT_EQ(data.has_value(), errors.empty());
  return errors;
}

}  // namespace

TEST(CharacterData, ShippedDataLoadsAndHasTheFirstCharacter) {
  std::vector<std::string> errors;
  const auto data = CharacterData::Load(platform::DataRoot() / "characters" / "characters.json", errors);
  ASSERT_TRUE(data) << Joined(errors);
  const CharacterEntry* hero = data->Find("001");
  ASSERT_NE(hero, nullptr);
  // The sideways speed is a product, so changing either factor alone moves the lane change time.
  // For a lane step of 5, a speed of 25 takes 5 / 25 = 0.2 s and 33.4 takes about 0.15 s.
  const float lateral = hero->tuning.numSpeedAct * hero->tuning.speedMoveLeftRight;
  EXPECT_GE(lateral, 25);
  EXPECT_LE(lateral, 33.4f) << "a lane change of 0.15-0.2 s";
}

TEST(CharacterData, SmallestDataLoads) {
  TempDir dir;
  EXPECT_TRUE(Load(dir, Smallest()).empty());
}

TEST(CharacterData, FaultsNameTheFileAndTheField) {
  struct Case {
    const char* name;
    std::function<void(json&)> spoil;
    const char* error;
  };
  // Each case makes one edit and gives a part of the message it must cause, with the path to the
  // field and, for a range, the value and the limit it passed. Some edits are wrong only in
  // relation to other values: a height of 1 is less than the 1.6 diameter of a capsule with radius
  // 0.8, and base "002" names a code that no earlier entry has.
  const Case cases[] = {
      {"no gravity", [](json& d) { d.erase("gravity"); }, "characters.json: gravity: is missing"},
      {"gravity 0", [](json& d) { d["gravity"] = 0; }, "gravity: 0 is below 1"},
      {"no characters", [](json& d) { d["characters"] = json::array(); },
       "characters: has 0 entries; at least 1 needed"},
      {"bad code", [](json& d) { d["characters"][0]["code"] = "1"; },
       "characters[0].code: must be three digits"},
      {"twice", [](json& d) { d["characters"].push_back(d["characters"][0]); },
       "characters[1].code: \"001\" is used twice"},
      {"unknown tuning", [](json& d) { d["characters"][0]["tuning"]["jumpHigh"] = 3; },
       "characters[0].tuning.jumpHigh: is not a tuning value"},
      {"slow lanes", [](json& d) { d["characters"][0]["tuning"]["speedMoveLeftRight"] = -1; },
       "characters[0].tuning.speedMoveLeftRight: -1 is below 0.1"},
      {"text for a number", [](json& d) { d["characters"][0]["tuning"]["numSpeedAct"] = "2"; },
       "characters[0].tuning.numSpeedAct: must be a number"},
      {"edge swipe out of the world", [](json& d) { d["characters"][0]["tuning"]["moveLeftRight"] = 5.5; },
       "characters[0].tuning.moveLeftRight: 5.5 is above 5"},
      {"negative hold", [](json& d) { d["characters"][0]["tuning"]["timeFallNormal"] = -0.1; },
       "characters[0].tuning.timeFallNormal: -0.1 is below 0"},
      {"flat capsule", [](json& d) { d["characters"][0]["body"]["height"] = 1; },
       "characters[0].body.height: a capsule must be at least as tall"},
      {"shape", [](json& d) { d["characters"][0]["body"]["shape"] = "cone"; },
       "characters[0].body.shape: unknown value \"cone\" (capsule, box)"},
      {"unknown clip", [](json& d) { d["characters"][0]["clips"]["aniDance"] = 1; },
       "characters[0].clips.aniDance: is not a clip of the hero"},
      {"clip list as one", [](json& d) { d["characters"][0]["clips"]["aniDownNormal"] = 2.1; },
       "characters[0].clips.aniDownNormal: must be a list"},
      {"huge gravity", [](json& d) { d["gravity"] = 1e30; }, "characters.json: gravity: 1e30 is above 200"},
      {"huge body", [](json& d) { d["characters"][0]["body"]["radius"] = 3e9; },
       "characters[0].body.radius: 3e9 is above 5"},
      {"clip of no length", [](json& d) { d["characters"][0]["clips"]["aniRunNormal"] = 0; },
       "characters[0].clips.aniRunNormal: 0 is below 0.01"},
      {"base not earlier", [](json& d) { d["characters"][0]["base"] = "002"; },
       "characters[0].base: no earlier character has the code \"002\""},
      {"body code", [](json& d) { d["characters"][0]["codeBody"] = "n-1"; },
       "characters[0].codeBody: must be capital letters and digits"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    // A fresh document for each case, so that one edit cannot carry over into the next.
    json doc = Smallest();
    c.spoil(doc);
    const auto errors = Load(dir, doc);
    ASSERT_FALSE(errors.empty()) << c.name;
    // Looks for the text anywhere in the joined errors, so a case still passes if its edit causes
    // further messages.
    EXPECT_NE(Joined(errors).find(c.error), std::string::npos) << c.name << ":\n" << Joined(errors);
  }
}

TEST(CharacterData, ACharacterOnABaseTakesItsValuesAndChangesOnlyItsOwn) {
  TempDir dir;
  json doc = Smallest();
  doc["characters"][0]["codeBody"] = "N01";
  // Gives only what differs from 001. The body is left out altogether and the tuning names one
  // value, so the checks below can tell inherited values from replaced ones.
  doc["characters"].push_back({{"code", "002"},
                               {"name", "Second"},
                               {"base", "001"},
                               {"codeBody", "N02"},
                               {"tuning", {{"speedMoveLeftRight", 12}}},
                               {"clips", {{"aniDownNormal", {1.5, 1.8}}}}});
  // Written and loaded here because the Load helper returns only the errors, and this test needs
  // the entries.
  const auto file = dir.path / "characters.json";
  std::ofstream(file) << doc.dump(2);
  std::vector<std::string> errors;
  const auto data = CharacterData::Load(file, errors);
  ASSERT_TRUE(data) << Joined(errors);
  // These references point into data, which must outlive them.
  const CharacterEntry& first = *data->Find("001");
  const CharacterEntry& second = *data->Find("002");
  EXPECT_EQ(second.name, "Second");
  EXPECT_EQ(second.codeBody, "N02");
  EXPECT_EQ(first.codeBody, "N01");
  EXPECT_FLOAT_EQ(second.tuning.speedMoveLeftRight, 12);
  EXPECT_FLOAT_EQ(second.tuning.moveLeftRight, first.tuning.moveLeftRight) << "from the base";
  EXPECT_EQ(second.clips.at("aniRunNormal"), first.clips.at("aniRunNormal"));
  // Clips are merged by name, but a list is replaced as a whole: the base's 2.1 is gone, not kept
  // in front of 1.5 and 1.8.
  EXPECT_EQ(second.clips.at("aniDownNormal"), (std::vector<float>{1.5f, 1.8f}));
  EXPECT_FLOAT_EQ(second.body.radius, first.body.radius);
}

TEST(CharacterData, TheEdgeSwipeMayReachTheBoundButNotPassIt) {
  TempDir dir;
  json doc = Smallest();
  doc["characters"][0]["tuning"]["moveLeftRight"] = 5;
  EXPECT_TRUE(Load(dir, doc).empty()) << "lane ±2 at x = ±10 is still inside";
  // Lane 2 would lie at 2 x 5.01 = 10.02, just past the bound of 10.
  doc["characters"][0]["tuning"]["moveLeftRight"] = 5.01;
  EXPECT_FALSE(Load(dir, doc).empty());
}

TEST_F(RunnerTest, CharacterPrefabCarriesItsBodyProbeAndTuning) {
  const CharacterEntry& entry = *data->Find("001");
  platform::GameObject* root = engine->Instantiate(CharacterBuilder::Prefab(entry));
  auto* body = root->GetComponent<platform::Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->freezeRotation());
  // Constraints are bit flags, so this tests the depth bit alone and allows others to be set.
  EXPECT_TRUE(body->constraints & platform::RigidbodyConstraints::freezePositionZ)
      << "the hero stays at depth 0";
  auto* hero = root->GetComponent<HeroController>();
  ASSERT_NE(hero, nullptr);
  ASSERT_TRUE(hero->myCollider);
  EXPECT_EQ(hero->myCollider->name, "myCollider");
  // The collider sits on an object of its own, so its layer is checked apart from the root's.
  EXPECT_EQ(hero->myCollider->layer, platform::Layers::NameToLayer("KRV-Hero"));
  EXPECT_EQ(root->layer, platform::Layers::NameToLayer("KRV-Hero"));
  EXPECT_NE(hero->myCollider->GetComponent<platform::CapsuleCollider>(), nullptr);
  ASSERT_TRUE(hero->pointCheckRay);
  EXPECT_EQ(hero->pointCheckRay->name, "pointCheckRay");
  EXPECT_FLOAT_EQ(hero->moveLeftRight, entry.tuning.moveLeftRight);
  EXPECT_FLOAT_EQ(hero->speedJumpNormal, entry.tuning.speedJumpNormal);
  ASSERT_FALSE(hero->aniDownNormal.empty());
  EXPECT_FLOAT_EQ(hero->aniDownNormal[0]->length, entry.clips.at("aniDownNormal")[0]);
  // originPointY is read from the pose when the hero starts, so a frame has to run before it can
  // be compared.
  Frames(1);
  EXPECT_FLOAT_EQ(hero->originPointY, entry.body.pointY) << "the standing pose is taken at start";
}
