// Replay files played into the real game, and sessions recorded and replayed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "scenario/Velora.hpp"

namespace {

// The temporary stream is closed before the function returns, so a game process given the path
// finds the whole text. A file of the same name is overwritten.
std::string Write(const TempDir& dir, const std::string& name, const std::string& text) {
  const std::filesystem::path path = dir.path / name;
  std::ofstream(path) << text;
  return path.string();
}

// An empty file, or one that can't be opened, gives an empty string.
std::string Read(const std::string& path) {
  std::ostringstream text;
  text << std::ifstream(path).rdbuf();
  return text.str();
}

// Lines of a recording whose event is one of `words`.
int Count(const std::string& recording, const std::set<std::string>& words) {
  std::istringstream in(recording);
  int count = 0;
  // Each pass takes a line's first two words and skips the rest: "1150 tap" gives the frame 1150
  // and the word "tap". A comment such as "# a typo follows" gives "#" as its frame and isn't
  // counted. Since >> reads across line ends, a line needs at least two words to be told apart
  // from the next.
  for (std::string frame, word; in >> frame >> word; in.ignore(1 << 20, '\n'))
    if (frame[0] != '#' && words.count(word)) ++count;
  return count;
}

// Two copies of one fresh data folder: the saved progress a recording and its replay start from.
struct TwoFolders {
  // Must stay the first member: members are initialized in the order of declaration, and both
  // paths below are built from it.
  TempDir root;
  std::string a = (root.path / "a").string(), b = (root.path / "b").string();
  TwoFolders() {
    std::filesystem::create_directory(a);
    std::filesystem::create_directory(b);
  }
};

}  // namespace

TEST(Replay, HandWrittenFilesPlayIntoTheGame) {
  struct Case {
    const char* file;
    const char* options;
    int swipes, boards;
  };
  const Case cases[] = {{"first-run.txt", "", 4, 1},
                        {"two-right-swipes.txt", "--autoplay --frames 534", 2, 0}};
  for (const Case& c : cases) {
    TwoFolders data;
    const std::string play = "--headless " + std::string(c.options) + " --replay " + ReplayFilePath(c.file);
    const VeloraResult run = RunVelora(play + " --data-dir " + data.a);
    ASSERT_EQ(run.exitCode, 0) << c.file << "\n" << run.err;
    const nlohmann::json summary = nlohmann::json::parse(run.out);
    EXPECT_EQ(summary["runs"], 1) << c.file;
    EXPECT_EQ(summary["swipes"], c.swipes) << c.file;
    EXPECT_EQ(summary["boards"], c.boards) << c.file;
    EXPECT_EQ(RunVelora(play + " --data-dir " + data.b).out, run.out)
        << c.file << ": the same file on the same progress plays the same game";
  }
}

TEST(Replay, ABadLineStopsTheGameWithTheLineNamed) {
  TempDir dir;
  const std::string file = Write(dir, "bad.txt", "0 tap\n# a typo follows\n30 jmup\n");
  const VeloraResult bad = RunVelora("--headless --replay " + file + " --data-dir " + dir.path.string());
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_TRUE(bad.out.empty());
  EXPECT_NE(bad.err.find(file + ":3: unknown event \"jmup\""), std::string::npos) << bad.err;

  // a press waits 30 s of game time for its control (120 frames at 4 a second), then gives up
  const std::string press = Write(dir, "press.txt", "0 tap\n10 press ButtonNowhere\n");
  const VeloraResult absent =
      RunVelora("--headless --fps 4 --replay " + press + " --data-dir " + dir.path.string());
  EXPECT_EQ(absent.exitCode, 2);
  EXPECT_TRUE(absent.out.empty());
  EXPECT_NE(absent.err.find(press + ":2: no control named \"ButtonNowhere\" could be pressed within 30 s"),
            std::string::npos)
      << absent.err;

  const std::string missing = (dir.path / "missing.txt").string();
  const VeloraResult none = RunVelora("--headless --replay " + missing + " --data-dir " + dir.path.string());
  EXPECT_EQ(none.exitCode, 2);
  EXPECT_NE(none.err.find(missing + ": cannot be read"), std::string::npos) << none.err;
}

