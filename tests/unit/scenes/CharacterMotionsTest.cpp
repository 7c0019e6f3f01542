/*
 * Checks that clip fields of the hero, the chaser and the pose models find their motion in the
 * shipped data, and that bad entries are reported and dropped. A motion is defined by name and
 * then referred to by the fields, so a fault in a motion also reaches the fields that use it.
 */
#include <gtest/gtest.h>

#include "platform/DataFile.hpp"
#include "platform/Paths.hpp"
#include "scenes/CharacterMotions.hpp"

TEST(CharacterMotions, EveryClipOfTheHeroTheChaserAndThePoseModelsHasAMotion) {
  std::vector<std::string> errors;
  const auto file = platform::DataFile::Open(platform::DataRoot() / "characters" / "motions.json", errors);
  ASSERT_TRUE(file) << errors.front();
  const CharacterMotions motions = CharacterMotions::Read(*file);
  for (const std::string& error : errors) ADD_FAILURE() << error;
  // The expected names come from the hero's own field list, so a clip added there without a motion
  // in the data fails here.
  for (const auto& [field, list] : HeroClipFields()) EXPECT_EQ(motions.hero.count(field), 1u) << field;
  for (const char* field : {"aniRun", "aniJump", "aniFall", "aniStan", "aniAttack", "aniIdleStart"})
    EXPECT_EQ(motions.chaser.count(field), 1u) << field;
  for (const char* field : {"modelIdelStun", "modelIdelWin", "modelIdelLose"})
    EXPECT_EQ(motions.poses.count(field), 1u) << field;
}

TEST(CharacterMotions, FaultsAreNamedAndLeaveTheFaultyPartOut) {
  std::vector<std::string> errors;
  // "wave" is the one sound motion. The keys of "late" run back from 0.5 to 0.2, and "wide" holds
  // a value out of range.
  const auto file = platform::DataFile::Parse(R"({
    "motions": {"wave": {"Arm": [[0, 0, 0, 0], [1, 0, 0, 90]]},
                "late": {"Arm": [[0.5, 0, 0, 0], [0.2, 0, 0, 0]]},
                "wide": {"Arm": [[0, 0, 0, 5000]]}},
    "hero": {"aniIdleMenu": "wave", "aniActionMenu": "late", "aniFly": "wave"},
    "chaser": {"aniRun": {"motion": "wave", "length": 0}},
    "poses": {"modelIdelWin": {"motion": "wave", "length": 1}, "modelIdelDance": {"motion": "wave", "length": 1}}})",
                                              "motions.json", errors);
  ASSERT_TRUE(file);
  const CharacterMotions motions = CharacterMotions::Read(*file);
  // Of three hero entries only aniIdleMenu is left: aniActionMenu refers to the dropped "late",
  // and aniFly is no hero clip although its motion is good.
  EXPECT_EQ(motions.hero.size(), 1u);
  EXPECT_EQ(motions.hero.count("aniIdleMenu"), 1u);
  EXPECT_TRUE(motions.chaser.empty());
  EXPECT_EQ(motions.poses.size(), 1u);
  EXPECT_EQ(motions.poses.count("modelIdelWin"), 1u);
  // Compared index by index, so the order matters: motions first, then hero, chaser and poses.
  // "late" causes two messages, at its key and at the field using it.
  const std::vector<std::string> expected = {
      "motions.json: motions.late.Arm[1]: keys must be in time order",
      "motions.json: motions.wide.Arm[0][3]: ",
      "motions.json: hero.aniActionMenu: no motion \"late\"",
      "motions.json: hero.aniFly: is not a clip of the hero",
      "motions.json: chaser.aniRun.length: ",
      "motions.json: poses.modelIdelDance: is not a pose model of the runners",
  };
  ASSERT_EQ(errors.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(errors[i].rfind(expected[i], 0), 0u) << errors[i];
}
