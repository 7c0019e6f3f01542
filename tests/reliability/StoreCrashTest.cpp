// Kills a writing process at random moments and checks that every key holds
// its last or its previous committed value, with a matching twin; starts
// several writers at once on a fresh folder and checks that none loses a write.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/SaveLoadData.hpp"
#include "support/TempDir.hpp"

namespace {

// Indices wrap round these keys: index 9 writes V9 to Key2, over the V2 of index 2. The writer
// gets the same count, so both sides agree on the mapping.
constexpr int keys = 7;

std::string KeyOf(long long index) { return "Key" + std::to_string(index % keys); }
std::string ValueOf(long long index) { return "V" + std::to_string(index); }

// Runs the writer from `start`, kills it `delayMicros` after its first commit and returns the
// last index it reported as committed (start - 1 when none).
long long RunAndKill(const std::string& dir, long long start, int delayMicros) {
  int out[2];
  // Without a pipe the trial counts as one that committed nothing.
  if (pipe(out) != 0) return start - 1;
  const pid_t pid = fork();
  if (pid == 0) {
    // The writer's printed indices go into the pipe through its stdout.
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    const std::string keyCount = std::to_string(keys), from = std::to_string(start);
    execl(VELORA_STORE_WRITER, VELORA_STORE_WRITER, dir.c_str(), keyCount.c_str(), from.c_str(), nullptr);
    // Reached only when execl fails; _exit skips the exit handlers and stdio buffers copied from
    // the test process.
    _exit(127);
  }
  // The parent must drop its own write end, or the draining read after the kill would never see
  // end of file.
  close(out[1]);
  // kill it at a random moment after its first commit, so every kill lands mid-writing
  std::string text;
  char buffer[4096];
  pollfd ready{out[0], POLLIN, 0};
  // Waits for one whole line. A silent writer ends the wait after 20 s and one that exits ends it
  // by end of file, so neither hangs the test.
  while (text.find('\n') == std::string::npos && poll(&ready, 1, 20000) > 0) {
    const ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n <= 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  usleep(static_cast<useconds_t>(delayMicros));
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  // The pipe still holds what was printed before the kill, and those indices are committed too.
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  close(out[0]);
  long long last = start - 1;
  std::size_t lineStart = 0;
  // Only lines ended by a newline count: "7\n8\n9" gives 8.
  for (std::size_t nl; (nl = text.find('\n', lineStart)) != std::string::npos; lineStart = nl + 1)
    last = std::stoll(text.substr(lineStart, nl - lineStart));
  return last;
}

}  // namespace

TEST(StoreCrash, EveryKeyKeepsALastOrPreviousCommittedValue) {
  TempDir dir;
  // The fixed seed repeats the same delays in each run, though where a kill lands still varies.
  std::mt19937 rng(20261223);
  std::map<std::string, std::set<std::string>> allowed;
  for (int k = 0; k < keys; ++k) allowed["Key" + std::to_string(k)] = {""};
  long long start = 0;
  int wrote = 0;
  for (int trial = 0; trial < 60; ++trial) {
    const long long last =
        RunAndKill(dir.path.string(), start, std::uniform_int_distribution<int>(0, 30000)(rng));
    // A reported commit replaces the whole set, so an older value coming back fails. With start 0
    // and last 8, Key1 may hold only V8, while Key2 may hold V2 or the V9 in flight.
    for (long long i = start; i <= last; ++i) allowed[KeyOf(i)] = {ValueOf(i)};
    allowed[KeyOf(last + 1)].insert(ValueOf(last + 1));  // in flight when killed
    wrote += static_cast<int>(last - start + 1);

    ASSERT_TRUE(SaveLoadData::Open(dir.path));
    SaveLoadData::khoaBiMat = "crash";
    for (auto& [key, values] : allowed) {
      const std::string value = SaveLoadData::LoadData(key, true);
      ASSERT_TRUE(values.count(value)) << "trial " << trial << ": " << key << " holds '" << value << "'";
      ASSERT_EQ(value, SaveLoadData::LoadData(key, false)) << key << ": twin does not match";
      // The value found becomes the only one allowed, so a store that later flips to the other one
      // fails.
      values = {value};
    }
    // Closed before the next trial starts a writer on the same folder.
    SaveLoadData::Close();
    // Skips the index in flight, whose write may or may not have landed: after last 8 the next
    // writer starts at 10.
    start = last + 2;
  }
  EXPECT_GE(wrote, 60) << "every trial commits at least once before it is killed";
}

TEST(StoreLaunch, WritersStartedAtOnceOnAFreshFolderKeepEveryWrite) {
  // Writer w takes indices w * 100 to w * 100 + 4. They stay below the key count of 100000, so the
  // 30 keys of a trial are distinct and a missing value is a lost write, not an overwritten one.
  constexpr int writers = 6, each = 5;
  for (int trial = 0; trial < 10; ++trial) {
    TempDir dir;
    std::vector<pid_t> running;
    for (int w = 0; w < writers; ++w) {
      const pid_t pid = fork();
      if (pid == 0) {
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDOUT_FILENO);
        const std::string start = std::to_string(w * 100), count = std::to_string(each);
        execl(VELORA_STORE_WRITER, VELORA_STORE_WRITER, dir.path.c_str(), "100000", start.c_str(),
              count.c_str(), nullptr);
        _exit(127);
      }
      running.push_back(pid);
    }
    // Waiting starts only after all the forks, so that the writers can overlap.
    for (pid_t pid : running) {
      int status = 0;
      waitpid(pid, &status, 0);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "trial " << trial;
    }
    SaveLoadData::Open(dir.path);
    SaveLoadData::khoaBiMat = "crash";
    for (int w = 0; w < writers; ++w)
      for (int i = w * 100; i < w * 100 + each; ++i)
        EXPECT_EQ(SaveLoadData::LoadData("Key" + std::to_string(i), true), ValueOf(i)) << "trial " << trial;
    SaveLoadData::Close();
    // A name containing .corrupt- fails the trial even when all 30 values load.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path))
      EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << entry.path();
  }
}
