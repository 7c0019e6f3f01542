// velora-server: the score and content server of the game.
#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <thread>

#include "Database.hpp"
#include "Goals.hpp"
#include "ListenAddress.hpp"
#include "ScoreServer.hpp"
#include "ScoreStore.hpp"
#include "platform/DataFile.hpp"
#include "platform/Log.hpp"
#include "platform/Paths.hpp"

namespace {

// Store connections of one server; requests beyond them wait their turn.
constexpr int kStoreConnections = 16;

// The goals of --content DIR replace the stored ones; without it an empty table takes the shipped goals.
bool LoadGoals(score::ScoreStore& store, const std::string& contentDir) {
  // A given folder makes this true, and then both stored lists are overwritten at each start.
  // Without one, the file only fills a list that is empty.
  const bool replace = !contentDir.empty();
  const std::filesystem::path file =
      (replace ? std::filesystem::path(contentDir) : platform::FindDataRoot() / "server") / "goals.json";
  const auto missions = store.Goals(score::GoalKind::mission);
  const auto challenges = store.Goals(score::GoalKind::challenge);
  // A list that could not be read is a failure, unlike a list that was read and is empty. The
  // distinction matters because an empty list is what lets the file's goals in below.
  if (!missions || !challenges) return false;
  // One empty list is enough to go on to the file. With five missions stored and no challenges,
  // the file is read but only the challenges are written, since each write below tests its own
  // list again.
  if (!replace && !missions->empty() && !challenges->empty()) return true;
  // A missing file is tolerated only for the default location. With --content the path goes on to
  // ReadGoals even if nothing is there, so a mistyped folder is not passed over by this branch.
  if (!replace && !std::filesystem::exists(file)) {
    platform::Log("no goals stored and no " + file.string() + ": the game is offered none");
    return true;
  }
  std::vector<std::string> errors;
  const auto lists = score::ReadGoals(file, errors);
  // Logged before the result is looked at, so messages show up whether or not the lists could be
  // used.
  for (const std::string& error : errors) platform::Log(error);
  if (!lists) return false;
  if ((replace || missions->empty()) && !store.ReplaceGoals(score::GoalKind::mission, lists->missions))
    return false;
  if ((replace || challenges->empty()) && !store.ReplaceGoals(score::GoalKind::challenge, lists->challenges))
    return false;
  platform::Log("goals taken from " + file.string());
  return true;
}

// The bounds of data/server/limits.json (or --limits FILE) on what a post may claim.
bool LoadLimits(const std::string& given, score::AbuseLimits& limits) {
  const std::filesystem::path file =
      given.empty() ? platform::FindDataRoot() / "server" / "limits.json" : std::filesystem::path(given);
  std::vector<std::string> errors;
  const auto data = platform::DataFile::Open(file, errors);
  // Stays false unless the file opens, its root is an object and the whole read below succeeds, so
  // main refuses to start without a usable bound.
  bool read = false;
  if (data && data->root().IsObject()) {
    const platform::DataNode root = data->root();
    root.Known({"maxScore"});
    const platform::DataNode tables = root.Member("maxScore", platform::Need::required);
    int maxScore = 0;
    // The range starts at 1, so a bound of 0 is refused here and cannot act as "no limit". The
    // fault count is asked last, after the reads that could add to it.
    read = tables.Read(std::string(score::form::kScoreTable), maxScore,
                       platform::Range<int>{1, std::numeric_limits<std::int32_t>::max()},
                       platform::Need::required) &&
           root.faults() == 0;
    // Assigned even when the read failed. The caller must therefore not use the limits after a
    // false result; main exits then.
    limits.maxScore = maxScore;
  }
  for (const std::string& error : errors) platform::Log(error);
  return read;
}

// As many descriptors as the system lets this process have: each connection holds one.
void RaiseDescriptorLimit() {
  rlimit limit{};
  // Nothing is left to do when the soft limit already equals the hard one. Raising it as far as
  // the hard limit needs no privilege.
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= limit.rlim_max) return;
  limit.rlim_cur = limit.rlim_max;
  // The result is not checked: if the call fails, the server goes on with the limit it had.
  setrlimit(RLIMIT_NOFILE, &limit);
}

}  // namespace

