// Frame cost of the GL renderer at 480 x 800 (offscreen, Mesa llvmpipe here):
// the engine frame, drawing the demo scene, and waiting for the GPU.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "BenchWindow.hpp"
#include "platform/Engine.hpp"
#include "platform/Font.hpp"
#include "platform/Material.hpp"
#include "platform/RenderSettings.hpp"
#include "platform/desktop/Window.hpp"
#include "platform/render/DemoScene.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace {

// A HUD like the play screen's: score, coins, pause button, two timer panels.
void AddHud(platform::Engine& engine) {
  using namespace platform;
  GameObject* canvas = engine.CreateGameObject("Canvas");
  canvas->AddComponent<Canvas>();
  // One value sets both anchors and the pivot, so a node's position is the offset between a point
  // of the canvas and the same point of the node. With {1, 1} and {-16, -12}, the node's corner is
  // set off by 16 and 12 units from the matching canvas corner.
  auto node = [&](Vector2 anchor, Vector2 position, Vector2 size) {
    GameObject* o = engine.CreateGameObject("Node", canvas);
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(position);
    return o;
  };
  auto bold = Font::Create("Noto Sans", true);
  for (auto [y, text] : {std::pair{-12.0f, "0012345"}, std::pair{-60.0f, "245"}}) {
    auto* t = node({1, 1}, {-16, y}, {260, 44})->AddComponent<Text>();
    t->text = text;
    t->font = bold;
    t->fontSize = 36;
    t->alignment = TextAnchor::upperRight;
  }
  auto* pause = node({0, 1}, {16, -16}, {64, 64})->AddComponent<Image>();
  pause->cornerRadius = 16;
  pause->shadowColor = {0, 0, 0, 0.4f};
  for (float y : {60.0f, 150.0f}) {
    auto* panel = node({0, 0.5f}, {16, y}, {70, 70})->AddComponent<Image>();
    panel->fillMethod = FillMethod::radial360;
    panel->fillAmount = 0.6f;
    // Half of the panel's side of 70, which rounds the square into a full circle.
    panel->cornerRadius = 35;
  }
}

void BM_Frame(benchmark::State& state) {
  platform::desktop::Window& window = SharedWindow();
  if (!window.isOpen()) {
    state.SkipWithError("no window");
    return;
  }
  // The skybox is static and outlives the engine, and the library may call this function several
  // times while it settles on an iteration count, so each call starts from reset settings.
  platform::RenderSettings::Reset();
  platform::Engine engine;
  // Holds references to the engine and the window, so it is declared after the engine and
  // destroyed before it.
  platform::render::RenderSystem renderer(engine, window);
  renderer.SetPresent(false);
  const auto scene =
      platform::render::BuildDemoScene(engine, {.bendX = 0.4f, .targetTriangles = state.range(0)});
  if (state.range(1)) {
    auto sky = std::make_shared<platform::Material>("Sky");
    sky->SetFloat("_Clouds", 1);
    platform::RenderSettings::skybox = sky;
    AddHud(engine);
  }
  engine.RunFrames(3);  // buffers and text textures made
  for (auto _ : state) {
    engine.Frame(1.0f / 60.0f);
    // GL queues its commands, so without this wait the loop would time little more than handing
    // them over.
    renderer.Finish();
  }
  state.counters["sceneTriangles"] = static_cast<double>(scene.triangles);
  // The renderer's figures are read once, after the last frame; nothing here averages them over
  // the iterations.
  state.counters["drawnTriangles"] = static_cast<double>(renderer.stats().triangles);
  state.counters["drawCalls"] = renderer.stats().drawCalls;
  state.counters["cpuMs"] = renderer.stats().cpuMilliseconds;
  // A rate is the count divided by the elapsed time, wall time here because of UseRealTime: 120
  // iterations in 2 s give 60.
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
// Arguments: triangles in the scene, with sky clouds and HUD (1) or without (0).
BENCHMARK(BM_Frame)
    ->Args({0, 0})
    ->Args({10000, 0})
    ->Args({25000, 0})
    ->Args({25000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
