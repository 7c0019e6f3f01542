// Two headless games racing each other through velora-rooms on loopback, as two players would:
// each presses ONLINE, they meet by quick match, and the one left without input crashes first.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "RoomClient.hpp"
#include "ServiceFixture.hpp"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Long enough for a race on a busy machine; every wait ends as soon as its condition holds.
constexpr auto kRaceWait = 120s;

// Both games press ONLINE, then OKAY of the result; the language list after it keeps the autopilot
// in the menu while the run's post is answered.
constexpr const char* kRaceScript = "0 press ButtonOnline\n+1 press ResultOkay\n+20 press ButtonLanguage\n";

// A process serving on a free loopback port, its first stdout line "listening on 127.0.0.1:PORT".
class Listener {
 public:
  explicit Listener(const std::vector<std::string>& argv) {
    int outFd = -1;
    pid_ = Spawn(argv, (logs_.path / "stderr").string(), outFd);
    std::string line;
    char c;
    while (read(outFd, &c, 1) == 1 && c != '\n') line += c;
    close(outFd);
    if (const auto colon = line.rfind(':'); line.starts_with("listening on ") && colon != std::string::npos)
      port_ = std::atoi(line.c_str() + colon + 1);
  }
  ~Listener() {
    kill(pid_, SIGTERM);
    ExitCode(pid_);
  }
  int port() const { return port_; }
  std::string log() const { return ReadFile(logs_.path / "stderr"); }

 private:
  TempDir logs_;
  pid_t pid_ = -1;
  int port_ = 0;
};

// One headless game with a data folder of its own.
class Game {
 public:
  Game(const std::filesystem::path& dataDir, std::vector<std::string> options) : dataDir_(dataDir) {
    std::filesystem::create_directories(dataDir);
    std::vector<std::string> argv = {VELORA_GAME, "--headless", "--data-dir", dataDir.string()};
    argv.insert(argv.end(), options.begin(), options.end());
    pid_ = Spawn(argv, errPath(), outFd_);
  }
  ~Game() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      ExitCode(pid_);
    }
    if (outFd_ >= 0) close(outFd_);
  }
  std::string log() const { return ReadFile(errPath()); }
  // Waits until the log holds `line`; the moment it was first seen, or nothing.
  std::optional<Clock::time_point> WaitFor(const std::string& line,
                                           std::chrono::seconds wait = kRaceWait) const {
    for (const auto until = Clock::now() + wait; Clock::now() < until; std::this_thread::sleep_for(2ms))
      if (log().find(line) != std::string::npos) return Clock::now();
    return std::nullopt;
  }
  // The summary line, once the game has ended by itself (its exit code in `code`).
  nlohmann::json Summary(int& code) {
    std::string out;
    char buffer[4096];
    for (ssize_t n; (n = read(outFd_, buffer, sizeof buffer)) > 0;)
      out.append(buffer, static_cast<std::size_t>(n));
    code = ExitCode(pid_);
    pid_ = -1;
    return nlohmann::json::parse(out, nullptr, false);
  }
  void Kill() {
    kill(pid_, SIGKILL);
    ExitCode(pid_);
    pid_ = -1;
  }

 private:
  std::string errPath() const { return (dataDir_ / "game.log").string(); }
  std::filesystem::path dataDir_;
  pid_t pid_ = -1;
  int outFd_ = -1;
};

// A UDP relay between the games and velora-rooms that drops a share of the datagrams both ways.
class LossyRelay {
 public:
  LossyRelay(int serverPort, double loss) : loss_(loss) {
    server_.sin_family = AF_INET;
    server_.sin_port = htons(static_cast<std::uint16_t>(serverPort));
    server_.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    front_ = Bound(0);
    sockaddr_in bound{};
    socklen_t length = sizeof bound;
    getsockname(front_, reinterpret_cast<sockaddr*>(&bound), &length);
    port_ = ntohs(bound.sin_port);
    thread_ = std::thread([this] { Run(); });
  }
  ~LossyRelay() {
    stop_ = true;
    thread_.join();
    close(front_);
    for (const auto& [key, back] : backs_) close(back.socket);
  }
  int port() const { return port_; }
  int dropped() const { return dropped_; }

