// Frame cost of the real main scene at 480 x 800 (offscreen, Mesa llvmpipe here):
// a run past the tutorial, the engine frame, drawing and waiting for the GPU.
// Reports the median and 99th percentile frame time, triangles and draw calls.
// Run with VELORA_DATA pointing at the data folder, e.g.
//   VELORA_DATA=$PWD/data taskset -c 0,1 ./build/bench/velora_world_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/MainPageBase.hpp"
#include "core/Modules.hpp"
#include "core/SaveLoadData.hpp"
#include "platform/Engine.hpp"
#include "platform/Random.hpp"
#include "platform/RenderSettings.hpp"
#include "platform/Time.hpp"
#include "platform/desktop/Window.hpp"
#include "platform/render/RenderSystem.hpp"
#include "scenes/CharacterArt.hpp"
#include "scenes/GameScenes.hpp"
#include "BenchWindow.hpp"
#include "Percentile.hpp"

namespace {

// Arguments: frames measured, in the menu (0) or in a run (1).
void BM_MainScene(benchmark::State& state) {
  platform::desktop::Window& window = SharedWindow();
  if (!window.isOpen()) {
    state.SkipWithError("no window");
    return;
  }
  platform::Time::Reset();
  platform::Random::InitState(1);
  platform::RenderSettings::Reset();
  Modules::RestoreInitialValues();
  SaveLoadData::Open({});
  {
    platform::Engine engine;
    platform::render::RenderSystem renderer(engine, window);
    renderer.SetPresent(false);
    std::vector<std::string> errors;
    if (!RegisterGameScenes(engine, errors)) {
      state.SkipWithError(("level data: " + (errors.empty() ? std::string("?") : errors.front())).c_str());
      return;
    }
    engine.LoadScene("Loading");
    for (int i = 0; i < 60 * 60 && engine.activeScene() != "MainGame"; ++i) engine.Frame(1.0f / 60);
    engine.RunFrames(2, 1.0f / 60);  // the main page has started
    if (!Modules::mainCharacter) {   // no character prefab yet: a plain figure where the runner stands
      platform::GameObject* runner = engine.CreateGameObject("Runner");
      CharacterArt::BuildFigure(*runner, Modules::codeHeroUse);
      Modules::mainCharacter = runner;
    }
    if (state.range(1)) {
      Modules::gameGuide = "NO";
      Modules::autoTapPlay = true;
      Modules::MainPage()->ResetGame();
    }
    engine.RunFrames(120, 1.0f / 60);  // the camera move is over, buffers are made
    const auto frames = static_cast<int>(state.range(0));
    std::vector<double> ms;
    long long triangles = 0, maxTriangles = 0, drawCalls = 0, maxDrawCalls = 0;
    for (auto _ : state) {
      ms.clear();
      for (int i = 0; i < frames; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        engine.Frame(1.0f / 60);
        renderer.Finish();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        const platform::RenderStats& s = renderer.stats();
        triangles += s.triangles;
        drawCalls += s.drawCalls;
        maxTriangles = std::max(maxTriangles, s.triangles);
        maxDrawCalls = std::max<long long>(maxDrawCalls, s.drawCalls);
      }
    }
    const double n = static_cast<double>(frames) * static_cast<double>(state.iterations());
    state.counters["medianMs"] = Percentile(ms, 0.5);
    state.counters["p99Ms"] = Percentile(ms, 0.99);
    state.counters["maxMs"] = Percentile(ms, 1.0);
    state.counters["triangles"] = static_cast<double>(triangles) / n;
    state.counters["maxTriangles"] = static_cast<double>(maxTriangles);
    state.counters["drawCalls"] = static_cast<double>(drawCalls) / n;
    state.counters["maxDrawCalls"] = static_cast<double>(maxDrawCalls);
    state.counters["status"] = static_cast<double>(static_cast<int>(Modules::statusGame));
  }
  SaveLoadData::Close();
  Modules::RestoreInitialValues();
}
BENCHMARK(BM_MainScene)->Args({600, 0})->Args({1200, 1})->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

