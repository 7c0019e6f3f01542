// The cost of a frame of play with the hero running on the full track: the
// whole headless frame (physics steps, hero, track, pickups) and the physics
// step alone, median and 99th percentile over a minute of play. The autopilot
// plays; after a game over it goes back to the menu and starts the next run,
// until a minute has been played. The frames between runs and the autopilot's
// own thinking are left out of the figures.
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
#include "platform/Engine.hpp"
#include "platform/Physics.hpp"
#include "platform/Random.hpp"
#include "platform/Time.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "runner/CharacterData.hpp"
#include "scenes/GameScenes.hpp"

namespace {

constexpr float frame = 1.0f / 60.0f;
using Clock = std::chrono::steady_clock;

// Times the physics world's step: one system before it, one after it.
struct StepClock : platform::EngineSystem {
  bool start;
  Clock::time_point* began;
  std::vector<double>* steps;
  StepClock(bool s, Clock::time_point* b, std::vector<double>* out) : start(s), began(b), steps(out) {}
  void FixedStep(float) override {
    if (start)
      *began = Clock::now();
    else
      steps->push_back(std::chrono::duration<double>(Clock::now() - *began).count());
  }
};

struct Game {
  std::unique_ptr<platform::Engine> engine;
  std::unique_ptr<platform::PhysicsWorld> physics;
  Autopilot* pilot = nullptr;
  Clock::time_point began;
  std::vector<double> steps;
  StepClock before{true, &began, &steps}, after{false, &began, &steps};

  explicit Game(std::uint32_t seed) {
    platform::Time::Reset();
    platform::Random::InitState(seed);
    Modules::RestoreInitialValues();
    SaveLoadData::Open({});
    engine = std::make_unique<platform::Engine>();
    physics = std::make_unique<platform::PhysicsWorld>(*engine);
    platform::Physics::Install(physics.get());
    engine->AddSystem(&before);
    engine->AddSystem(physics.get());
    engine->AddSystem(&after);
    const CharacterData* characters = CharacterData::Shipped();
    std::vector<std::string> errors;
    if (!characters || !RegisterGameScenes(*engine, errors)) std::abort();
    platform::Physics::gravity = {0, -characters->gravity, 0};
    platform::GameObject* players = engine->CreateGameObject("Players");
    engine->DontDestroyOnLoad(players);
    pilot = players->AddComponent<Autopilot>();
    Modules::autoTapPlay = true;
    engine->LoadScene("Loading");
    engine->Frame(frame);
    Modules::gameGuide = "NO";
  }
  ~Game() {
    engine.reset();
    physics.reset();
    SaveLoadData::Close();
  }
};

void RunnerFrame(benchmark::State& state) {
  for (auto _ : state) {
    Game game(static_cast<std::uint32_t>(state.range(0)));
    while (Modules::statusGame != StatusGame::play) game.engine->Frame(frame);
    game.engine->RunFrames(120, frame);  // two seconds in: the whole track placed, the hero running
    game.steps.clear();
    std::vector<double> frames;
    int runs = 1;
    bool wasPlaying = true;
    for (int i = 0; frames.size() < 3600 && i < 4 * 3600; ++i) {
      const bool playing = Modules::statusGame == StatusGame::play;
      if (playing && !wasPlaying) ++runs;
      wasPlaying = playing;
      const std::size_t steps = game.steps.size();
      const double thinking = game.pilot->secondsThinking;
      const auto start = Clock::now();
      game.engine->Frame(frame);
      const double spent = std::chrono::duration<double>(Clock::now() - start).count();
      if (playing) {
        frames.push_back(spent - (game.pilot->secondsThinking - thinking));
      } else {
        game.steps.resize(steps);
      }
    }
    double total = 0;
    for (double f : frames) total += f;
    state.SetIterationTime(total);
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["runs"] = runs;
    state.counters["frame_median_ms"] = Percentile(frames, 0.5) * 1e3;
    state.counters["frame_p99_ms"] = Percentile(frames, 0.99) * 1e3;
    state.counters["physics_median_ms"] = Percentile(game.steps, 0.5) * 1e3;
    state.counters["physics_p99_ms"] = Percentile(game.steps, 0.99) * 1e3;
    state.counters["autopilot_ms_per_frame"] =
        game.pilot->secondsThinking * 1e3 / static_cast<double>(frames.size());
  }
}
BENCHMARK(RunnerFrame)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