 private:
  struct Back {
    sockaddr_in client{};
    int socket = -1;
  };
  static int Bound(int port) {
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 ? fd : -1;
  }
  bool Drop() {
    if (std::uniform_real_distribution<double>(0, 1)(random_) >= loss_) return false;
    ++dropped_;
    return true;
  }
  void Run() {
    char buffer[65536];
    while (!stop_) {
      std::vector<pollfd> fds{{front_, POLLIN, 0}};
      for (const auto& [key, back] : backs_) fds.push_back({back.socket, POLLIN, 0});
      if (poll(fds.data(), fds.size(), 20) <= 0) continue;
      if (fds[0].revents & POLLIN) {
        sockaddr_in from{};
        socklen_t length = sizeof from;
        const ssize_t n =
            recvfrom(front_, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &length);
        const std::uint64_t key = std::uint64_t{from.sin_addr.s_addr} << 16 | from.sin_port;
        auto [it, made] = backs_.try_emplace(key);
        if (made) {
          it->second.client = from;
          it->second.socket = Bound(0);
        }
        if (n > 0 && !Drop())
          sendto(it->second.socket, buffer, static_cast<std::size_t>(n), 0,
                 reinterpret_cast<const sockaddr*>(&server_), sizeof server_);
      }
      std::size_t index = 1;
      for (const auto& [key, back] : backs_) {
        if (index >= fds.size()) break;
        if (fds[index++].revents & POLLIN) {
          const ssize_t n = recv(back.socket, buffer, sizeof buffer, 0);
          if (n > 0 && !Drop())
            sendto(front_, buffer, static_cast<std::size_t>(n), 0,
                   reinterpret_cast<const sockaddr*>(&back.client), sizeof back.client);
        }
      }
    }
  }

  double loss_;
  sockaddr_in server_{};
  int front_ = -1, port_ = 0;
  std::map<std::uint64_t, Back> backs_;
  std::mt19937 random_{26};
  std::atomic<bool> stop_ = false;
  std::atomic<int> dropped_ = 0;
  std::thread thread_;
};

// A field of the summary's "race", or "" when the summary holds none.
std::string Race(const nlohmann::json& summary, const char* field) {
  if (!summary.is_object() || !summary.contains("race") || !summary["race"].is_object()) return "";
  return summary["race"].value(field, "");
}

class RaceTest : public testing::Test {
 protected:
  void SetUp() override {
    std::ofstream(folder_.path / "race.txt") << kRaceScript;
    ASSERT_NE(rooms_.port(), 0) << rooms_.log();
    ASSERT_NE(scores_.port(), 0) << scores_.log();
  }
  // The player with input (the autopilot) or without; both script their presses.
  std::unique_ptr<Game> Player(const std::string& name, bool input, int roomPort,
                               const std::string& script = "race.txt") const {
    std::vector<std::string> options = {
        "--replay",       (folder_.path / script).string(),
        "--seed",         input ? "1" : "2",
        "--device-id",    "device-" + name,
        "--room-server",  "127.0.0.1:" + std::to_string(roomPort),
        "--score-server", "http://127.0.0.1:" + std::to_string(scores_.port())};
    if (input) options.push_back("--autopilot");
    return std::make_unique<Game>(folder_.path / name, options);
  }
  std::string RaceBoard() const {
    httplib::Client client("127.0.0.1", scores_.port());
    const auto answer = client.Post("/GetDataMultiplayerTL.php", "table=useTramLine&limit=30",
                                    "application/x-www-form-urlencoded");
    return answer ? answer->body : "no answer";
  }

  TempDir folder_;
  Listener rooms_{{VELORA_ROOMS, "--listen", "127.0.0.1:0"}};
  Listener scores_{{VELORA_SERVER, "--listen", "127.0.0.1:0", "--db",
                    "sqlite:" + (folder_.path / "scores.sqlite").string(), "--threads", "2"}};
};

TEST_F(RaceTest, QuickMatchStartsBothTogetherAndTheOneWithoutInputLosesOnce) {
  auto fast = Player("fast", true, rooms_.port());
  auto idle = Player("idle", false, rooms_.port());
  const auto fastStart = fast->WaitFor("race: started against");
  const auto idleStart = idle->WaitFor("race: started against");
  ASSERT_TRUE(fastStart && idleStart) << fast->log() << idle->log();
  // both counted 3, 2, 1 and started together
  for (const Game* game : {fast.get(), idle.get()}) {
    const std::string log = game->log();
    const auto three = log.find("quick match: 3"), two = log.find("quick match: 2"),
               one = log.find("quick match: 1");
    EXPECT_TRUE(three < two && two < one && one != std::string::npos) << log;
  }
  EXPECT_LT(std::chrono::abs(*fastStart - *idleStart), 100ms);

  // a third player's random join does not reach the started room
  rooms::RoomClient third;
  ASSERT_TRUE(third.Connect("127.0.0.1", rooms_.port(), "v1.0", "Third"));
  bool answered = false, joined = false;
  for (const auto until = Clock::now() + 10s; !answered && Clock::now() < until;)
    for (const rooms::RoomEvent& event : third.Poll(20)) {
      if (event.kind == rooms::RoomEvent::Kind::connected) third.JoinRandom();
      if (event.kind == rooms::RoomEvent::Kind::joined) answered = joined = true;
      if (event.kind == rooms::RoomEvent::Kind::failed) answered = true;
    }
  EXPECT_TRUE(answered);
  EXPECT_FALSE(joined);
  third.Disconnect();

  int fastCode = -1, idleCode = -1;
  const nlohmann::json fastSummary = fast->Summary(fastCode), idleSummary = idle->Summary(idleCode);
  ASSERT_EQ(fastCode, 0) << fast->log();
  ASSERT_EQ(idleCode, 0) << idle->log();
  EXPECT_EQ(Race(fastSummary, "result"), "won") << fast->log();
  EXPECT_EQ(Race(idleSummary, "result"), "lost") << idle->log();
  EXPECT_NE(Race(fastSummary, "opponent"), "");
  EXPECT_NE(Race(fastSummary, "opponent"), Race(idleSummary, "opponent"));
  // counted once each on the race board: the winner with one win, the loser with none
  const std::string board = RaceBoard();
  EXPECT_EQ(std::count(board.begin(), board.end(), '\n'), 2) << board;
  EXPECT_NE(board.find(";1\n"), std::string::npos) << board;
  EXPECT_NE(board.find(";0\n"), std::string::npos) << board;
}

