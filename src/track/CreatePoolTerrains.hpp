#pragma once
#include <string>
#include <vector>

#include "platform/Component.hpp"
#include "platform/Engine.hpp"
#include "platform/Ref.hpp"
#include "track/TerrainInformation.hpp"

// A segment kind: its code and the builder of one segment of it.
struct TerrainPrototype {
  std::string codeTerrain;
  platform::Prefab prefab;
};

// One scene's code list.
struct ListCodeTerrain {
  std::vector<std::string> listTerrain;
};

// One scene's pooled segments, one per code, in code order (null: no prototype).
struct ListUseTerrain {
  std::vector<platform::Ref<TerrainInformation>> listTerrain;
};

// Builds every segment of every scene once, one per physics step, as children
// of its own object, which outlives scene loads.
class CreatePoolTerrains : public platform::Component {
 public:
  std::vector<TerrainPrototype> listTypeTerrain;
  std::vector<ListCodeTerrain> listSceneTerrain;
  std::vector<ListUseTerrain> listUseTerrain;
  int totalObject = 0;
  int runTime = 0;
  bool mesStart = false;
  int indexI = 0;
  int indexJ = 0;
  std::vector<platform::Ref<TerrainInformation>> listTerrainNow;

  void CallStart();
  // Fraction of the pool built, 0 to 1.
  float GetPercent() const;
  void Awake() override;
  void FixedUpdate() override;

 private:
  void BuildOne();
  void SkipEmptyScenes();
};
