/*
 * Builds a working miniature track for tests, without the game's own segment data. Build turns the
 * given kinds and scenes into a pool, runs frames until the pool is full, and only then creates
 * the controller. The test lays the track itself with ResetTerrain, which Build does not call, so
 * it can still change Modules or the controller first. Codes, Zs and Play need terrain and so work
 * only after Build.
 */
#pragma once
#include <string>
#include <vector>

#include "track/CreatePoolTerrains.hpp"
#include "track/TerrainController.hpp"
#include "unit/core/ModulesFixture.hpp"

// A small track built in the test: segment kinds, scenes of codes, the pool
// filled through its physics steps and a controller on a camera.
class TrackTest : public ModulesTest {
 public:
  // The defaults describe a plain segment that is fit for the menu and never replaced, so a test
  // names only what it is about.
  struct Kind {
    std::string code;
    float length = 10;
    bool supportMenu = true;
    std::vector<std::string> alternatives = {};
    // Chance in percent that one of the alternatives takes this segment's place.
    int percentRan = 0;
  };

  // the real track past the first-run guide, which loops the first positions; the guide has its own tests
  TrackTest() { Modules::gameGuide = "NO"; }

 protected:
  // Scenes are numbered by their place in the list; normal and bonus hold those numbers.
  void Build(const std::vector<Kind>& kinds, const std::vector<std::vector<std::string>>& scenes,
             std::vector<int> normal, std::vector<int> bonus) {
    platform::GameObject* poolObject =
        engine->Instantiate({"Pool", [&](platform::GameObject& root) {
                               pool = root.AddComponent<CreatePoolTerrains>();
                               for (const Kind& kind : kinds)
                                 pool->listTypeTerrain.push_back(
                                     {kind.code, {kind.code, [kind](platform::GameObject& segment) {
                                                    // Runs once for each segment the pool builds, after
                                                    // the loop has ended, which is why kind is captured
                                                    // as a copy.
                                                    auto* info = segment.AddComponent<TerrainInformation>();
                                                    info->codeTerrain = kind.code;
                                                    info->lengthTerrain = kind.length;
                                                    info->supportMenu = kind.supportMenu;
                                                    info->listTerrainRan = kind.alternatives;
                                                    info->percentRan = kind.percentRan;
                                                  }}});
                               for (const auto& codes : scenes) pool->listSceneTerrain.push_back({codes});
                             }});
    // Published before the controller exists, so the controller can find the finished pool through
    // Modules.
    Modules::poolTerrains = poolObject;
    pool->CallStart();
    while (pool->GetPercent() < 1) Frames(1);
    engine->Instantiate({"MainCamera", [&](platform::GameObject& camera) {
                           terrain = camera.AddComponent<TerrainController>();
                           // Moving out of the captured parameters is possible because this
                           // builder runs inside the Instantiate call, while they are still alive,
                           // and runs once.
                           terrain->listIndexScenesNormal = std::move(normal);
                           terrain->listIndexScenesBonus = std::move(bonus);
                           terrain->numEditSpeed = 10;
                         }});
  }

  std::vector<std::string> Codes() const {
    std::vector<std::string> codes;
    // An empty entry appears as "?", so a failed comparison shows the gap instead of crashing.
    for (const auto& s : terrain->listShowTerrain) codes.push_back(s ? s->codeTerrain : "?");
    return codes;
  }
  std::vector<float> Zs() const {
    std::vector<float> zs;
    for (const auto& s : terrain->listShowTerrain) zs.push_back(s->transform().position().z);
    return zs;
  }
  // Advances the track by whole frames in play.
  void Play(int frames) {
    // The status stays at play after the call; a test that needs the menu has to set it again.
    Modules::statusGame = StatusGame::play;
    Frames(frames);
  }

  CreatePoolTerrains* pool = nullptr;
  TerrainController* terrain = nullptr;
};
