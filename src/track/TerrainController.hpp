#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.hpp"
#include "platform/Engine.hpp"
#include "platform/Math.hpp"
#include "platform/Ref.hpp"
#include "track/CreatePoolTerrains.hpp"
#include "track/TerrainInformation.hpp"

namespace platform {
class Sprite;
}

// Assembles, moves and recycles the row of segments; switches scenes, ramps
// the map speed and counts the distance score.
class TerrainController : public platform::Component {
 public:
  using Segment = platform::Ref<TerrainInformation>;

  int indexScenesNow = 0;
  std::vector<int> listIndexScenesNormal;
  std::vector<int> listIndexScenesBonus;
  int maxShowTerrainFront = 4;
  int maxShowTerrainBack = 4;
  int originMaxShowFront = 4;
  int originMaxShowBack = 4;
  int runFront = 1;
  std::vector<Segment> listShowTerrain;
  int runCodeTerrain = 0;
  float pointCodeTerrain = 0;
  std::string listCodeTerrain;
  float numEditSpeed = 0.75f;
  float pointBySpeed = 1;
  float timeChangeSpeed = 3;
  float stepSpeedMove = 0.001f;
  float destanShowMore = 15;
  platform::Ref<CreatePoolTerrains> poolTerrains;
  platform::Ref<platform::GameObject> panelFakeCity;  // the city backdrop of the normal scenes
  float oldSpeedGame = 1;
  int oldIndexScenesNow = -1;
  float pointFirst = 0;
  float distanEffect = 3;
  float speedEffect = 0.25f;

  // Totals since the controller woke, for summaries and tools.
  long long segmentsPlaced = 0;
  double distanceTravelled = 0;

  // The controller of the running main scene, if any.
  static TerrainController* Instance();
  // The track has moved and counted the score in this frame's LateUpdate.
  bool MovedThisFrame() const;

  void ResetTerrain();
  void SetNewScene(int indexScene);
  void SetBonusScene();
  // (scene, code position, first-segment z, ground height); rewrites listCodeTerrain.
  platform::Vector4 GetPointRunTerrain();
  // Remembers and saves where the running track stands, so the next run starts
  // there; nothing without a track or where no segment fits the menu.
  static void UpdateIndexRunTerrain();
  void UpdateSpeedMap();
  void UpdateSpeedBack();

  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override;

  // Codes of a code list text, and back.
  static std::vector<std::string> SplitCodes(const std::string& text);
  static std::string JoinCodes(const std::vector<std::string>& codes);
  // The score as the HUD shows it: rounded, at least 7 digits.
  static std::string ScoreText(float score);

 private:
  void AddNewTerrain(bool handleSafe);
  void RewindEnd(bool handleSafe);
  void ClearTrack();
  void PlaceFront(int count, bool firstHandleSafe);
  bool SceneValid(int index) const;
  std::string CodesOnTrack() const;
  void UpdateGameOverPush();
  std::int64_t movedFrame_ = -1;
};
