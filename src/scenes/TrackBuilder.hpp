#pragma once
#include <memory>
#include <vector>

#include "platform/Engine.hpp"
#include "track/CreatePoolTerrains.hpp"
#include "track/LevelData.hpp"

class TerrainController;

// Turns level data into segment prototypes and configures the track from it.
class TrackBuilder {
 public:
  explicit TrackBuilder(std::shared_ptr<const LevelData> data) : data_(std::move(data)) {}

  // One prototype per segment kind, in data order.
  std::vector<TerrainPrototype> Prototypes() const;
  // One code list per scene, in data order.
  std::vector<ListCodeTerrain> SceneCodes() const;
  // Tuning values and scene lists of the controller; call before it wakes.
  void Configure(TerrainController& controller) const;

  // The side scenery's walls, standing beside the runner rather than moving with the segments,
  // so a side bump never meets the seam between two segments.
  platform::Prefab SidesPrefab() const;
  platform::Prefab SegmentPrefab(const SegmentData& segment) const;
  void BuildSegment(const SegmentData& segment, platform::GameObject& root) const;
  // A pickup of `item` with its model and trigger under `parent`.
  static platform::GameObject* BuildPickup(TypeItems item, platform::GameObject& parent);

 private:
  platform::GameObject* BuildContent(const SegmentData& segment, const ContentData& content,
                                     platform::GameObject& parent, platform::GameObject& insteads,
                                     platform::GameObject& coinInsteads) const;
  platform::GameObject* BuildObstacle(const ObstacleKind& kind, platform::GameObject& parent) const;
  void BuildCoins(const ContentData& coins, platform::GameObject& parent,
                  const platform::Vector3& origin) const;

  std::shared_ptr<const LevelData> data_;  // prefabs keep it alive
};
