// The cost of posing one character a frame: sampling its clip on the skeleton
// (blending when a new clip has just begun) and the world matrices of its
// posed pieces, as the renderer takes them. Runner and chaser, with the
// shipped figures and motions.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/ClipPlayer.hpp"
#include "platform/Engine.hpp"
#include "platform/MeshRenderer.hpp"
#include "platform/Time.hpp"
#include "platform/Transform.hpp"
#include "runner/CharacterData.hpp"
#include "scenes/CharacterArt.hpp"
#include "scenes/CharacterMotions.hpp"

namespace {

using platform::AnimationClip;

struct Figure {
  platform::Engine engine;
  platform::ClipPlayer* player = nullptr;
  std::vector<platform::MeshRenderer*> pieces;

  explicit Figure(const std::string& look) {
    platform::GameObject* root = engine.CreateGameObject("Figure");
    player = root->AddComponent<platform::ClipPlayer>();
    CharacterArt::BuildFigure(*root, look);
    root->GetComponentsInChildren(pieces);
  }
  // One frame of posing and the matrices the renderer reads.
  void Frame() {
    player->Update();
    for (platform::MeshRenderer* piece : pieces)
      benchmark::DoNotOptimize(piece->gameObject().transform().localToWorldMatrix());
  }
};

platform::AnimationClipRef HeroClip(const std::string& field, float length) {
  const auto& motions = CharacterMotions::Hero();
  auto it = motions.find(field);
  return std::make_shared<const AnimationClip>(
      AnimationClip{field, length, it == motions.end() ? nullptr : it->second.front()});
}

void BM_PoseRunnerRunning(benchmark::State& state) {
  Figure figure("001");
  platform::Time::deltaTime = 1.0f / 60;
  figure.player->Play(HeroClip("aniRunNormal", 0.8f), 1.75f, platform::ClipPlayer::WrapMode::loop);
  for (auto _ : state) figure.Frame();
  state.counters["pieces"] = static_cast<double>(figure.pieces.size());
}
BENCHMARK(BM_PoseRunnerRunning);

// A new clip every fourth frame: every frame is a blended one.
void BM_PoseRunnerBlending(benchmark::State& state) {
  Figure figure("001");
  platform::Time::deltaTime = 1.0f / 60;
  const platform::AnimationClipRef clips[] = {HeroClip("aniRunNormal", 0.8f), HeroClip("aniDownNormal", 2.1f),
                                              HeroClip("aniJumpNormal", 2.0f),
                                              HeroClip("aniLeftNormal", 0.9f)};
  std::size_t frame = 0;
  for (auto _ : state) {
    if (frame % 4 == 0) figure.player->Play(clips[frame / 4 % 4], 3, platform::ClipPlayer::WrapMode::once);
    ++frame;
    figure.Frame();
  }
}
BENCHMARK(BM_PoseRunnerBlending);

void BM_PoseChaserRunning(benchmark::State& state) {
  Figure figure("chaser");
  platform::Time::deltaTime = 1.0f / 60;
  figure.player->Play(CharacterMotions::Chaser("aniRun"), 0.75f, platform::ClipPlayer::WrapMode::loop);
  for (auto _ : state) figure.Frame();
}
BENCHMARK(BM_PoseChaserRunning);

}  // namespace
