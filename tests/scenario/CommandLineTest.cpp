// Runs the game binary as a player or operator would and reads what it prints.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/SaveLoadData.hpp"
#include "platform/FolderLock.hpp"
#include "platform/Store.hpp"
#include "scenario/Velora.hpp"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string.
std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Parsing runs with exceptions off, so output that is no JSON comes back as a discarded value for
// the caller to check. The exit code is checked with EXPECT because ASSERT cannot be used in a
// function that returns a value.
nlohmann::json DumpSave(const TempDir& dir, const std::string& device = "device-one") {
  VeloraResult r = RunVelora("--dump-save --data-dir " + dir.path.string() + " --device-id " + device);
  EXPECT_EQ(r.exitCode, 0);
  return nlohmann::json::parse(r.out, nullptr, false);
}

}  // namespace

TEST(CommandLine, HelpAndUsageErrors) {
  const VeloraResult help = RunVelora("--help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("--headless"), std::string::npos);
  // Several of these sit just past a limit: 4294967296 is 2^32, one more than 32 bits hold, and
  // the frame count is beyond 64 bits. Others are wrong only by their company: --jitter 3 lacks
  // --headless, with which SameSeed runs --jitter 5.
  for (const char* bad : {"--no-such-option", "--frames abc", "--frames", "--seed -x", "stray", "--fps 0",
                          "--fps 1001", "--jitter 3", "--jitter x --headless", "--replay f --autopilot",
                          "--headless --frames 99999999999999999999", "--headless --seed 4294967296",
                          "--headless --data-dir ''", "--headless --screenshot shot.png",
                          "--headless --score-server 'http://[::1'", "--headless --score-server ftp://host"})
    EXPECT_EQ(RunVelora(bad).exitCode, 2) << bad;
}

TEST(CommandLine, InputThatIsNoFileOfOursIsRefusedWithExitCode2) {
  TempDir dir;
  const std::string folder = " --data-dir " + dir.path.string();
  // a FIFO in place of the store would hang the open; a foreign database gets no table of ours
  const std::string store = (dir.path / "settings.sqlite").string();
  ASSERT_EQ(mkfifo(store.c_str(), 0644), 0);
  for (const char* launch : {"--dump-save", "--headless --frames 5"}) {
    const VeloraResult r = RunVelora(launch + folder);
    EXPECT_EQ(r.exitCode, 2) << launch;
    EXPECT_NE(r.err.find("is a FIFO"), std::string::npos) << r.err;
  }
  // The refused launches must leave the FIFO in place, neither deleted nor replaced by a new
  // store.
  EXPECT_EQ(fs::status(store).type(), fs::file_type::fifo);
  fs::remove(store);
  // a replay that never ends is cut at its cap; a recording the disk refuses is said
  const std::string zero = (dir.path / "zero.txt").string();
  // /dev/zero reports a size of 0 but yields bytes without end, so a look at the file size cannot
  // catch it; the cap has to count what is read.
  fs::create_symlink("/dev/zero", zero);
  VeloraResult r = RunVelora("--headless --replay " + zero + folder);
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("is larger than 256 MiB"), std::string::npos) << r.err;
  // /dev/full opens without complaint and fails on writing, so the refusal can only come from an
  // attempted write.
  r = RunVelora("--headless --frames 5 --record /dev/full" + folder);
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("/dev/full cannot be written: No space left on device"), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "") << "refused before the session";
}

TEST(CommandLine, FreshInstallDumpsDefaults) {
  TempDir dir;
  const nlohmann::json save = DumpSave(dir);
  // Stops here if the dump was no JSON object, since looking up a key in any other const value
  // throws.
  ASSERT_TRUE(save.is_object());
  EXPECT_EQ(save["totalCoin"], 0);
  EXPECT_EQ(save["totalKey"], 0);
  EXPECT_EQ(save["totalSkis"], 5);
  EXPECT_EQ(save["totalHeadStart"], 3);
  EXPECT_EQ(save["totalScoreBooster"], 0);
  EXPECT_EQ(save["totalScore"], 100);
  EXPECT_EQ(save["codeHeroUse"], "001");
  EXPECT_EQ(save["listHeroUnlock"], nlohmann::json::array({"001"}));
  EXPECT_EQ(save["listSkisUnlock"], nlohmann::json::array({"001"}));
  EXPECT_EQ(save["levelUpgradeMagnet"], 0);
  EXPECT_EQ(save["volumeBackground"], 1);
  EXPECT_EQ(save["volumeAction"], 1);
  EXPECT_EQ(save["valueSensitivity"], 60);
  EXPECT_EQ(save["gameGuide"], "YES");
  EXPECT_EQ(save["coinMaxInvite"], 5000);
  EXPECT_EQ(save["newMissions"], true);
  EXPECT_EQ(save["newChallenge"], true);
  EXPECT_EQ(save["totalUseGame"], 1) << "as the next launch would count it";
  EXPECT_EQ(DumpSave(dir), save) << "the dump counts no launch";
  EXPECT_TRUE(fs::is_empty(dir.path)) << "and makes no file";
}

