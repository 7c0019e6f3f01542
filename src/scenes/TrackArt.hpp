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
void DecoratePickup(platform::GameObject& pickup, TypeItems item);
// The model of an item's look under `parent`, named "Model", without motion.
platform::GameObject* PickupModel(platform::GameObject& parent, TypeItems item);

}  // namespace TrackArt