struct RecordedCase {
  const char* name;
  const char* play;    // how the recorded session is played
  const char* replay;  // the play options its replay repeats
  int swipesAtLeast;
};
const RecordedCase recordedCases[] = {
    {"Autopilot", "--autopilot --frames 1500", "--autoplay", 1},
    {"Autopilot30Fps", "--autopilot --frames 900 --fps 30", "--autoplay", 0},
    {"AutopilotJittered", "--autopilot --frames 1500 --jitter 5", "--autoplay", 1},
    // a crash, Home on the result page and the tap into the next run, re-recorded while replayed
    {"ReplayedTaps", "--autoplay --frames 1700 --replay TAPS", "--autoplay", 0},
};

void PrintTo(const RecordedCase& c, std::ostream* out) { *out << c.play; }

class RecordedSession : public testing::TestWithParam<RecordedCase> {};

TEST_P(RecordedSession, ReplaysToTheSameSummary) {
  const RecordedCase& c = GetParam();
  TempDir dir;
  // (a fresh install: the first run ends with the first-play bonus and its OKAY)
  const std::string taps =
      Write(dir, "taps.txt", "1150 press BonusFirstOkay\n+1 press ButtonHome\n+100 tap\n");
  TwoFolders data;
  const std::string recording = (dir.path / "recording.txt").string();
  std::string play = c.play;
  if (const auto at = play.find("TAPS"); at != std::string::npos) play.replace(at, 4, taps);
  const VeloraResult recorded =
      RunVelora("--headless --seed 3 " + play + " --record " + recording + " --data-dir " + data.a);
  ASSERT_EQ(recorded.exitCode, 0) << c.play << "\n" << recorded.err;
  const std::string lines = Read(recording);
  EXPECT_GE(Count(lines, {"left", "right", "up", "down"}), c.swipesAtLeast) << c.play;
  EXPECT_GE(Count(lines, {"answer"}), 1) << "the local score server's answers are recorded at their frames";
  const VeloraResult replayed = RunVelora("--headless --seed 3 " + std::string(c.replay) + " --replay " +
                                          recording + " --data-dir " + data.b);
  ASSERT_EQ(replayed.exitCode, 0) << c.play << "\n" << replayed.err;
  EXPECT_EQ(replayed.out, recorded.out) << c.play;
  if (std::string(c.play).find("TAPS") != std::string::npos) {
    EXPECT_EQ(Count(lines, {"touch"}), 3) << "the press and the taps are recorded as the touches they are";
    EXPECT_EQ(nlohmann::json::parse(recorded.out)["runs"], 2) << "a crash, back to the menu, a second run";
  }
}

std::string RecordedName(const testing::TestParamInfo<RecordedCase>& info) { return info.param.name; }
INSTANTIATE_TEST_SUITE_P(Replay, RecordedSession, testing::ValuesIn(recordedCases), RecordedName);

TEST(Replay, AWindowSessionReplaysHeadlessToTheSameSummary) {
  // a real window loop (offscreen without a display), so real frame lengths
  TempDir dir;
  TwoFolders data;
  const std::string recording = (dir.path / "window.txt").string();
  const VeloraResult window =
      RunVelora("--autopilot --frames 720 --size 240x400 --record " + recording + " --data-dir " + data.a);
  // the summary is printed once the window has closed; the exit code may carry the GL
  // driver's own leak report at exit
  ASSERT_FALSE(window.out.empty()) << window.err;
  const std::string lines = Read(recording);
  EXPECT_EQ(Count(lines, {"screen"}), 1) << lines.substr(0, 400);
  // The set drops repeated values, so its size is the number of different frame lengths. A fixed
  // step would leave it with a single entry.
  std::set<std::string> lengths;
  std::istringstream in(lines);
  for (std::string frame, word, value; in >> frame >> word; in.ignore(1 << 20, '\n'))
    if (word == "dt" && in >> value) lengths.insert(value);
  EXPECT_GT(lengths.size(), 10u) << "frames as long as they really were";
  // Neither the 720 frames nor the window size is repeated here; both have to come from the
  // recording for the summaries to match.
  const VeloraResult replayed =
      RunVelora("--headless --autoplay --replay " + recording + " --data-dir " + data.b);
  ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
  EXPECT_EQ(replayed.out, window.out);
}
