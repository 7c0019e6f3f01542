// The live picture of an online race: its JPEG encode and decode at 60 x 80, and what capturing
// the view costs a frame of the GL renderer at 480 x 800 (offscreen, Mesa llvmpipe here).
#include <benchmark/benchmark.h>

#include "BenchWindow.hpp"
#include "online/LivePicture.hpp"
#include "platform/Engine.hpp"
#include "platform/RenderSettings.hpp"
#include "platform/image/Jpeg.hpp"
#include "platform/render/DemoScene.hpp"
#include "platform/render/RenderSystem.hpp"

namespace {

// A 60 x 80 copy of the demo scene's view, as the capture gives it.
std::vector<std::uint8_t> ViewPixels() {
  platform::desktop::Window& window = SharedWindow();
  platform::RenderSettings::Reset();
  platform::Engine engine;
  platform::render::RenderSystem renderer(engine, window);
  renderer.SetPresent(false);
  platform::render::BuildDemoScene(engine, {.bendX = 0.4f, .targetTriangles = 10000});
  platform::ViewCopy copy(LivePicture::kWidth, LivePicture::kHeight);
  copy.Request();
  std::vector<std::uint8_t> pixels;
  for (int i = 0; i < 10 && pixels.empty(); ++i) {
    engine.Frame(1.0f / 60.0f);
    pixels = copy.Take();
  }
  return pixels;
}

void BM_Encode(benchmark::State& state) {
  const std::vector<std::uint8_t> pixels = ViewPixels();
  if (pixels.empty()) {
    state.SkipWithError("no view copy");
    return;
  }
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string jpeg = platform::Jpeg::Encode(pixels, LivePicture::kWidth, LivePicture::kHeight,
                                                    platform::Jpeg::kLiveQuality);
    bytes = jpeg.size();
    benchmark::DoNotOptimize(jpeg.data());
  }
  state.counters["jpegBytes"] = static_cast<double>(bytes);
  // ten pictures a second
  state.counters["kbitPerSecond"] = static_cast<double>(bytes) * 8 * 10 / 1000;
}
BENCHMARK(BM_Encode)->Unit(benchmark::kMicrosecond);

void BM_Decode(benchmark::State& state) {
  const std::vector<std::uint8_t> pixels = ViewPixels();
  if (pixels.empty()) {
    state.SkipWithError("no view copy");
    return;
  }
  const std::string jpeg =
      platform::Jpeg::Encode(pixels, LivePicture::kWidth, LivePicture::kHeight, platform::Jpeg::kLiveQuality);
  for (auto _ : state) benchmark::DoNotOptimize(platform::Jpeg::Decode(jpeg, "bench"));
}
BENCHMARK(BM_Decode)->Unit(benchmark::kMicrosecond);

// A frame of the demo scene (25,000 triangles) with a live picture captured and encoded every
// `range(0)` frames (0: none; 6 is every 0.1 s at 60 frames a second). The frame waits for the
// GPU at its end, as RenderBench's, so its real time is what the capture adds to a frame; on a
// software rasteriser the scaling-down blit waits inside the renderer for the view to be drawn
// (rendererCpuMs rises), on a GPU it is queued.
void BM_FrameWithCapture(benchmark::State& state) {
  platform::desktop::Window& window = SharedWindow();
  if (!window.isOpen()) {
    state.SkipWithError("no window");
    return;
  }
  platform::RenderSettings::Reset();
  platform::Engine engine;
  platform::render::RenderSystem renderer(engine, window);
  renderer.SetPresent(false);
  platform::render::BuildDemoScene(engine, {.bendX = 0.4f, .targetTriangles = 25000});
  LivePicture live;
  const auto every = state.range(0);
  engine.RunFrames(3);
  std::int64_t frame = 0;
  int pictures = 0;
  double cpuMs = 0;
  for (auto _ : state) {
    if (every > 0 && frame++ % every == 0) live.Capture();
    engine.Frame(1.0f / 60.0f);
    if (!live.TakeBytes().empty()) ++pictures;
    renderer.Finish();
    cpuMs += renderer.stats().cpuMilliseconds;
  }
  state.counters["pictures"] = pictures;
  state.counters["rendererCpuMs"] = cpuMs / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FrameWithCapture)->Arg(0)->Arg(6)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
