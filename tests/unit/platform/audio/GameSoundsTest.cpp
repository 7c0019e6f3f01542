/*
 * Loads the game's sounds into a ListResourcesGame component and checks, through a macro expanded
 * over SoundClips.inc, that list field, clip name and lookup by name agree. A second list must
 * then share the clip already made.
 */
#include <gtest/gtest.h>

#include "core/GameSounds.hpp"
#include "core/ListResourcesGame.hpp"
#include "support/EngineFixture.hpp"

class GameSoundsTest : public EngineTest {};

TEST_F(GameSoundsTest, FillsEveryClipOfTheResourceListOnceAndKeepsTheOthersByName) {
  auto* list = engine->CreateGameObject("ListResources")->AddComponent<ListResourcesGame>();
  std::vector<std::string> errors;
  ASSERT_TRUE(LoadGameSounds(*list, errors));
  EXPECT_TRUE(errors.empty());
// The member's own spelling, through #field, is the expected clip name, so renaming a field means
// renaming its sound too.
#define SOUND_CLIP(field)                               \
  ASSERT_TRUE(list->field) << #field;                   \
  EXPECT_EQ(list->field->name, #field);                 \
  EXPECT_EQ(list->field->sampleRate, 44100) << #field;  \
  EXPECT_FALSE(list->field->samples.empty()) << #field; \
  EXPECT_EQ(GameSound(#field), list->field) << #field;
#include "core/SoundClips.inc"
#undef SOUND_CLIP
  for (const char* extra : {"audioCoin", "audioHorn", "audioPowerUp"}) EXPECT_TRUE(GameSound(extra)) << extra;
  EXPECT_FALSE(GameSound("audioNothing"));

  // made once: a second list gets the very same clips
  auto* again = engine->CreateGameObject("Again")->AddComponent<ListResourcesGame>();
  ASSERT_TRUE(LoadGameSounds(*again, errors));
  EXPECT_EQ(again->audioBackgrond, list->audioBackgrond);
}
