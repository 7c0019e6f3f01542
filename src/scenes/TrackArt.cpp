#include "scenes/TrackArt.hpp"

namespace TrackArt {

void DecorateSegment(platform::GameObject&, platform::GameObject&, const SegmentData&, const LevelData&) {}
void DecorateObstacle(platform::GameObject&, const ObstacleKind&, const std::string&) {}
void DecoratePickup(platform::GameObject&, TypeItems) {}

}  // namespace TrackArt
