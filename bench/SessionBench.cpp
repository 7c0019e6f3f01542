// A whole session in the game's window, as `velora --autopilot` plays it: the
// frame pacer at 60 a second, the 3D view following the frame times, runs
// started again after each game over. Reports the game's own memory at its
// peak and at the end: the blocks of operator new that the GL driver did not
// ask for, with the textures and framebuffers the renderer asked for (the
// texts' share apart); and for comparison the whole heap in use, the driver's
// working memory included (with Mesa's software rasteriser the textures too),
// and the resident size, the driver's code included. Then the CPU a frame
// costs: the main thread's, the pacer's sleep included, and the whole
// process's, the rasteriser's threads included; and the pacer's own cost idle.
// The session runs ten minutes unless VELORA_BENCH_SECONDS says otherwise,
// offscreen unless SDL_VIDEODRIVER says otherwise. E.g.
//   VELORA_DATA=$PWD/data taskset -c 0,1 ./build/bench/velora_session_bench
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "HeapCount.hpp"
#include "Percentile.hpp"
#include "app/Options.hpp"
#include "app/Session.hpp"
#include "core/GameConfig.hpp"
#include "core/Modules.hpp"
#include "platform/Engine.hpp"
#include "platform/RenderSettings.hpp"
#include "platform/Time.hpp"
#include "platform/desktop/FramePacer.hpp"

namespace {

double CpuSeconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The heap in use: small blocks from the arenas and large ones mapped apart.
double HeapBytes() {
  const struct mallinfo2 m = mallinfo2();
  return static_cast<double>(m.uordblks + m.hblkhd);
}

double ResidentBytes() {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word)
    if (word == "VmRSS:") {
      double kib = 0;
      status >> kib;
      return kib * 1024;
    }
  return 0;
}

// Samples each frame from its start to the next one's.
struct Probe : platform::EngineSystem {
  double thread = 0, process = 0;
  std::chrono::steady_clock::time_point wall;
  std::vector<double> threadMs, processMs, frameMs;
  double heapPeak = 0, heapEnd = 0, texturesPeak = 0, texturesEnd = 0, textPeak = 0, residentPeak = 0;
  double ownPeak = 0, ownEnd = 0, driverPeak = 0;
  long long frames = 0, playing = 0, atOwnSize = 0;

  void BeginFrame() override {
    const double t = CpuSeconds(CLOCK_THREAD_CPUTIME_ID), p = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    const auto now = std::chrono::steady_clock::now();
    if (frames > 0) {
      threadMs.push_back((t - thread) * 1e3);
      processMs.push_back((p - process) * 1e3);
      frameMs.push_back(std::chrono::duration<double, std::milli>(now - wall).count());
      const platform::RenderStats& s = platform::lastRenderStats;
      texturesEnd = static_cast<double>(s.textureBytes);
      texturesPeak = std::max(texturesPeak, texturesEnd);
      textPeak = std::max(textPeak, static_cast<double>(s.textBytes));
      if (s.sceneScale == 1) ++atOwnSize;
      if (Modules::statusGame == StatusGame::play) ++playing;
    }
    if (frames > 0) {
      ownEnd = static_cast<double>(heap_count::OwnBytes()) + texturesEnd;
      ownPeak = std::max(ownPeak, ownEnd);
      driverPeak = std::max(driverPeak, static_cast<double>(heap_count::DriverBytes()));
    }
    if (frames % 60 == 0) {
      heapEnd = HeapBytes();
      heapPeak = std::max(heapPeak, heapEnd);
      residentPeak = std::max(residentPeak, ResidentBytes());
    }
    thread = t;
    process = p;
    wall = now;
    ++frames;
  }
};

double Mean(const std::vector<double>& values) {
  double total = 0;
  for (double v : values) total += v;
  return values.empty() ? 0 : total / static_cast<double>(values.size());
}

