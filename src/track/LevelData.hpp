#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/TypeItems.hpp"
#include "platform/Math.hpp"
#include "track/TypeBarrier.hpp"

namespace platform {
class DataFile;
}

// One collider of an obstacle kind, in the obstacle's local space.
struct ColliderData {
  platform::Vector3 center{0, 0, 0};
  platform::Vector3 size{1, 1, 1};
  platform::Vector3 rotation{0, 0, 0};  // Euler degrees
  TypeBarrier typeBarrier = TypeBarrier::normal;
  TypeFalling typeFalling = TypeFalling::back;
  bool supportSkis = false;
  bool isWallLeft = false;
  bool isWallRight = false;
  bool neverDestroy = false;
};

// A kind of obstacle: what the track's segments place.
struct ObstacleKind {
  std::string name;
  std::string look;  // how the renderer draws it
  float length = 0;
  float speedMove = 0;
  float farMoreHide = 0;
  bool lights = false;
  bool horn = false;
  int percentPlay = 100;
  float distancePlay = 70;
  bool dips = false;  // a bonus-road platform that dips and falls away
  std::vector<ColliderData> colliders;
};

// One content object of a segment: an obstacle, a pickup or a line of coins.
struct ContentData {
  enum class Kind { obstacle, pickup, coins };
  Kind kind = Kind::obstacle;
  std::string obstacle;              // kind name, for obstacles
  TypeItems item = TypeItems::coin;  // for pickups
  float x = 0;                       // lane centre offset (lane × lane width) plus any shift
  float y = 0;
  float z = 0;
  int percentShow = 100;
  int count = 1;                        // coins in a line
  float spacing = 3;                    // between coins, along z
  float rise = 0;                       // coins: height of the arc's peak over the line (arcs over a barrier)
  std::vector<ContentData> substitute;  // shown when the obstacle or pickup does not appear
};

struct SegmentData {
  std::string code;
  std::string theme;
  float length = 48;
  std::vector<std::string> alternatives;
  int percentRan = 0;
  bool supportMenu = true;
  bool ground = true;  // bonus roads float above the city without a ground
  std::vector<ContentData> content;
};

struct SceneData {
  std::string name;
  bool bonus = false;
  std::vector<std::string> codes;
};

// The track's tuning values; see data/README.md for why they are what they are.
struct TrackTuning {
  float laneWidth = 5;
  float numEditSpeed = 0.75f;
  float pointBySpeed = 1;
  float timeChangeSpeed = 3;
  float stepSpeedMove = 0.001f;
  float destanShowMore = 15;
  int maxShowTerrainFront = 4;
  int maxShowTerrainBack = 4;
  int handelPerTime = 10;

  // x of the inner faces of the side scenery's walls (mirrored at -x): one unit past the middle
  // of the verge between the outer lanes and the edge lanes (±2), so an edge swipe meets them
  // well before its lane's centre.
  float SideWallX() const { return 1.5f * laneWidth + 1; }
};

// The level data of data/track, read and checked at load. Every number has
// bounds (data/README.md), and so have the counts, so no data can make the
// game exhaust memory or hang while it builds the track.
struct LevelData {
  static constexpr std::size_t maxSegments = 512;
  static constexpr std::size_t maxScenes = 32;
  static constexpr std::size_t maxScenePositions = 128;
  static constexpr std::size_t maxPoolSegments = 256;  // positions of all scenes together
  static constexpr int maxCoinsInLine = 100;
  static constexpr int maxCoinsInSegment = 200;
  static constexpr int maxObjectsInSegment = 64;      // obstacles and pickups, substitutes included
  static constexpr long long maxPoolObjects = 20000;  // coins and objects of all positions together

  TrackTuning tuning;
  std::vector<std::string> themes;
  std::map<std::string, ObstacleKind> kinds;
  std::vector<SegmentData> segments;
  std::vector<SceneData> scenes;

  // Reads track.json, obstacles.json, segments.json and scenes.json from `folder`.
  // Every problem found is appended to `errors` as "file: field: what is wrong";
  // the result is empty when there is any.
  static std::optional<LevelData> Load(const std::filesystem::path& folder, std::vector<std::string>& errors);
  // The same from files already parsed, which share one error list.
  static std::optional<LevelData> Read(const platform::DataFile& track, const platform::DataFile& obstacles,
                                       const platform::DataFile& segments, const platform::DataFile& scenes);

  const SegmentData* FindSegment(const std::string& code) const;
};