TEST(CommandLine, DumpSaveReadsWithoutWriting) {
  TempDir dir;
  ASSERT_EQ(RunVelora("--headless --frames 30 --data-dir " + dir.path.string()).exitCode, 0);
  const auto file = dir.path / "settings.sqlite";
  const std::string before = ReadBytes(file);
  const nlohmann::json first = DumpSave(dir, "device-one");
  EXPECT_EQ(DumpSave(dir, "device-one"), first);
  // One launch was played, and the dump shows the count the next one would reach: 1 + 1.
  EXPECT_EQ(first["totalUseGame"], 2);
  EXPECT_EQ(ReadBytes(file), before);
  // SQLite's write-ahead log holds changes outside the main file, where the byte comparison above
  // would miss them.
  EXPECT_FALSE(fs::exists(dir.path / "settings.sqlite-wal"));
}

TEST(CommandLine, ASecondGameOnTheSameFolderIsRefused) {
  TempDir dir;
  {
    // This process holds the lock while the child processes below try the folder. The block's end
    // releases it, which the last launch of the test depends on.
    const platform::FolderLock running(dir.path);  // a game playing on the folder
    ASSERT_EQ(running.state(), platform::FolderLock::State::owned);
    EXPECT_EQ(RunVelora("--headless --frames 30 --data-dir " + dir.path.string()).exitCode, 3);
    // The refusal has to come before the store is opened, or a file would be left here.
    EXPECT_FALSE(fs::exists(dir.path / "settings.sqlite"));
    EXPECT_EQ(DumpSave(dir)["totalUseGame"], 1) << "a dump reads beside a running game";
  }
  // The same launch is let in once the lock is gone.
  EXPECT_EQ(RunVelora("--headless --frames 30 --data-dir " + dir.path.string()).exitCode, 0);
}

// Without a display the game says so in one line, with how to play instead,
// and leaves before it starts anything: no launch counted, no invisible game.
TEST(CommandLine, WithoutADisplayAWindowIsRefusedInOneLine) {
  // The child inherits this process's environment, so the variables have to go from here. The
  // destructor puts them back however the test ends, and a variable that was not set before stays
  // unset.
  struct Unset {  // the variables that name a display, unset for the child and restored
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
    Unset() {
      for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = std::getenv(name);
        // The value is copied before unsetenv, after which the pointer from getenv may no longer
        // be valid.
        saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        unsetenv(name);
      }
    }
    ~Unset() {
      for (const auto& [name, value] : saved)
        if (value) setenv(name.c_str(), value->c_str(), 1);
    }
  };
  TempDir dir;
  const Unset noDisplay;
  const VeloraResult r = RunVelora("--data-dir " + dir.path.string());
  EXPECT_EQ(r.exitCode, 4);
  EXPECT_EQ(r.out, "");
  EXPECT_TRUE(r.err.starts_with("velora: no display")) << r.err;
  // The search starts at 1 to pass over the prefix found at 0; another "velora:" further on would
  // mean a second message.
  EXPECT_EQ(r.err.find("velora:", 1), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
  // Neither a store nor a lock file may be left by a launch that was refused.
  EXPECT_TRUE(fs::is_empty(dir.path));
  // a run without a window needs no display
  EXPECT_EQ(RunVelora("--headless --frames 5 --data-dir " + dir.path.string()).exitCode, 0);
}

TEST(CommandLine, LaunchesAtOnceOnAFreshFolderLoseNothing) {
  TempDir dir;
  constexpr int launches = 4;
  std::vector<FILE*> running;
  const std::string command = std::string(VELORA_BINARY) + " --headless --frames 120 --data-dir " +
                              dir.path.string() + " 2>/dev/null";
  // All are started before any is waited for, so that their sessions can overlap.
  for (int i = 0; i < launches; ++i) running.push_back(popen(command.c_str(), "r"));
  int played = 0;
  for (FILE* pipe : running) {
    ASSERT_NE(pipe, nullptr);
    std::array<char, 4096> buffer{};
    // Reads to the end of the output and drops it. Closing the pipe earlier could kill a game that
    // is still writing, and its exit code would be lost.
    while (fread(buffer.data(), 1, buffer.size(), pipe) > 0) {
    }
    const int status = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status));
    const int code = WEXITSTATUS(status);
    // 0 is a launch that played, 3 one that found the folder taken; which of them win is up to
    // timing.
    EXPECT_TRUE(code == 0 || code == 3) << code;
    played += code == 0;
  }
  EXPECT_GE(played, 1);
  // With two played and two refused the dump must show 3: the two counted launches and the one it
  // adds for the next.
  EXPECT_EQ(DumpSave(dir)["totalUseGame"], played + 1) << "every launch that played was counted";
  // A store set aside as corrupt would mean that the launches had damaged or misread each other's
  // file.
  for (const auto& entry : fs::directory_iterator(dir.path))
    EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << entry.path();
}