// Arguments: window width, height.
void BM_WindowSession(benchmark::State& state) {
  if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 0);
  const char* seconds = std::getenv("VELORA_BENCH_SECONDS");
  const long long frames = 60LL * (seconds ? std::max(std::atoll(seconds), 1LL) : 600);
  if (!GameConfig::LoadShipped()) {
    state.SkipWithError("data/config.json has faults");
    return;
  }
  std::string pattern = (std::filesystem::temp_directory_path() / "velora-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    state.SkipWithError("no data folder");
    return;
  }
  Options options;
  options.autopilot = options.autoplay = true;
  options.dataDir = pattern;
  options.scoreServer = "off";
  options.width = static_cast<int>(state.range(0));
  options.height = static_cast<int>(state.range(1));
  options.frames = frames;
  options.framesGiven = true;
  platform::Time::Reset();
  platform::RenderSettings::Reset();
  Modules::RestoreInitialValues();
  Probe probe;
  for (auto _ : state) {
    Session session(options);
    if (!session.ok() || session.Prepare() != 0) {
      state.SkipWithError("the session did not start (data folder, level data)");
      break;
    }
    session.engine().AddSystem(&probe);
    const int code = session.RunWindow();
    session.engine().RemoveSystem(&probe);
    if (code != 0) {
      state.SkipWithError(("the window session ended with " + std::to_string(code)).c_str());
      break;
    }
  }
  std::error_code ignored;
  std::filesystem::remove_all(pattern, ignored);
  constexpr double MB = 1 << 20;
  const auto n = static_cast<double>(std::max<long long>(probe.frames - 1, 1));
  state.counters["frames"] = static_cast<double>(probe.frames);
  state.counters["fps"] = 1e3 / std::max(Mean(probe.frameMs), 1e-3);
  state.counters["ownPeakMB"] = probe.ownPeak / MB;  // the game's own: its heap and its textures
  state.counters["ownEndMB"] = probe.ownEnd / MB;
  state.counters["driverNewPeakMB"] = probe.driverPeak / MB;  // operator new's blocks the driver asked for
  state.counters["heapPeakMB"] = probe.heapPeak / MB;
  state.counters["heapEndMB"] = probe.heapEnd / MB;
  state.counters["texturesPeakMB"] = probe.texturesPeak / MB;
  state.counters["texturesEndMB"] = probe.texturesEnd / MB;
  state.counters["textPeakMB"] = probe.textPeak / MB;
  state.counters["residentPeakMB"] = probe.residentPeak / MB;  // the driver's code and heap included
  state.counters["mainCpuMs"] = Mean(probe.threadMs);          // a frame, on average
  state.counters["mainCpuMedianMs"] = Percentile(probe.threadMs, 0.5);
  state.counters["processCpuMs"] = Mean(probe.processMs);
  state.counters["framesOver25ms"] = static_cast<double>(
      std::count_if(probe.frameMs.begin(), probe.frameMs.end(), [](double ms) { return ms > 25; }));
  state.counters["playing"] = static_cast<double>(probe.playing) / n;
  state.counters["ownSize"] = static_cast<double>(probe.atOwnSize) / n;  // 3D view at the screen's pixels
  Modules::RestoreInitialValues();
}
// The pacer alone at 60 frames a second with nothing to do: the CPU it costs
// the main thread a frame, and how far a frame is from its period on average.
void BM_PacerIdle(benchmark::State& state) {
  for (auto _ : state) {
    platform::desktop::FramePacer pacer(60);
    pacer.Wait();
    const double began = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    double off = 0;
    constexpr int kFrames = 600;
    for (int i = 0; i < kFrames; ++i) off += std::abs(pacer.Wait() - 1.0 / 60);
    state.counters["mainCpuMs"] = (CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - began) * 1e3 / kFrames;
    state.counters["offMs"] = off * 1e3 / kFrames;
  }
}
BENCHMARK(BM_PacerIdle)->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK(BM_WindowSession)->Args({1080, 1920})->Args({480, 800})->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
