// The cost of the track: building the whole segment pool, and one frame of
// track work (scroll, recycle, progressive reset) at top speed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "core/Modules.hpp"
#include "core/SaveLoadData.hpp"
#include "platform/Engine.hpp"
#include "platform/Time.hpp"
#include "scenes/GameScenes.hpp"
#include "track/CreatePoolTerrains.hpp"
#include "track/TerrainController.hpp"

namespace {

constexpr float frame = 1.0f / 60.0f;

// A headless game at its loading scene. It works on static state (time, modules, save data), so
// only one may live at a time. The save data is opened before the engine exists and closed after
// the engine is gone.
struct Game {
  std::unique_ptr<platform::Engine> engine;
  Game() {
    platform::Time::Reset();
    Modules::RestoreInitialValues();
    SaveLoadData::Open({});
    engine = std::make_unique<platform::Engine>();
    std::vector<std::string> errors;
    if (!RegisterGameScenes(*engine, errors)) std::abort();
    engine->LoadScene("Loading");
    // PoolBuild reads Modules::poolTerrains right after construction, so it has to be set by the
    // end of this frame.
    engine->Frame(frame);
  }
  ~Game() {
    engine.reset();
    SaveLoadData::Close();
  }
  void UntilMainGame() {
    while (engine->activeScene() != "MainGame") engine->Frame(frame);
    engine->Frame(frame);
  }
};

void PoolBuild(benchmark::State& state) {
  // Each iteration builds a new game, so no pool is reused; only the time given to
  // SetIterationTime counts, not this set-up.
  for (auto _ : state) {
    Game game;
    auto* pool = Modules::poolTerrains->GetComponent<CreatePoolTerrains>();
    game.engine->RunFrames(60, frame);  // the loading sequence starts building after 1 s
    const auto start = std::chrono::steady_clock::now();
    while (pool->GetPercent() < 1) game.engine->Frame(frame);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    state.counters["segments"] = pool->totalObject;
    // Whole frames are timed, so their other work is in the figure: 0.5 s for 100 segments would
    // give 5 ms.
    state.counters["msPerSegment"] = seconds * 1000.0 / pool->totalObject;
  }
}
BENCHMARK(PoolBuild)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void TrackFrameAtTopSpeed(benchmark::State& state) {
  Game game;
  game.UntilMainGame();
  Modules::gameGuide = "NO";
  Modules::statusGame = StatusGame::play;
  TerrainController* terrain = TerrainController::Instance();
  std::vector<double> micros;
  for (auto _ : state) {
    // Set again before each frame and outside the timed part, so a change made during one frame
    // does not carry into the next.
    Modules::speedGame = 1.5f;
    const auto start = std::chrono::steady_clock::now();
    game.engine->Frame(frame);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    micros.push_back(seconds * 1e6);
  }
  std::sort(micros.begin(), micros.end());
  // With 3600 sorted samples this is index 1800, the upper of the two middle ones; the 99th
  // percentile below truncates 3563.01 to index 3563.
  state.counters["medianUs"] = micros[micros.size() / 2];
  state.counters["p99Us"] = micros[static_cast<std::size_t>(0.99 * static_cast<double>(micros.size() - 1))];
  state.counters["segmentsPlaced"] = static_cast<double>(terrain->segmentsPlaced);
}
BENCHMARK(TrackFrameAtTopSpeed)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3600);

}  // namespace