TEST_F(RaceTest, APlayerKilledMidRaceLosesTheRoomAndCountsTheRaceBrokenAtItsNextStart) {
  auto fast = Player("fast", true, rooms_.port());
  auto idle = Player("idle", false, rooms_.port());
  ASSERT_TRUE(fast->WaitFor("race: started against") && idle->WaitFor("race: started against"))
      << fast->log() << idle->log();
  const std::string fastLog = fast->log();
  const std::size_t named = fastLog.find("race: started against ") + 22;
  const std::string opponent = fastLog.substr(named, fastLog.find('\n', named) - named);
  fast->Kill();
  int code = -1;
  const nlohmann::json idleSummary = idle->Summary(code);
  EXPECT_EQ(Race(idleSummary, "result"), "won") << idle->log();
  // the killed game's next start, as far as the menu, counts the race it never finished
  Game again(folder_.path / "fast", {"--frames", "300", "--device-id", "device-fast", "--room-server", "off",
                                     "--score-server", "off"});
  const nlohmann::json summary = again.Summary(code);
  ASSERT_EQ(code, 0) << again.log();
  EXPECT_EQ(Race(summary, "result"), "broken") << again.log();
  EXPECT_EQ(Race(summary, "opponent"), opponent);
  EXPECT_FALSE(opponent.empty());
}

TEST_F(RaceTest, AMasterWhoKicksLeavesTooAndBothMeetAgainByQuickMatch) {
  // the master makes a room from the list and sends the first comer out, which takes it out too
  std::ofstream(folder_.path / "master.txt")
      << "0 press ButtonOnline\n+1 press FindRooms\n+1 press RoomsCreate\n"
         "+1 press RoomKick\n+1 press ButtonOnline\n+1 press ResultOkay\n"
         "+20 press ButtonLanguage\n";
  // the other joins it from the list and, once sent out, tries the quick match
  std::ofstream(folder_.path / "joiner.txt")
      << "0 press ButtonOnline\n+1 press FindRooms\n+1 press RoomRow0\n"
         "+1 press ButtonOnline\n+1 press ResultOkay\n"
         "+20 press ButtonLanguage\n";
  auto master = Player("fast", true, rooms_.port(), "master.txt");
  ASSERT_TRUE(master->WaitFor("cretate Room")) << master->log();
  auto joiner = Player("idle", false, rooms_.port(), "joiner.txt");
  ASSERT_TRUE(joiner->WaitFor("left room (kicked)")) << joiner->log() << master->log();
  int masterCode = -1, joinerCode = -1;
  const nlohmann::json masterSummary = master->Summary(masterCode),
                       joinerSummary = joiner->Summary(joinerCode);
  EXPECT_EQ(masterCode, 0) << master->log();
  EXPECT_EQ(joinerCode, 0) << joiner->log();
  EXPECT_EQ(Race(masterSummary, "result"), "won") << master->log();
  EXPECT_EQ(Race(joinerSummary, "result"), "lost") << joiner->log();
  EXPECT_NE(joiner->log().find("join room Room"), std::string::npos) << joiner->log();
}

TEST_F(RaceTest, ARoomFromTheListStartedByItsMasterRacesThroughALinkThatLosesOneDatagramInTen) {
  LossyRelay relay(rooms_.port(), 0.1);
  std::ofstream(folder_.path / "master.txt")
      << "0 press ButtonOnline\n+1 press FindRooms\n+1 press RoomsCreate\n"
         "+1 press RoomStart\n+1 press ResultOkay\n+20 press ButtonLanguage\n";
  std::ofstream(folder_.path / "joiner.txt")
      << "0 press ButtonOnline\n+1 press FindRooms\n+1 press RoomRow0\n"
         "+1 press ResultOkay\n+20 press ButtonLanguage\n";
  auto fast = Player("fast", true, relay.port(), "master.txt");
  ASSERT_TRUE(fast->WaitFor("cretate Room")) << fast->log();
  auto idle = Player("idle", false, relay.port(), "joiner.txt");
  int fastCode = -1, idleCode = -1;
  const nlohmann::json fastSummary = fast->Summary(fastCode), idleSummary = idle->Summary(idleCode);
  EXPECT_EQ(Race(fastSummary, "result"), "won") << fast->log();
  EXPECT_EQ(Race(idleSummary, "result"), "lost") << idle->log();
  EXPECT_GT(relay.dropped(), 0);
}

}  // namespace
