#pragma once
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/Paths.hpp"
#include "scenes/TrackBuilder.hpp"
#include "support/TempDir.hpp"
#include "track/CreatePoolTerrains.hpp"
#include "track/LevelData.hpp"
#include "track/TerrainController.hpp"
#include "unit/runner/RunnerFixture.hpp"

// Level data written in the test (with the shipped tuning and obstacle kinds)
// and, on request, the real track built from it: pool, segments, controller and
// the walls along its sides.
class LevelTest : public RunnerTest {
 protected:
  using json = nlohmann::json;

  // A segment of `length` with obstacles {kind, lane, z} (and optional percentShow with no substitute).
  static json Segment(const std::string& code, const std::vector<json>& obstacles, float length = 48) {
    json content = json::array();
    for (const json& o : obstacles) content.push_back(o);
    return {{"code", code}, {"theme", "downtown"}, {"length", length}, {"content", content}};
  }
  static json Obstacle(const std::string& kind, int lane, float z) {
    return {{"obstacle", kind}, {"lane", lane}, {"z", z}};
  }
  // Segments plus scenes: `normal` becomes the first normal scene, a quiet one and a bonus road follow.
  std::shared_ptr<const LevelData> Level(std::vector<json> segments, std::vector<std::string> normal) {
    segments.push_back(Segment("quiet", {}));
    segments.push_back({{"code", "road"}, {"theme", "downtown"}, {"length", 48}, {"ground", false}});
    const json scenes = {
        {"scenes",
         {{{"name", "test"}, {"kind", "normal"}, {"codes", normal}},
          {{"name", "quiet"}, {"kind", "normal"}, {"codes", std::vector<std::string>(6, "quiet")}},
          {{"name", "road"}, {"kind", "bonus"}, {"codes", std::vector<std::string>(6, "road")}}}}};
    const auto shipped = platform::DataRoot() / "track";
    std::filesystem::copy_file(shipped / "track.json", dir.path / "track.json",
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(shipped / "obstacles.json", dir.path / "obstacles.json",
                               std::filesystem::copy_options::overwrite_existing);
    std::ofstream(dir.path / "segments.json") << json{{"segments", segments}}.dump(1);
    std::ofstream(dir.path / "scenes.json") << scenes.dump(1);
    std::vector<std::string> errors;
    auto data = LevelData::Load(dir.path, errors);
    for (const std::string& e : errors) ADD_FAILURE() << e;
    return data ? std::make_shared<const LevelData>(std::move(*data)) : nullptr;
  }
  // The pool filled and the controller placing the first scene's segments.
  void BuildTrack(const std::shared_ptr<const LevelData>& level) {
    const TrackBuilder builder(level);
    platform::GameObject* poolObject = engine->Instantiate({"Pool", [&](platform::GameObject& root) {
                                                              pool = root.AddComponent<CreatePoolTerrains>();
                                                              pool->listTypeTerrain = builder.Prototypes();
                                                              pool->listSceneTerrain = builder.SceneCodes();
                                                            }});
    Modules::poolTerrains = poolObject;
    pool->CallStart();
    while (pool->GetPercent() < 1) Frames(1);
    engine->Instantiate(builder.SidesPrefab());
    engine->Instantiate({"MainCamera", [&](platform::GameObject& camera) {
                           terrain = camera.AddComponent<TerrainController>();
                           builder.Configure(*terrain);
                         }});
    terrain->ResetTerrain();
  }

  TempDir dir;
  CreatePoolTerrains* pool = nullptr;
  TerrainController* terrain = nullptr;
};
