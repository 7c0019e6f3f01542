/*
 * Turns the scenes' code lists into inactive segment objects, one per physics step, so the cost is
 * spread over the load. CallStart resets the cursors and counts the work; FixedUpdate then runs
 * BuildOne until runTime reaches totalObject. indexI and indexJ point at the next scene and code,
 * and a finished scene's segments move from listTerrainNow to listUseTerrain.
 */
#include "track/CreatePoolTerrains.hpp"

#include "platform/Log.hpp"

void CreatePoolTerrains::Awake() { engine().DontDestroyOnLoad(&gameObject()); }

void CreatePoolTerrains::CallStart() {
  indexI = indexJ = totalObject = runTime = 0;
  listTerrainNow.clear();
  for (const ListCodeTerrain& scene : listSceneTerrain)
    totalObject += static_cast<int>(scene.listTerrain.size());
  mesStart = true;
}

float CreatePoolTerrains::GetPercent() const {
  // With nothing to build, a started pool reads as complete, which also avoids dividing by zero.
  if (totalObject <= 0) return mesStart ? 1.0f : 0.0f;
  return static_cast<float>(runTime) / static_cast<float>(totalObject);
}

void CreatePoolTerrains::FixedUpdate() {
  if (mesStart && runTime < totalObject) BuildOne();
}

void CreatePoolTerrains::SkipEmptyScenes() {
  while (indexI < static_cast<int>(listSceneTerrain.size()) && listSceneTerrain[indexI].listTerrain.empty()) {
    // An empty scene still gets an entry, so listUseTerrain keeps the indices of listSceneTerrain.
    listUseTerrain.push_back({});
    ++indexI;
  }
}

void CreatePoolTerrains::BuildOne() {
  SkipEmptyScenes();
  const std::vector<std::string>& codes = listSceneTerrain[indexI].listTerrain;
  const std::string& code = codes[indexJ];
  platform::Ref<TerrainInformation> built;
  for (const TerrainPrototype& prototype : listTypeTerrain) {
    if (prototype.codeTerrain != code) continue;
    platform::GameObject* copy = engine().Instantiate(prototype.prefab, &gameObject());
    if (auto* info = copy->GetComponent<TerrainInformation>()) {
      info->GetStart();
      built = info;
    } else {
      platform::Log("track: segment prototype " + code + " has no TerrainInformation");
    }
    copy->SetActive(false);
    break;
  }
  if (!built) platform::Log("track: no segment prototype has the code " + code + "; its slot stays empty");
  // Pushed even when null, so a segment's index stays its code's index.
  listTerrainNow.push_back(built);
  ++runTime;
  ++indexJ;
  if (indexJ >= static_cast<int>(codes.size())) {
    listUseTerrain.push_back({std::move(listTerrainNow)});
    listTerrainNow.clear();
    indexJ = 0;
    ++indexI;
    SkipEmptyScenes();
  }
}
