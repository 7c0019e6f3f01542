/*
 * Checks that control bytes and invisible characters come out of the log as visible escapes while
 * ordinary UTF-8 text stays, and that quoted texts and log lines are cut at a limit and name their
 * full size.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Log.hpp"

using namespace std::string_literals;

TEST(Log, BytesATerminalWouldActOnOrHideAreShownEscaped) {
  const struct {
    std::string text, shown;
  } cases[] = {
      {"plain, ü and ж stay", "plain, ü and ж stay"},
      {"nul\0end"s, "nul\\x00end"},
      {"\x1b[31mred", "\\x1B[31mred"},
      {"bell\a", "bell\\x07"},
      {"del\x7f", "del\\x7F"},
      {"two\nlines\r\tand a tab", "two\\nlines\\r\\tand a tab"},
      {"\xef\xbb\xbf"
       "bom",
       "\\uFEFFbom"},
      {"c1 \xc2\x9b"
       "31m",
       "c1 \\u009B31m"},
      {"no c1: \xc2\xa0", "no c1: \xc2\xa0"},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::Printable(c.text), c.shown) << c.shown;
  EXPECT_EQ(platform::Quoted("short"), "\"short\"");
  EXPECT_EQ(platform::Quoted(std::string(100, 'x')), "\"" + std::string(40, 'x') + "\"... (100 bytes)");
}

TEST(Log, ALongLineIsCut) {
  testing::internal::CaptureStderr();
  platform::Log("line: " + std::string(1 << 20, 'x'));
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_LT(err.size(), 2200u);
  // The size counts the whole line before the cut: 6 bytes of "line: " and 2^20 = 1048576 make
  // 1048582.
  EXPECT_NE(err.find("... (1048582 bytes in all)\n"), std::string::npos) << err.substr(err.size() - 60);
}
