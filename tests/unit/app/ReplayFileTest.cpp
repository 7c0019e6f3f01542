/*
 * Checks the text form of a recorded run in both directions. ReplayFile::Parse turns lines of a
 * frame number and an event into events, frame lengths and web answers, while Text, LengthText and
 * AnswerText write the part after the number. All tests feed Parse from strings through one
 * helper, so no file on disk is needed. Parse sorts what it read by frame, so several expected
 * lists differ from the order of the text. A refused text gives an empty result and a message with
 * the name and line.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <tuple>

#include "app/ReplayFile.hpp"

using platform::InputEvent;
using platform::SwipeDirection;
using Kind = InputEvent::Kind;

namespace {

// The name run.txt reaches the messages: Parse puts it before the line number, as in "run.txt:3:
// ", and the tests below look for that prefix.
std::optional<ReplayFile> Parse(const std::string& text, std::string& error) {
  std::istringstream in(text);
  return ReplayFile::Parse(in, "run.txt", error);
}

}  // namespace

TEST(ReplayFile, ReadsAHandWrittenFile) {
  std::string error;
  // The text mixes a comment line, an empty line, a comment behind an event, leading blanks, a tab
  // as separator and a CRLF ending. Frame 60 stands below the first frame 90, so the result shows
  // the sort, and the two events of frame 90 show that equal frames keep their order.
  const auto file = Parse(
      "# the first run\n"
      "\n"
      "0 tap\n"
      "90 left   # dodge the train\n"
      "  60\tright\r\n"
      "90 up\n"
      "120 down\n"
      "150 board\n"
      "200 headstart\n"
      "400 back\n",
      error);
  ASSERT_TRUE(file) << error;
  std::vector<std::pair<std::int64_t, std::string>> seen;
  // A tap is marked by its own flag beside the event, so it is named here and not through Text.
  for (const ReplayFile::Event& e : file->events)
    seen.emplace_back(e.frame, e.tap ? "tap" : ReplayFile::Text(e.event));
  const std::vector<std::pair<std::int64_t, std::string>> expected{
      {0, "tap"},    {60, "right"},  {90, "left"},       {90, "up"},
      {120, "down"}, {150, "board"}, {200, "headstart"}, {400, "back"}};
  EXPECT_EQ(seen, expected) << "by frame, and in file order within a frame";
  EXPECT_EQ(file->firstFrame, 0);
  EXPECT_EQ(file->lastFrame, 400);
  EXPECT_TRUE(file->frameLengths.empty());
}

TEST(ReplayFile, WhatItWritesItReadsBackExactly) {
  // Values such as 239.99998f and 1e-7f come back equal only if Text writes enough digits, since
  // the comparison below has no tolerance. Finger 1000000 is still accepted, while 2000000 is
  // among the bad lines further down.
  const std::vector<InputEvent> events{
      {.kind = Kind::touchDown, .fingerId = 0, .position = {239.99998f, 0.1f}},
      {.kind = Kind::touchMove, .fingerId = 7, .position = {-3.5f, 1e-7f}},
      {.kind = Kind::touchUp, .fingerId = 1000000, .position = {1080, 1919.5f}},
      {.kind = Kind::screen, .width = 1080, .height = 1920},
      {.kind = Kind::swipe, .direction = SwipeDirection::left},
      {.kind = Kind::swipe, .direction = SwipeDirection::right},
      {.kind = Kind::swipe, .direction = SwipeDirection::up},
      {.kind = Kind::swipe, .direction = SwipeDirection::down},
      {.kind = Kind::doubleTap},
      {.kind = Kind::headStart},
      {.kind = Kind::back}};
  const float lengths[] = {1.0f / 60, 1.0f / 30, 0.016666668f, 0.0051f, 0.47409877f, 10};
  std::string text;
  // The events take frames -3 to 7, so numbers below zero must parse too. The lengths then begin
  // again at frame 0 and share frames with events, yet have to land in their own list.
  for (std::size_t i = 0; i < events.size(); ++i)
    text += std::to_string(static_cast<int>(i) - 3) + " " + ReplayFile::Text(events[i]) + "\n";
  for (std::size_t i = 0; i < std::size(lengths); ++i)
    text += std::to_string(i) + " " + ReplayFile::LengthText(lengths[i]) + "\n";
  std::string error;
  const auto file = Parse(text, error);
  ASSERT_TRUE(file) << error;
  ASSERT_EQ(file->events.size(), events.size());
  for (std::size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(file->events[i].frame, static_cast<int>(i) - 3);
    EXPECT_EQ(file->events[i].event, events[i]) << ReplayFile::Text(events[i]);
  }
  ASSERT_EQ(file->frameLengths.size(), std::size(lengths));
  for (std::size_t i = 0; i < std::size(lengths); ++i) EXPECT_EQ(file->frameLengths[i].seconds, lengths[i]);
  EXPECT_EQ(file->firstFrame, -3);
}

TEST(ReplayFile, WebAnswersReadBackByteForByte) {
  std::string binary;
  // Holds each byte value from 0 to 255 once, so the null byte, line ends, blanks, % and # must
  // survive a format built from lines and words.
  for (int byte = 0; byte < 256; ++byte) binary += static_cast<char>(byte);
  const platform::WebAnswer answers[] = {{.status = 200, .text = "Done"},
                                         {.status = 200, .text = "Ana;120;Null\nBo;99;http://a/b.png#x\r\n"},
                                         {.status = 200, .text = binary},
                                         {.status = 200, .text = "-"},
                                         {.status = 200, .text = "%41 100% # not a comment"},
                                         {.status = 0, .error = "timed out"},
                                         {.status = 404, .error = "HTTP 404", .text = "<h1>Not found</h1>"}};
  std::string text = "# answers\n";
  // The frames fall from 10 to 4 while the request numbers rise, so after the sort request 0 is
  // the last of the seven answers and request 6 the first.
  for (std::size_t i = 0; i < std::size(answers); ++i)
    text += std::to_string(10 - static_cast<int>(i)) + " " + ReplayFile::AnswerText(i, answers[i]) + "\n";
  EXPECT_EQ(ReplayFile::AnswerText(0, answers[0]), "answer 0 200 Done") << "a plain answer reads as it is";
  // An empty text is written as - and a blank as %20, which keeps each value a single word. The
  // answer whose text really is "-" therefore needs another spelling, or it would read back as
  // empty.
  EXPECT_EQ(ReplayFile::AnswerText(5, answers[5]), "answer 5 0 - timed%20out");
  std::string error;
  const auto file = Parse(text, error);
  ASSERT_TRUE(file) << error;
  ASSERT_EQ(file->answers.size(), std::size(answers));
  EXPECT_TRUE(file->events.empty());
  for (std::size_t i = 0; i < std::size(answers); ++i) {
    const ReplayFile::Answer& read = file->answers[std::size(answers) - 1 - i];  // by frame
    EXPECT_EQ(read.request, i);
    EXPECT_EQ(read.frame, 10 - static_cast<int>(i));
    EXPECT_EQ(read.answer, answers[i]) << ReplayFile::AnswerText(i, answers[i]);
  }
  // There are no events in this text, so the last frame must take the answers into account.
  EXPECT_EQ(file->lastFrame, 10);
}

TEST(ReplayFile, ABadLineIsNamedWithWhatIsWrong) {
  struct Case {
    const char* line;
    const char* fault;
  };
  // Each row pairs a line with a part of its message. Some sit just past a limit: a frame length
  // of 11 fails while 10 passes in the round trip, and 9999999999 does not fit in 32 bits. "Done
  // timed out" fails because blanks inside a value must be written %20.
  const Case cases[] = {
      {"12 jmup", "unknown event \"jmup\""},
      {"LEFT", "\"LEFT\" is not a frame number"},
      {"1.5 left", "not a frame number"},
      {"+x left", "not a frame number"},
      {"+-5 left", "not a frame number"},
      {"+5 dt 0.1", "needs the frame's own number"},
      {"3 press", "\"press\" takes the name of the control"},
      {"3 press A B", "\"press\" takes the name of the control"},
      {"9999999999 left", "not a frame number"},
      {"12", "frame 12 has no event"},
      {"12 left now", "\"left\" takes nothing after it"},
      {"12 tap 3", "\"tap\" takes nothing after it"},
      {"12 Left", "unknown event \"Left\""},
      {"3 dt", "\"dt\" takes the frame's length"},
      {"3 dt 0", "frame length \"0\""},
      {"3 dt -0.01", "frame length"},
      {"3 dt nan", "frame length"},
      {"3 dt inf", "frame length"},
      {"3 dt 11", "frame length"},
      {"3 dt 1e999", "frame length"},
      {"3 screen 480", "a width and a height"},
      {"3 screen 0 800", "screen size \"0 800\""},
      {"3 screen 480 99999", "screen size"},
      {"3 touch 0 10", "a finger number and a position"},
      {"3 touch -1 10 10", "finger \"-1\""},
      {"3 move 2000000 10 10", "finger"},
      {"3 lift 0 nan 10", "position \"nan 10\""},
      {"3 lift 0 10 1e9", "position"},
      {"3 answer 0 200", "\"answer\" takes a request number"},
      {"3 answer 0 200 Done timed out", "\"answer\" takes a request number"},
      {"3 answer -1 200 Done", "not a request number"},
      {"3 answer 0 1000 Done", "a status 0 to 999"},
      {"3 answer 0 200 Done%4", "% not followed by two hexadecimal digits"},
      {"3 answer 0 200 %G0", "% not followed"},
      {"3 answer 0 0 - %", "% not followed"},
      {"3 answer 0 0 - -", "error is empty"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(Parse(std::string("0 tap\n# fine so far\n") + c.line + "\n1000 left\n", error)) << c.line;
    // rfind with position 0 can match only at the start, which makes this a test of the prefix.
    EXPECT_EQ(error.rfind("run.txt:3: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.fault), std::string::npos) << c.line << " → " << error;
  }
}

// A line written +N stays right after the line it counts from when the file's
// frames are put in order.
TEST(ReplayFile, ALineCountedFromTheOneAboveMovesWithIt) {
  std::string error;
  const auto file = Parse(
      "100 press ButtonMissions\n"
      "+30 press MissionsApply\n"
      "+0 left\n"
      "50 right\n"
      "+5 up\n",
      error);
  ASSERT_TRUE(file) << error;
  // A relative event keeps its offset as its frame: +30 after 100 is stored as 30 with the flag
  // set, not as 130. The line number shows which line each event came from after the sort.
  std::vector<std::tuple<std::int64_t, bool, std::string, int>> seen;
  for (const ReplayFile::Event& e : file->events)
    seen.emplace_back(e.frame, e.relative, e.press.empty() ? ReplayFile::Text(e.event) : "press " + e.press,
                      e.line);
  const std::vector<std::tuple<std::int64_t, bool, std::string, int>> expected{
      {50, false, "right", 4},
      {5, true, "up", 5},
      {100, false, "press ButtonMissions", 1},
      {30, true, "press MissionsApply", 2},
      {0, true, "left", 3}};
  EXPECT_EQ(seen, expected);
  // The last frame is 100 and not 130, because offsets do not count towards it.
  EXPECT_EQ(file->lastFrame, 100);
  // A comment line gives nothing to count from, so a +N line needs an earlier event.
  EXPECT_FALSE(Parse("# nothing to count from\n+5 left\n", error));
  EXPECT_NE(error.find("run.txt:2: +5 counts from the event of the line above"), std::string::npos) << error;
}
