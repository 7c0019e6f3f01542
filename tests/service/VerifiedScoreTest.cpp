// Scores verified by the server re-simulating the session the game posts with a new best.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "ServiceFixture.hpp"

namespace {

constexpr int kRunFrames = 1500;  // the autopilot's first run is still under way: the close books it

// The game run headless to its end; its stdout.
std::string RunGame(std::vector<std::string> arguments, const std::filesystem::path& log) {
  arguments.insert(arguments.begin(), VELORA_GAME);
  int outFd = -1;
  const pid_t pid = Spawn(arguments, log.string(), outFd);
  std::string out;
  char buffer[4096];
  for (ssize_t n; (n = read(outFd, buffer, sizeof buffer)) > 0;)
    out.append(buffer, static_cast<std::size_t>(n));
  close(outFd);
  EXPECT_EQ(ExitCode(pid), 0) << ReadFile(log);
  return out;
}

long long ScoreBest(const std::string& summary) {
  const auto at = summary.find("\"scoreBest\":");
  return at == std::string::npos ? -1 : std::atoll(summary.c_str() + at + 12);
}

class VerifiedScoreTest : public testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    if (GetParam() == "postgresql") {
      postgres_ = std::make_unique<PostgresCluster>();
      if (!postgres_->skipReason().empty())
        GTEST_SKIP() << "PostgreSQL cannot run here: " << postgres_->skipReason();
    }
  }
  void Start(std::vector<std::string> extra) {
    client_.reset();
    server_.reset();
    const std::string db =
        postgres_ ? postgres_->address() : "sqlite:" + (folder_.path / "scores.sqlite").string();
    extra.insert(extra.end(), {"--verifier", VELORA_GAME, "--verify-dir", folder_.path.string()});
    server_ = std::make_unique<ServerProcess>(db, std::move(extra));
    ASSERT_NE(server_->port(), 0) << server_->log();
    client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->port());
  }
  std::pair<int, std::string> Post(const std::string& path, const httplib::Params& form) {
    const auto res = client_->Post(path, form);
    return res ? std::pair{res->status, res->body} : std::pair{0, std::string()};
  }
  std::string Health() {
    const auto res = client_->Get("/health");
    return res ? res->body : "";
  }
  // Waits (10 s at most) until the server's log holds `part`: it writes its lines a few times a second.
  bool AwaitLog(const std::string& part) {
    for (int i = 0; i < 100; ++i) {
      if (server_->log().find(part) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }
  // Waits (60 s at most) until /health holds `part`.
  bool AwaitHealth(const std::string& part) {
    for (int i = 0; i < 600; ++i) {
      if (Health().find(part) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }
  std::string World(bool marked) {
    httplib::Params form = {{"table", "useTramLine"}, {"limit", "30"}};
    if (marked) form.emplace("verified", "1");
    return Post("/GetScoreTL.php", form).second;
  }
  // A post of `score` carrying `replay` as the game sends it, from a session that began with no progress.
  std::pair<int, std::string> PostReplay(const std::string& id, long long score, const std::string& replay) {
    return Post("/PostScoreTL.php", {{"table", "useTramLine"},
                                     {"idUser", id},
                                     {"name", "No name"},
                                     {"avatar", "Null"},
                                     {"score", std::to_string(score)},
                                     {"country", "Null"},
                                     {"win", "0"},
                                     {"lose", "0"},
                                     {"fail", "0"},
                                     {"replay", replay},
                                     {"progress", ""},
                                     {"version", VELORA_VERSION},
                                     {"seed", "1"},
                                     {"autoplay", "1"}});
  }

  TempDir folder_;
  std::unique_ptr<PostgresCluster> postgres_;
  std::unique_ptr<ServerProcess> server_;
  std::unique_ptr<httplib::Client> client_;
};

// The game posts its new best with the session's tape; the server plays it again and marks the row.
// The same tape with the score raised afterwards reaches the run's own score only, and stays unverified.
TEST_P(VerifiedScoreTest, TheGamesOwnPostIsVerifiedAndATamperedScoreIsNot) {
  Start({});
  const std::filesystem::path data = folder_.path / "game", tape = folder_.path / "tape.txt";
  std::filesystem::create_directory(data);
  const std::string summary =
      RunGame({"--headless", "--autopilot", "--frames", std::to_string(kRunFrames), "--record", tape.string(),
               "--data-dir", data.string(), "--device-id", "dev-run", "--score-server",
               "http://127.0.0.1:" + std::to_string(server_->port())},
              folder_.path / "game.log");
  const long long score = ScoreBest(summary);
  ASSERT_GT(score, 0) << summary;
  ASSERT_TRUE(AwaitHealth("1 verified")) << Health() << server_->log();
  const std::string row = "No name;Null;" + std::to_string(score);
  EXPECT_EQ(World(true), row + ";1\n");
  EXPECT_EQ(World(false), row + "\n") << "an old client's answer is as it was";

  ASSERT_EQ(PostReplay("dev-run", score + 1000, ReadFile(tape)).second, "Done");
  ASSERT_TRUE(AwaitHealth("1 not verified")) << Health();
  EXPECT_EQ(World(true), "No name;Null;" + std::to_string(score + 1000) + ";0\n");
  EXPECT_TRUE(AwaitLog("127.0.0.1 verify dev-run " + std::to_string(score + 1000) +
                       " not verified: the replay reaches " + std::to_string(score) + "\n"))
      << server_->log();

  // a board of verified scores only shows the best the replay reached
  Start({"--verified-only"});
  EXPECT_EQ(World(true), row + ";1\n");
  EXPECT_EQ(World(false), row + "\n");
}

// Replays beyond the caps cost the server a refusal or one capped process, never its service.
TEST_P(VerifiedScoreTest, OversizedLongAndQueuedReplaysAreCut) {
  Start({"--max-replay-bytes", "1048576", "--verify-cpu", "1", "--verify-timeout", "3", "--verifiers", "1",
         "--verify-queue", "1", "--posts-per-device", "0"});
  EXPECT_EQ(PostReplay("dev-big", 10, std::string(1048577, 'x')).first, 413);
  EXPECT_EQ(World(false), "") << "a refused post stores nothing";

  // a tape that asks for a billion frames: cut at its processor time while the server answers
  const std::string endless = "0 dt 0.016666668\n999999999 tap\n";
  ASSERT_EQ(PostReplay("dev-long", 10, endless).second, "Done");
  ASSERT_TRUE(AwaitHealth("1 running")) << Health();
  // one waits for the worker; the queue holds no more
  for (int i = 1; i < 3; ++i) ASSERT_EQ(PostReplay("dev-long", 10 + i, endless).second, "Done");
  EXPECT_EQ(World(true), "No name;Null;12;0\n");
  EXPECT_TRUE(AwaitHealth("0 queued of 1, 0 running, 0 verified, 2 not verified, 1 dropped")) << Health();
  EXPECT_TRUE(AwaitLog("127.0.0.1 verify dev-long 11 ")) << server_->log();
  const std::string log = server_->log();
  EXPECT_NE(log.find("127.0.0.1 verify dev-long 12 not verified: the queue is full\n"), std::string::npos)
      << log;
  EXPECT_TRUE(log.find("verify dev-long 10 not verified: it took more than 1 s of processor time\n") !=
                  std::string::npos ||
              log.find("verify dev-long 10 not verified: it ran longer than 3 s\n") != std::string::npos)
      << log;
  for (const auto& entry : std::filesystem::directory_iterator(folder_.path))
    EXPECT_FALSE(entry.path().filename().string().starts_with("velora-verify-"))
        << "left behind: " << entry.path();
}

INSTANTIATE_TEST_SUITE_P(Stores, VerifiedScoreTest, testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

}  // namespace
