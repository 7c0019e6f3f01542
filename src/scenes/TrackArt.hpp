#pragma once
#include <string>

#include "core/TypeItems.hpp"
#include "platform/Engine.hpp"
#include "track/LevelData.hpp"

// The look of the track: meshes for segments, obstacles and pickups, built from
// level data in the segment's theme.
namespace TrackArt {

// Ground, lanes and side scenery of a segment (side scenery goes under `twoSide`).
void DecorateSegment(platform::GameObject& root, platform::GameObject& twoSide, const SegmentData& segment,
                     const LevelData& data);
void DecorateObstacle(platform::GameObject& root, const ObstacleKind& kind, const std::string& theme);
// The pickup's model, spinning and bobbing; returns it.
platform::GameObject* DecoratePickup(platform::GameObject& pickup, TypeItems item);
// The models mission pickups wear, one per goal item, and the challenge
// pickups' letters A to Z.
inline constexpr int goalItems = 3;
platform::Prefab GoalItemModel(int item);
platform::Prefab LetterModel(char letter);
// The model of an item's look under `parent`, named "Model", without motion.
platform::GameObject* PickupModel(platform::GameObject& parent, TypeItems item);

}  // namespace TrackArt
