// A player's place among 1,000,000 stored players (the answer of GetRankTL.php without HTTP), on
// SQLite and on a PostgreSQL server of its own: the store is seeded in one statement, the places are
// read into memory as a server does at start, then players picked at random ask for their place on
// the world, country and day boards, also while another thread posts. Counters: the latency
// percentiles in milliseconds, the seconds of the seed and of the first read, and the memory that
// read took. Build it Release for figures that mean something.
//   velora_rank_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "Percentile.hpp"
#include "ScoreStore.hpp"
#include "ServiceFixture.hpp"
#include "platform/Log.hpp"

namespace {

// The memory this process holds, in MiB.
double ResidentMiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("VmRSS:")) return std::stod(line.substr(6)) / 1024;
  return 0;
}

constexpr int kPlayers = 1'000'000;
const std::vector<std::string> kCountries = {"US", "DE", "JP", "BR"};

// A store of kPlayers players with their places in memory: player i ("p<i>") in kCountries[i % 4],
// all of them on the day's board too.
struct Seeded {
  std::unique_ptr<PostgresCluster> postgres;
  TempDir folder;
  std::unique_ptr<score::ConnectionPool> pool;
  std::unique_ptr<score::ScoreStore> store;
  std::int64_t now = 0;
  double seedSeconds = 0, loadSeconds = 0, loadMiB = 0;
  std::string fault;

  explicit Seeded(bool onPostgres) {
    using Clock = std::chrono::steady_clock;
    if (onPostgres) {
      postgres = std::make_unique<PostgresCluster>();
      if (!postgres->skipReason().empty()) {
        fault = postgres->skipReason();
        return;
      }
    }
    const std::string address =
        postgres ? postgres->address() : "sqlite:" + (folder.path / "s.sqlite").string();
    pool = score::OpenStore(address, 4, fault);
    if (!pool) return;
    store = std::make_unique<score::ScoreStore>(*pool);
    if (std::string error; !store->Migrate(error)) {
      fault = error;
      return;
    }
    now = std::chrono::duration_cast<std::chrono::microseconds>(
              std::chrono::system_clock::now().time_since_epoch())
              .count();
    const std::string day = std::to_string(score::PeriodStart(score::Period::day, now));
    const std::string count = std::to_string(kPlayers);
    // scores spread over 0..20,000,000 with ties; the reaching times tell most ties apart
    const std::string seed = R"(
      WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < )" +
                             count + R"()
      INSERT INTO players (id_user, name, avatar, country, score, score_since, win, lose, fail, changed)
      SELECT 'p' || i, 'Player ' || i, 'Null',
        CASE i % 4 WHEN 0 THEN 'US' WHEN 1 THEN 'DE' WHEN 2 THEN 'JP' ELSE 'BR' END,
        (CAST(i AS BIGINT) * 7919) % 20000000, i % 1000, i % 50, i % 30, 0, 1 FROM n;
      INSERT INTO period_best (kind, period_start, id_user, country, score, score_since, changed)
      SELECT 'day', )" + day +
                             R"(, id_user, country, score / 3, score_since, 1 FROM players;
      UPDATE changes SET last = 1)";
    const auto start = Clock::now();
    {
      auto db = pool->Take(score::Access::write);
      if (!db->Script("BEGIN") || !db->Script(seed) || !db->Script("COMMIT")) {
        fault = "the store could not be seeded";
        return;
      }
    }
    const auto seeded = Clock::now();
    const double before = ResidentMiB();
    if (!store->SyncRanks(false)) fault = "the places could not be read";
    const auto loaded = Clock::now();
    loadMiB = ResidentMiB() - before;
    seedSeconds = std::chrono::duration<double>(seeded - start).count();
    loadSeconds = std::chrono::duration<double>(loaded - seeded).count();
  }
};

Seeded& Store(bool onPostgres) {
  static std::unique_ptr<Seeded> stores[2];
  auto& seeded = stores[onPostgres ? 1 : 0];
  if (!seeded) seeded = std::make_unique<Seeded>(onPostgres);
  return *seeded;
}

// Places asked for by random players; with `posting`, another thread posts new bests meanwhile.
void Rank(benchmark::State& state, bool onPostgres, score::Board board, score::Period period, bool posting) {
  Seeded& seeded = Store(onPostgres);
  if (!seeded.fault.empty()) {
    state.SkipWithError(seeded.fault.c_str());
    return;
  }
  std::atomic<bool> stop = false;
  std::atomic<int> posts = 0;
  std::thread poster;
  if (posting)
    poster = std::thread([&] {
      std::mt19937 random(3);
      while (!stop) {
        const int player = static_cast<int>(random() % kPlayers) + 1;
        const score::ScorePost post{"p" + std::to_string(player),
                                    "Player",
                                    "Null",
                                    kCountries[player % 4],
                                    static_cast<std::int64_t>(random() % 20'000'000),
                                    0,
                                    0,
                                    0,
                                    std::nullopt};
        if (seeded.store->Post(post, seeded.now)) ++posts;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
    });
  std::mt19937 random(11);
  std::vector<double> latencies;
  std::int64_t found = 0;
  for (auto _ : state) {
    const int player = static_cast<int>(random() % kPlayers) + 1;
    score::BoardKey key{board, period, score::PeriodStart(period, seeded.now),
                        board == score::Board::country ? kCountries[player % 4] : ""};
    const auto start = std::chrono::steady_clock::now();
    const auto place = seeded.store->Rank(key, "p" + std::to_string(player), 4);
    latencies.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    if (place && place->rank > 0) ++found;
  }
  stop = true;
  if (poster.joinable()) poster.join();
  if (found != static_cast<std::int64_t>(latencies.size()))
    state.SkipWithError("a player was not on the board");
  state.counters["p50_ms"] = Percentile(latencies, 0.5);
  state.counters["p99_ms"] = Percentile(latencies, 0.99);
  state.counters["max_ms"] = Percentile(latencies, 1.0);
  state.counters["posts"] = posts.load();
  state.counters["seed_s"] = seeded.seedSeconds;
  state.counters["load_s"] = seeded.loadSeconds;
  state.counters["load_MiB"] = seeded.loadMiB;
}

void Register() {
  for (const bool onPostgres : {false, true}) {
    const std::string store = onPostgres ? "postgresql" : "sqlite";
    using score::Board;
    using score::Period;
    for (const auto& run : {std::tuple{"world", Board::world, Period::all, false},
                            {"country", Board::country, Period::all, false},
                            {"day", Board::world, Period::day, false},
                            {"world_while_posting", Board::world, Period::all, true}})
      benchmark::RegisterBenchmark(("Rank/" + store + "/" + std::get<0>(run)).c_str(),
                                   [onPostgres, run](benchmark::State& state) {
                                     Rank(state, onPostgres, std::get<1>(run), std::get<2>(run),
                                          std::get<3>(run));
                                   })
          ->Iterations(20000)
          ->Unit(benchmark::kMicrosecond);
  }
}

}  // namespace

int main(int argc, char** argv) {
  platform::SetLogName("velora_rank_bench");
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Register();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
