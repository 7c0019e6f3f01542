// Start-up cost of the game's sounds (reading data/sounds/sounds.json and
// rendering every clip) and the mixer's cost per callback buffer.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.hpp"
#include "platform/Paths.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/Mixer.hpp"
#include "platform/audio/SoundBank.hpp"

namespace {

// The path is worked out on the first call, not at namespace scope, because main sets the data
// root and a constant built before main would be read too early.
const std::filesystem::path& SoundsFile() {
  static const std::filesystem::path path = platform::DataRoot() / "sounds" / "sounds.json";
  return path;
}

void ReadDescriptions(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<std::string> errors;
    benchmark::DoNotOptimize(platform::SoundBank::Read(SoundsFile(), errors));
  }
}
BENCHMARK(ReadDescriptions)->Unit(benchmark::kMillisecond);

// What start-up pays: every clip (wall time).
void LoadAllSounds(benchmark::State& state) {
  std::size_t samples = 0;
  for (auto _ : state) {
    std::vector<std::string> errors;
    const auto clips = platform::SoundBank::Load(SoundsFile(), errors);
    // Reset on every pass, so the counter shows the sound of one load and not the sum over all
    // iterations.
    samples = 0;
    for (const auto& [name, clip] : clips) samples += clip->samples.size();
    if (!errors.empty()) state.SkipWithError(errors.front().c_str());
  }
  // One sample counts as 1/44100 of a second, so 88200 samples are reported as 2 seconds.
  state.counters["seconds of sound"] = static_cast<double>(samples) / 44100;
}
BENCHMARK(LoadAllSounds)->Unit(benchmark::kMillisecond)->UseRealTime();  // spread over the cores

// The descriptions are read before the loop, so only the rendering is timed. A name that is
// missing from them ends the benchmark with an error.
void RenderOneSound(benchmark::State& state, const char* name) {
  std::vector<std::string> errors;
  const auto sounds = platform::SoundBank::Read(SoundsFile(), errors);
  const auto found = sounds.find(name);
  if (found == sounds.end()) {
    state.SkipWithError("no such sound");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(platform::Synth::Render(found->second));
}
BENCHMARK_CAPTURE(RenderOneSound, music, "audioBackgrond")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RenderOneSound, coin, "audioCoin")->Unit(benchmark::kMillisecond);

// One 1024-frame callback buffer with `voices` players at mixed pitches.
void MixBuffer(benchmark::State& state) {
  platform::Engine engine;
  platform::Mixer mixer;
  platform::AudioOutput::Install(&mixer);
  auto clip = std::make_shared<platform::AudioClip>();
  clip->samples.assign(44100, 0.25f);
  for (int i = 0; i < state.range(0); ++i) {
    auto* source = engine.CreateGameObject("Sound")->AddComponent<platform::AudioSource>();
    source->clip = clip;
    source->loop = true;
    // Each voice gets its own pitch: 0.75 for the first, 1.0 for the sixth and 2.3 for the last of
    // 32.
    source->pitch = 0.75f + 0.05f * static_cast<float>(i);
    source->Play();
  }
  // Two floats per frame, so 1024 frames need 2048.
  std::vector<float> out(2 * 1024);
  for (auto _ : state) {
    mixer.Mix(out.data(), 1024);
    benchmark::DoNotOptimize(out.data());
  }
  // The mixer is a local that dies before the engine, which was declared first, so the global
  // pointer to it is cleared while both still exist.
  platform::AudioOutput::Install(nullptr);
}
BENCHMARK(MixBuffer)->Arg(1)->Arg(9)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace
