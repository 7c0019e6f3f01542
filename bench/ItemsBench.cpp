// The per-frame cost of the pickups, the magnet and the item timers on the
// full track of a real run with an active magnet: every step their updates
// are run and timed apart from the rest of the frame, median and 99th
// percentile per frame over a minute of play, beside the whole headless frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "Percentile.hpp"
#include "app/Autopilot.hpp"
#include "core/Modules.hpp"
#include "core/SaveLoadData.hpp"
#include "core/TypeItems.hpp"
#include "items/HighItemsController.hpp"
#include "items/ItemInformation.hpp"
#include "items/MagnetController.hpp"
#include "items/MoveToMagnet.hpp"
#include "items/PanelShowUseItem.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Physics.hpp"
#include "platform/Random.hpp"
#include "platform/Time.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "runner/CharacterData.hpp"
#include "runner/HeroController.hpp"
#include "scenes/GameScenes.hpp"

namespace {

constexpr float frame = 1.0f / 60.0f;
using Clock = std::chrono::steady_clock;

// An inactive root is skipped with everything below it; matches are appended, so several types can
// share one list.
template <class T>
void Collect(platform::GameObject& object, std::vector<platform::Component*>& out) {
  if (!object.activeInHierarchy()) return;
  std::vector<T*> found;
  object.GetComponentsInChildren(found);
  out.insert(out.end(), found.begin(), found.end());
}

// Runs the item components' physics-step updates itself, timed, with the engine's own calls switched off.
struct ItemsClock : platform::EngineSystem {
  platform::Engine* engine = nullptr;
  double spent = 0;  // this frame
  void FixedStep(float) override {
    std::vector<platform::Component*> items;
    for (platform::GameObject* root : engine->roots()) {
      Collect<ItemInformation>(*root, items);
      Collect<MagnetController>(*root, items);
      Collect<MoveToMagnet>(*root, items);
      Collect<PanelShowUseItem>(*root, items);
      Collect<HighItemsController>(*root, items);
    }
    // Done on every step, so components created since the last one are caught too. They stay
    // disabled, and the loop below calls them directly.
    for (platform::Component* c : items) c->SetEnabled(false);
    const auto start = Clock::now();
    // Both conditions are checked right before each call, so a change made by an earlier update in
    // the same pass is respected.
    for (platform::Component* c : items)
      if (!c->destroyed() && c->gameObject().activeInHierarchy()) c->FixedUpdate();
    // Added up rather than assigned, since a frame may run more than one fixed step; the caller
    // sets it to zero before each frame.
    spent += std::chrono::duration<double>(Clock::now() - start).count();
  }
};

void ItemsFrame(benchmark::State& state) {
  for (auto _ : state) {
    // The shared state is reset and the random seed taken from the benchmark's argument before the
    // engine exists, so each run begins from the same point for its seed.
    platform::Time::Reset();
    platform::Random::InitState(static_cast<std::uint32_t>(state.range(0)));
    Modules::RestoreInitialValues();
    SaveLoadData::Open({});
    auto engine = std::make_unique<platform::Engine>();
    auto physics = std::make_unique<platform::PhysicsWorld>(*engine);
    platform::Physics::Install(physics.get());
    ItemsClock clock;
    clock.engine = engine.get();
    engine->AddSystem(&clock);
    engine->AddSystem(physics.get());
    const CharacterData* characters = CharacterData::Shipped();
    std::vector<std::string> errors;
    if (!characters || !RegisterGameScenes(*engine, errors)) std::abort();
    platform::Physics::gravity = {0, -characters->gravity, 0};
    platform::GameObject* players = engine->CreateGameObject("Players");
    // The autopilot's object has to survive the scene load that follows, as its thinking time is
    // read through the same pointer for the whole run.
    engine->DontDestroyOnLoad(players);
    auto* pilot = players->AddComponent<Autopilot>();
    Modules::autoTapPlay = true;
    Modules::levelUpgradeMagnet = Modules::maxLevelItem;  // a magnet for the whole minute
    engine->LoadScene("Loading");
    engine->Frame(frame);
    Modules::gameGuide = "NO";
    while (Modules::statusGame != StatusGame::play) engine->Frame(frame);
    // Two seconds of play at 60 frames a second pass before measuring, so the first frames of the
    // run stay out of the percentiles.
    engine->RunFrames(120, frame);
    std::vector<double> items, frames;
    // 3600 frames are one minute. A run that ends sooner stops the loop, and the frames counter
    // then shows how many were measured.
    for (int i = 0; i < 3600 && Modules::statusGame == StatusGame::play; ++i) {
      // Renews the magnet whenever it is no longer in use. This happens before the clock starts,
      // so the call itself is in neither figure.
      if (!Modules::useMagnet)
        if (auto* hero =
                Modules::mainCharacter ? Modules::mainCharacter->GetComponent<HeroController>() : nullptr)
          hero->RunFunctionItem(TypeItems::magnet, 0, false);
      clock.spent = 0;
      // The pilot's thinking time is a running sum, so the difference over the frame is what gets
      // subtracted: a 5 ms frame with 2 ms of thinking counts as 3 ms.
      const double thinking = pilot->secondsThinking;
      const auto start = Clock::now();
      engine->Frame(frame);
      frames.push_back(std::chrono::duration<double>(Clock::now() - start).count() -
                       (pilot->secondsThinking - thinking));
      items.push_back(clock.spent);
    }
    double total = 0;
    for (double f : items) total += f;
    // The time reported for the benchmark is the item updates summed over the run; whole frames
    // appear only in the counters.
    state.SetIterationTime(total);
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["items_median_ms"] = Percentile(items, 0.5) * 1e3;
    state.counters["items_p99_ms"] = Percentile(items, 0.99) * 1e3;
    state.counters["frame_median_ms"] = Percentile(frames, 0.5) * 1e3;
    state.counters["frame_p99_ms"] = Percentile(frames, 0.99) * 1e3;
    state.counters["coins"] = Modules::coinPlayer;
    // The engine goes first, while the physics world and the clock registered with it still exist.
    // Left to scope exit, the world would be destroyed before the engine.
    engine.reset();
    physics.reset();
    SaveLoadData::Close();
  }
}
// The arguments are random seeds. One iteration is a whole run, and the counters describe that run
// alone.
BENCHMARK(ItemsFrame)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
