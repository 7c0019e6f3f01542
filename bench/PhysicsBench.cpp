// Cost of the physics world on a track-like scene: segments of static boxes
// moved every frame toward a dynamic hero that stands on them.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody.hpp"

using namespace platform;

namespace {

// The engine is declared before the world that refers to it, so it is built first and destroyed
// last.
struct Track {
  explicit Track(int colliders) {
    // Physics settings are global, so they are reset before each track to keep one benchmark's
    // changes out of the next.
    Physics::ResetSettings();
    world = std::make_unique<PhysicsWorld>(engine);
    Physics::Install(world.get());
    engine.AddSystem(world.get());
    constexpr int perSegment = 20;
    // Colliders come in segments of 20 placed 20 units apart: 100 make five segments, at z 0 to
    // 80. The inner loop's second condition cuts the last segment short when the count is no
    // multiple of 20.
    for (int i = 0; i < colliders; i += perSegment) {
      GameObject* segment = engine.CreateGameObject("segment");
      segment->transform().localPosition = {0, 0, static_cast<float>(i)};
      segments.push_back(segment);
      for (int j = 0; j < perSegment && i + j < colliders; ++j) {
        GameObject* piece = engine.CreateGameObject("piece", segment);
        // Piece 0 is the ground slab and the others are barriers in three lanes: pieces 3, 4 and 5
        // get x -5, 0 and 5. Barriers 2 high at y 1.5 have their base at 0.5, the top of the slab.
        piece->transform().localPosition = {static_cast<float>(j % 3 - 1) * 5, j == 0 ? 0.0f : 1.5f,
                                            static_cast<float>(j)};
        piece->layer = Layers::NameToLayer(j == 0 ? "KRV-Terrain" : "KRV-Barrier");
        piece->AddComponent<BoxCollider>()->size = j == 0 ? Vector3(15, 1, 20) : Vector3(1, 2, 1);
      }
    }
    hero = engine.CreateGameObject("hero");
    hero->transform().localPosition = {0, 1.5f, 0};
    hero->AddComponent<BoxCollider>()->size = {1, 2, 1};
    hero->AddComponent<Rigidbody>()->constraints = RigidbodyConstraints::freezeRotation;
  }
  ~Track() {
    // The order matters: the objects are given to Destroy, a frame of zero length runs, and only
    // then does the world go.
    for (GameObject* s : segments) engine.Destroy(s);
    engine.Destroy(hero);
    engine.Frame(0);
    world.reset();
  }
  // Only the segments are written and their pieces follow as children, so 500 colliders move with
  // 25 writes.
  void Scroll(float dz) {
    for (GameObject* s : segments) s->transform().localPosition.z -= dz;
  }

  Engine engine;
  std::unique_ptr<PhysicsWorld> world;
  std::vector<GameObject*> segments;
  GameObject* hero = nullptr;
};

// One fixed step: sync of every moved collider, the step, write-back, contacts.
void BM_StepWithMovingTrack(benchmark::State& state) {
  Track track(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // 0.4 units per step of 0.02 s is a track speed of 20 units a second.
    track.Scroll(0.4f);
    track.world->FixedStep(0.02f);
  }
  // Items are colliders times steps, which makes the rate comparable between track sizes.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StepWithMovingTrack)->Arg(100)->Arg(500)->Arg(2000);

// A ground probe after the track moved: the query brings every collider up to date first.
void BM_RaycastAfterMove(benchmark::State& state) {
  Track track(static_cast<int>(state.range(0)));
  Physics::autoSyncTransforms = state.range(1) != 0;
  RaycastHit hit;
  for (auto _ : state) {
    // The step is tiny but still moves every segment; a thousand iterations shift the track by
    // just one unit.
    track.Scroll(0.001f);
    benchmark::DoNotOptimize(track.world->Raycast({0, 1.5f, 0}, {0, -1, 0}, Physics::infinity,
                                                  Layers::Mask({"KRV-Terrain"}), hit));
  }
  Physics::autoSyncTransforms = true;
}
BENCHMARK(BM_RaycastAfterMove)->Args({500, 1})->Args({2000, 1})->Args({2000, 0});

// Further probes in the same frame: nothing moved since the last one.
void BM_RaycastUnmoved(benchmark::State& state) {
  Track track(static_cast<int>(state.range(0)));
  RaycastHit hit;
  for (auto _ : state)
    benchmark::DoNotOptimize(track.world->Raycast({0, 1.5f, 0}, {0, -1, 0}, Physics::infinity,
                                                  Layers::Mask({"KRV-Terrain"}), hit));
}
BENCHMARK(BM_RaycastUnmoved)->Arg(500)->Arg(2000);

void BM_OverlapSphere(benchmark::State& state) {
  Track track(static_cast<int>(state.range(0)));
  // Synced once by hand with automatic sync off, so the loop times the query alone. The sphere
  // ends at z 15 and the second segment's barriers begin beyond 20, so both track sizes give the
  // same hits.
  Physics::autoSyncTransforms = false;
  track.world->SyncTransforms();
  for (auto _ : state)
    benchmark::DoNotOptimize(track.world->OverlapSphere({0, 1, 0}, 15, Layers::Mask({"KRV-Barrier"})));
  Physics::autoSyncTransforms = true;
}
BENCHMARK(BM_OverlapSphere)->Arg(500)->Arg(2000);

}  // namespace