TEST(CommandLine, HandEditedOrCopiedStoreFallsBackToDefaults) {
  TempDir dir;
  ASSERT_TRUE(SaveLoadData::Open(dir.path));
  // The key has to match the one the game uses for device-one, or the child would take the values
  // written here for foreign ones and fall back to defaults.
  SaveLoadData::khoaBiMat = "devic";  // the first five characters of "device-one"
  SaveLoadData::SaveData("SaveCoin", "250", true);
  SaveLoadData::SaveData("SaveKey", "12", true);
  SaveLoadData::Close();
  EXPECT_EQ(DumpSave(dir)["totalCoin"], 250);
  // a store copied to another device reads as a fresh install there
  EXPECT_EQ(DumpSave(dir, "other-device")["totalCoin"], 0);
  {
    auto store = platform::Store::Open(dir.path / "settings.sqlite");
    // Writing through Store goes around SaveLoadData, so the twin still belongs to 250 and no
    // longer fits the value.
    store->SetString("SaveCoin", "99999");  // edited by hand, twin unchanged
    store->Flush();
  }
  const nlohmann::json save = DumpSave(dir);
  // Only the edited entry falls back to its default; the key count, whose twin still fits,
  // survives.
  EXPECT_EQ(save["totalCoin"], 0);
  EXPECT_EQ(save["totalKey"], 12);
  // a launch under another device identifier keeps that progress aside and starts afresh
  const VeloraResult r =
      RunVelora("--headless --frames 5 --device-id other-device --data-dir " + dir.path.string());
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.err.find("another device identifier"), std::string::npos) << r.err;
  // Opened read-only, so the check does not change the store that was kept aside.
  EXPECT_EQ(platform::Store::Open(dir.path / "settings.sqlite.aside-1", platform::Store::Access::readOnly)
                ->GetString("SaveKey"),
            "12");
  EXPECT_EQ(DumpSave(dir, "other-device")["totalUseGame"], 2) << "the new store counted its first launch";
}

TEST(CommandLine, CorruptStoreIsMovedAsideAndStartsFromDefaults) {
  TempDir dir;
  {
    FILE* f = std::fopen((dir.path / "settings.sqlite").c_str(), "wb");
    // This makes 2900 bytes without SQLite's header. An empty file would not do, as SQLite takes
    // that for a new database.
    for (int i = 0; i < 100; ++i) std::fputs("this is not a settings store\n", f);
    std::fclose(f);
  }
  // a dump leaves it where it is
  EXPECT_EQ(DumpSave(dir)["totalSkis"], 5);
  EXPECT_FALSE(fs::exists(dir.path / "settings.sqlite.corrupt-1"));
  ASSERT_EQ(RunVelora("--headless --frames 30 --data-dir " + dir.path.string()).exitCode, 0);
  EXPECT_TRUE(fs::exists(dir.path / "settings.sqlite.corrupt-1"));
  const nlohmann::json save = DumpSave(dir);
  EXPECT_EQ(save["totalSkis"], 5);
  // The launch was counted in the fresh store, so the dump gives 1 + 1.
  EXPECT_EQ(save["totalUseGame"], 2);
}

// Two runs with the same seed and input, each with its own local score server (or none), print
// the same summary to the byte however fast or late the server answers.
class SameSeed : public testing::TestWithParam<const char*> {};

TEST_P(SameSeed, GivesSameHeadlessSummary) {
  const std::string play = std::string("--headless --frames 300 --seed 7 ") + GetParam();
  // Each run gets a fresh folder; in a shared one the second would start from the progress and
  // launch count the first had saved.
  TempDir a, b;
  const VeloraResult first = RunVelora(play + " --data-dir " + a.path.string());
  const VeloraResult second = RunVelora(play + " --data-dir " + b.path.string());
  ASSERT_EQ(first.exitCode, 0) << first.err;
  // Only standard output is compared; messages on standard error may differ.
  EXPECT_EQ(first.out, second.out);
  const nlohmann::json summary = nlohmann::json::parse(first.out);
  EXPECT_EQ(summary["frames"], 300);
  EXPECT_EQ(summary["seed"], 7);
  EXPECT_EQ(summary["statusGame"], "menu");
  // Of the plays below, only "--score-server off" contains "off". A new play with these letters in
  // it would be taken for an offline one.
  const bool offline = std::string(GetParam()).find("off") != std::string::npos;
  EXPECT_EQ(summary["scorePosts"], offline ? 0 : 1) << "the server's answers reached the game";
  EXPECT_EQ(summary["rivals"], offline ? 0 : 1);
}

const char* const sameSeedPlays[] = {"", "--fps 30", "--jitter 5", "--score-server off"};
// Names are matched to sameSeedPlays by position, so a new play needs its name at the same index,
// or the lookup runs past the array. GoogleTest requires them to be unique and made of letters,
// digits or underscores.
std::string SameSeedName(const testing::TestParamInfo<const char*>& info) {
  const char* const names[] = {"LocalServer60Fps", "LocalServer30Fps", "LocalServerJittered", "Offline"};
  return names[info.index];
}
INSTANTIATE_TEST_SUITE_P(CommandLine, SameSeed, testing::ValuesIn(sameSeedPlays), SameSeedName);
