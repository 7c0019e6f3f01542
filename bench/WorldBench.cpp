// The frame time of a real run in a window (offscreen, Mesa llvmpipe here): the
// game session as `velora --autopilot` plays it, physics on, with runner, chaser
// and the full track, at 480 x 800 and at a phone's 1080 x 1920. Each frame is
// timed from its start to the GPU having drawn it, swap included, after the
// renderer's backlog is drained. The 3D view follows the frame times as in the
// game's window (a 60 a second budget). Reports the median, 99th percentile and
// maximum frame time, triangles, draw calls and the shares of frames drawn with a
// 3D view coarser or finer than it starts, and at the screen's own size. Run
// with VELORA_DATA pointing at the data folder, on two cores as a phone has, e.g.
//   VELORA_DATA=$PWD/data taskset -c 0,1 ./build/bench/velora_world_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchWindow.hpp"
#include "Percentile.hpp"
#include "app/Options.hpp"
#include "app/Session.hpp"
#include "core/GameConfig.hpp"
#include "core/Modules.hpp"
#include "platform/RenderSettings.hpp"
#include "platform/Time.hpp"
#include "platform/desktop/Window.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/Renderer.hpp"

namespace {

// A data folder of its own, removed at the end: every run starts from fresh progress.
struct FreshFolder {
  std::filesystem::path path;
  FreshFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velora-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) path = pattern;
  }
  ~FreshFolder() {
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
  }
};

// Arguments: window width, height, frames measured.
void BM_RealRun(benchmark::State& state) {
  platform::desktop::Window& window =
      SharedWindow(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  if (!window.isOpen()) {
    state.SkipWithError("no window");
    return;
  }
  if (!GameConfig::LoadShipped()) {
    state.SkipWithError("data/config.json has faults");
    return;
  }
  const FreshFolder folder;
  Options options;
  options.autopilot = options.autoplay = true;
  options.dataDir = folder.path.string();
  options.scoreServer = "off";
  platform::Time::Reset();
  platform::RenderSettings::Reset();
  Modules::RestoreInitialValues();
  {
    Session session(options);
    if (folder.path.empty() || !session.ok() || session.Prepare() != 0) {
      state.SkipWithError("the session did not start (data folder, level data)");
      return;
    }
    platform::Engine& engine = session.engine();
    platform::render::RenderSystem renderer(engine, window);
    if (!renderer.ok()) {
      state.SkipWithError(("renderer: " + renderer.error()).c_str());
      return;
    }
    renderer.SetFrameBudget(1000.0f / 60);  // as the game's window
    const int startScale = platform::render::Renderer::SceneSize(window.width(), window.height(),
                                                                 platform::RenderSettings::sceneMaxWidth)
                               .scale;
    constexpr float frame = 1.0f / 60;
    // loading, the menu and the start of the first run, then two seconds of play
    for (int i = 0; i < 60 * 60 && Modules::statusGame != StatusGame::play; ++i) engine.Frame(frame);
    engine.RunFrames(120, frame);
    renderer.Finish();
    const auto frames = static_cast<int>(state.range(2));
    std::vector<double> ms;
    long long triangles = 0, maxTriangles = 0, drawCalls = 0, maxDrawCalls = 0, playing = 0, coarser = 0,
              finer = 0, own = 0;
    for (auto _ : state) {
      ms.clear();
      for (int i = 0; i < frames; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        engine.Frame(frame);
        renderer.Finish();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        const platform::RenderStats& s = renderer.stats();
        triangles += s.triangles;
        drawCalls += s.drawCalls;
        maxTriangles = std::max(maxTriangles, s.triangles);
        maxDrawCalls = std::max<long long>(maxDrawCalls, s.drawCalls);
        if (Modules::statusGame == StatusGame::play) ++playing;
        if (s.sceneScale > startScale) ++coarser;
        if (s.sceneScale < startScale) ++finer;
        if (s.sceneScale == 1) ++own;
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
    state.counters["playing"] = static_cast<double>(playing) / n;  // share of frames in play
    state.counters["coarser"] = static_cast<double>(coarser) / n;  // share with a coarsened 3D view
    state.counters["finer"] = static_cast<double>(finer) / n;      // share with a refined one
    state.counters["ownSize"] = static_cast<double>(own) / n;      // share at the screen's size
  }
  Modules::RestoreInitialValues();
}
BENCHMARK(BM_RealRun)
    ->Args({480, 800, 1800})
    ->Args({1080, 1920, 1800})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