// Start-up runs in a fixed order: options, signal mask, limits, store, schema, ranks, goals,
// listening socket, and only then serving. A rejected command line ends with status 2, a later
// start-up step that fails with 1, and a requested help text or a normal stop with 0.
int main(int argc, char** argv) {
  platform::SetLogName("velora-server");
  CLI::App app{"velora-server: the score and content server of the game (form POSTs over HTTP/1.1)"};
  std::string listen, db, content, limitsFile;
  int threads = 64;
  score::HttpLimits http;
  // The cap of 16 applies to the default only: 8 usable cores give 8 threads and 32 give 16, while
  // --io-threads may ask for up to 64.
  http.ioThreads = std::min(score::UsableCores(), 16);
  // The options are read as fractional seconds into these locals. They take effect only when they
  // are converted and copied into the limits after parsing.
  double idle = 30, header = 5, body = 5, request = 10;
  score::AbuseLimits abuse;
  score::VerifyLimits verify;
  std::string verifier;
  bool verifiedOnly = false;
  double verifyCpu = 10, verifyWall = 30;
  app.add_option("--listen", listen, "ADDR:PORT to serve on; port 0 takes a free one (printed on stdout)")
      ->required();
  app.add_option("--db", db,
                 "the store: sqlite:PATH (created when missing) or postgresql://USER@HOST:PORT/NAME")
      ->required();
  app.add_option("--content", content,
                 "folder whose goals.json replaces the stored missions and challenges at start "
                 "(without it, an empty store takes the data folder's server/goals.json)");
  app.add_option("--threads", threads,
                 "requests that wait on the store at once, 1 to 1024 (connections take no thread)")
      ->check(CLI::Range(1, 1024))
      ->capture_default_str();
  app.add_option("--io-threads", http.ioThreads,
                 "threads that read and write the connections, 1 to 64 "
                 "(default: the processors the server may use, up to 16)")
      ->check(CLI::Range(1, 64));
  // The lower bound keeps a timeout from becoming zero in the later conversion to whole
  // milliseconds: 0.01 s is still about 10 ms.
  const auto seconds = CLI::Range(0.01, 3600.0);
  app.add_option("--idle-timeout", idle, "seconds a kept-alive connection may wait for its next request")
      ->check(seconds)
      ->capture_default_str();
  app.add_option("--header-timeout", header, "seconds from a request's first byte to the end of its header")
      ->check(seconds)
      ->capture_default_str();
  app.add_option("--body-timeout", body, "seconds from the end of a header to the end of its body")
      ->check(seconds)
      ->capture_default_str();
  app.add_option("--request-timeout", request, "seconds from a request's first byte to the end of its answer")
      ->check(seconds)
      ->capture_default_str();
  app.add_option("--max-headers", http.maxHeaders, "header lines a request may have")
      ->check(CLI::Range(1, 1000))
      ->capture_default_str();
  app.add_option("--max-header-bytes", http.maxHeaderBytes,
                 "bytes of the request line and header lines together")
      ->check(CLI::Range(256, 1 << 20))
      ->capture_default_str();
  app.add_option("--backlog", http.backlog, "connections the system queues before the server takes them")
      ->check(CLI::Range(16, 65535))
      ->capture_default_str();
  app.add_option("--posts-per-address", abuse.postsPerAddress,
                 "score posts an address (an IPv6 /64) may make a minute; past them 429 (0: no limit)")
      ->check(CLI::Range(0, 1000000))
      ->capture_default_str();
  app.add_option("--posts-per-device", abuse.postsPerDevice,
                 "score posts one idUser may make a minute; past them 429")
      ->check(CLI::Range(0, 1000000))
      ->capture_default_str();
  app.add_option("--new-players-per-address", abuse.newPlayersPerAddress,
                 "players not yet stored an address may post an hour; past them 429 (0: no limit)")
      ->check(CLI::Range(0, 1000000))
      ->capture_default_str();
  app.add_option("--max-race-step", abuse.maxRaceStep, "wins, losses or failures one post may add, each")
      ->check(CLI::Range(std::int64_t{0}, std::int64_t{std::numeric_limits<std::int32_t>::max()}))
      ->capture_default_str();
  // The bounds are 3,153,600,000 seconds either way, a hundred years of 365 days. That is more
  // than 32 bits hold, hence the long long and the LL constants.
  long long clockOffset = 0;
  app.add_option("--clock-offset", clockOffset,
                 "seconds added to the system clock for the server's days and weeks, the order of equal "
                 "scores and the goal of the day (for tests: a post on another day)")
      ->check(CLI::Range(-100LL * 365 * 86400, 100LL * 365 * 86400));
  app.add_option(
         "--connections-per-address", http.connectionsPerAddress,
         "connections one address (an IPv6 /64) may hold open at once; past them a new one is closed (0: no limit)")
      ->check(CLI::Range(0, 1000000))
      ->capture_default_str();
  app.add_option(
         "--verifier", verifier,
         "the game's executable, which re-simulates the replays posted with scores (default: none, no score "
         "is verified)")
      ->check(CLI::ExistingFile);
  app.add_option("--verifiers", verify.workers, "re-simulations at once, each a process of its own, 1 to 64")
      ->check(CLI::Range(1, 64))
      ->capture_default_str();
  app.add_option("--verify-queue", verify.queue,
                 "replays that may wait for a re-simulation; past them one is dropped")
      ->check(CLI::Range(1, 100000))
      ->capture_default_str();
  app.add_option("--verify-cpu", verifyCpu, "processor seconds one re-simulation may take")
      ->check(CLI::Range(1.0, 3600.0))
      ->capture_default_str();
  app.add_option("--verify-timeout", verifyWall, "seconds one re-simulation may take on the clock")
      ->check(CLI::Range(1.0, 3600.0))
      ->capture_default_str();
  // This value also sets how large the body of a score post may be, at three times the value plus
  // the ordinary body limit. The default of 2 MiB thus allows 6 MiB on top of that limit.
  app.add_option("--max-replay-bytes", verify.maxBytes,
                 "bytes a post's replay may hold (its tape and progress together); past them 413")
      ->check(CLI::Range(std::size_t{1} << 20, std::size_t{64} << 20))
      ->capture_default_str();
  // The check applies only to a folder that is given. An omitted option leaves the path empty,
  // which is what selects the default after parsing.
  app.add_option("--verify-dir", verify.sandboxes,
                 "folder in which each re-simulation gets a fresh folder of its own "
                 "(default: /dev/shm when there is one, else the system's temporary folder)")
      ->check(CLI::ExistingDirectory);
  app.add_flag("--verified-only", verifiedOnly, "the world and country lists rank verified scores only");
  app.add_option("--limits", limitsFile,
                 "the score bound of each table (default: the data folder's server/limits.json)");
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    // CallForHelp derives from ParseError, so its handler has to come first; otherwise --help
    // would end as an error with status 2.
    std::cout << app.help();
    return 0;
  } catch (const CLI::ParseError& e) {
    std::cerr << "velora-server: " << e.what() << "\n" << app.help();
    return 2;
  }
  const auto address = ParseListen(listen);
  if (!address) {
    std::cerr << "velora-server: --listen must be ADDR:PORT, not \"" << listen << "\"\n";
    return 2;
  }
  // An address of the wrong form ends here with status 2. A well-formed one whose store cannot be
  // opened ends further down with status 1.
  if (!score::IsStoreAddress(db)) {
    std::cerr << "velora-server: --db must be sqlite:PATH or postgresql://…, not \"" << db << "\"\n";
    return 2;
  }

  // SIGTERM and SIGINT are taken by one thread, which stops the server; every other thread blocks them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  // A new thread inherits the mask of the thread that creates it, so this must run before anything
  // below starts one. A thread with the signals unblocked could receive SIGTERM and end the
  // process at once. A signal that arrives during start-up stays pending until the stopper thread
  // waits for it.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  // Writing to a connection the client has closed then fails with EPIPE instead of ending the
  // process.
  signal(SIGPIPE, SIG_IGN);
  RaiseDescriptorLimit();
  if (!LoadLimits(limitsFile, abuse)) {
    platform::Log("velora-server: the limits could not be loaded");
    return 1;
  }
  // The cast drops what is below a millisecond: 1.5 s becomes 1500 ms, and 0.0155 s becomes 15 ms.
  const auto ms = [](double s) { return std::chrono::milliseconds(static_cast<long long>(s * 1000)); };
  http.workers = threads;
  http.idle = ms(idle);
  http.header = ms(header);
  http.body = ms(body);
  http.request = ms(request);
  // a score post may carry a replay, each byte of it written as %XX at worst
  http.largerBodies.emplace("/PostScoreTL.php", 3 * verify.maxBytes + http.maxBody);
  // Without --verifier the string is empty, and an empty path is what turns re-simulation off in
  // Verifier::enabled().
  verify.game = verifier;
  // Rounded up because the caps are whole seconds: 1.5 becomes 2, so a re-simulation never gets
  // less time than was asked for.
  verify.cpu = std::chrono::seconds(static_cast<long long>(std::ceil(verifyCpu)));
  verify.wall = std::chrono::seconds(static_cast<long long>(std::ceil(verifyWall)));
  // in memory where there is a memory file system: the game's store then costs no disk syncs
  if (verify.sandboxes.empty())
    verify.sandboxes = std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                                 : std::filesystem::temp_directory_path();

  std::string error;
  // The default of 64 request threads shares 16 connections, while --threads 4 opens only 4. The
  // pool is declared before the store and the server, so it is destroyed after both.
  const auto pool = score::OpenStore(db, std::min(threads, kStoreConnections), error);
  if (!pool) {
    platform::Log("velora-server: " + error);
    return 1;
  }
  score::ScoreStore store(*pool, verifiedOnly);
  if (!store.Migrate(error)) {
    platform::Log("velora-server: " + error);
    return 1;
  }
  // every player's place in memory before the first request
  if (!store.SyncRanks(false)) {
    platform::Log("velora-server: the players could not be read");
    return 1;
  }
  // Has to follow the migration, because it reads and may write the goal tables.
  if (!LoadGoals(store, content)) {
    platform::Log("velora-server: the goals could not be loaded");
    return 1;
  }

  score::ScoreServer server(store, http, abuse, verify, std::chrono::seconds(clockOffset));
  // Binding comes before the stopper thread exists, so a failure can simply return. Leaving main
  // with a thread still joinable would call std::terminate.
  const auto port = server.Bind(address->host, address->port, error);
  if (!port) {
    platform::Log("velora-server: cannot listen on " + listen + ": " + error);
    return 1;
  }
  // Serve() ends only after a stop: the server outlives the thread's call of Stop()
  std::thread stopper([&] {
    int signalNumber = 0;
    // Waiting here takes the blocked signal in an ordinary thread, where logging and Stop() are
    // allowed, unlike in a signal handler. Only one signal is taken; a repeated one stays blocked.
    sigwait(&stopSignals, &signalNumber);
    platform::Log("velora-server: stopping");
    server.Stop();
  });
  // Prints the port actually bound, which differs from the option when that was 0. std::endl
  // flushes, so a program reading the output through a pipe sees the line at once.
  std::cout << "listening on " << address->host << ":" << *port << std::endl;
  server.Serve();
  // Makes sure Stop() has returned before the server is destroyed, as the thread uses it by
  // reference.
  stopper.join();
  return 0;
}
