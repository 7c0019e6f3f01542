/*
 * Reads character looks, first from the shipped file and then from a small text with two bad
 * values. Faults collect in the list given when the file is opened or parsed, while Read() still
 * returns the looks.
 */
#include <gtest/gtest.h>

#include "platform/DataFile.hpp"
#include "platform/Paths.hpp"
#include "scenes/CharacterLook.hpp"

TEST(CharacterLook, ShippedLooksLoadWithoutFaults) {
  std::vector<std::string> errors;
  const auto file = platform::DataFile::Open(platform::DataRoot() / "characters" / "looks.json", errors);
  ASSERT_TRUE(file) << errors.front();
  const auto looks = CharacterLook::Read(*file);
  for (const std::string& error : errors) ADD_FAILURE() << error;
  EXPECT_EQ(looks.size(), 8u);  // seven runners and the chaser
  EXPECT_EQ(looks.at("001").hairStyle, "cap");
}

TEST(CharacterLook, AFaultyValueIsNamedAndKeepsItsDefault) {
  std::vector<std::string> errors;
  const auto file = platform::DataFile::Parse(
      R"({"looks": {"002": {"skin": [1.5, 0, 0], "top": [0, 0, 1], "hairStyle": "bald"}}})", "looks.json",
      errors);
  const auto looks = CharacterLook::Read(*file);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0], "looks.json: looks.002.skin[0]: 1.5 is above 1");
  // rfind() with position 0 tests for a beginning, so the list of allowed styles may grow behind
  // "spiky".
  EXPECT_EQ(errors[1].rfind("looks.json: looks.002.hairStyle: unknown value \"bald\" (short, spiky", 0), 0u);
  const CharacterLook& look = looks.at("002");
  EXPECT_EQ(look.skin, CharacterLook{}.skin);
  // Three numbers are enough for a colour; alpha becomes 1.
  EXPECT_EQ(look.top, (platform::Color{0, 0, 1, 1}));
  EXPECT_EQ(look.hairStyle, "short");
}
