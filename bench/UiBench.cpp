// The interface's costs at 480 x 800 (offscreen, Mesa llvmpipe here): a frame
// with the language dialog open over a run, and a language switch with the
// main page and the dialog built (the change and the frame that draws the new
// texts). Reports the median and 99th percentile.
//   VELORA_DATA=$PWD/data taskset -c 0,1 ./build-bench/bench/velora_ui_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchWindow.hpp"
#include "Percentile.hpp"
#include "core/MainPageBase.hpp"
#include "core/Modules.hpp"
#include "core/SaveLoadData.hpp"
#include "localization/AllLanguages.hpp"
#include "platform/Engine.hpp"
#include "platform/Random.hpp"
#include "platform/RenderSettings.hpp"
#include "platform/Time.hpp"
#include "platform/desktop/Window.hpp"
#include "platform/render/RenderSystem.hpp"
#include "scenes/GameScenes.hpp"
#include "ui/MessageListLanguage.hpp"

namespace {

double Milliseconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

// The main scene in a run, with the language dialog open over it.
struct RunWithDialog {
  platform::Engine engine;
  platform::render::RenderSystem renderer{engine, SharedWindow()};
  MessageListLanguage* dialog = nullptr;

  bool Start(benchmark::State& state) {
    renderer.SetPresent(false);
    std::vector<std::string> errors;
    if (!RegisterGameScenes(engine, errors)) {
      state.SkipWithError("level data");
      return false;
    }
    engine.LoadScene("Loading");
    for (int i = 0; i < 60 * 60 && engine.activeScene() != "MainGame"; ++i) engine.Frame(1.0f / 60);
    engine.RunFrames(2, 1.0f / 60);
    Modules::gameGuide = "NO";
    Modules::autoTapPlay = true;
    Modules::MainPage()->ResetGame();
    engine.RunFrames(120, 1.0f / 60);
    for (platform::GameObject* root : engine.roots())
      if (platform::GameObject* d = root->Find("MessageListLanguage"))
        dialog = d->GetComponent<MessageListLanguage>();
    if (!dialog) {
      state.SkipWithError("no language dialog");
      return false;
    }
    dialog->StartShowMessage();
    engine.RunFrames(60, 1.0f / 60);  // opened, texts drawn once
    return true;
  }
};

void Setup() {
  platform::Time::Reset();
  platform::Random::InitState(1);
  platform::RenderSettings::Reset();
  Modules::RestoreInitialValues();
  SaveLoadData::Open({});
}

void Teardown() {
  SaveLoadData::Close();
  Modules::RestoreInitialValues();
}

void BM_DialogOverRun(benchmark::State& state) {
  if (!SharedWindow().isOpen()) return state.SkipWithError("no window");
  Setup();
  {
    RunWithDialog scene;
    if (scene.Start(state)) {
      std::vector<double> ms;
      for (auto _ : state) {
        ms.clear();
        for (int i = 0; i < state.range(0); ++i) {
          const auto t0 = std::chrono::steady_clock::now();
          scene.engine.Frame(1.0f / 60);
          scene.renderer.Finish();
          ms.push_back(Milliseconds(t0));
        }
      }
      state.counters["medianMs"] = Percentile(ms, 0.5);
      state.counters["p99Ms"] = Percentile(ms, 0.99);
      state.counters["uiElements"] = scene.renderer.stats().uiElements;
      state.counters["status"] = static_cast<double>(static_cast<int>(Modules::statusGame));
    }
  }
  Teardown();
}
BENCHMARK(BM_DialogOverRun)->Arg(600)->Iterations(1)->Unit(benchmark::kMillisecond);

// Each switch goes to the next supported language: the change, then the frame
// that draws it. The first round draws every text for the first time.
void BM_LanguageSwitch(benchmark::State& state) {
  if (!SharedWindow().isOpen()) return state.SkipWithError("no window");
  Setup();
  {
    RunWithDialog scene;
    if (scene.Start(state)) {
      std::vector<double> first, again;
      for (auto _ : state) {
        for (int round = 0; round < 4; ++round)
          for (int language = 0; language < AllLanguages::languageCount; ++language) {
            if (!AllLanguages::Supported(language)) continue;
            scene.dialog->StartShowMessage();
            scene.engine.RunFrames(20, 1.0f / 60);
            scene.renderer.Finish();  // nothing of those frames left to draw
            const auto t0 = std::chrono::steady_clock::now();
            scene.dialog->ChangeLanguage(language);
            scene.engine.Frame(1.0f / 60);
            scene.renderer.Finish();
            (round == 0 ? first : again).push_back(Milliseconds(t0));
          }
      }
      state.counters["firstMedianMs"] = Percentile(first, 0.5);
      state.counters["firstMaxMs"] = Percentile(first, 1.0);
      state.counters["medianMs"] = Percentile(again, 0.5);
      state.counters["p99Ms"] = Percentile(again, 0.99);
    }
  }
  Teardown();
}
BENCHMARK(BM_LanguageSwitch)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
