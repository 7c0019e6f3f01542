#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Math.hpp"

namespace platform {

class DataNode;

// One pose of a bone: at `time` (a share of the clip, 0 to 1) the bone turns by
// `eulerAngles` (degrees) from its rest rotation and moves by `offset` from its
// rest position. Angles are interpolated as numbers, so a key pair of 0 and 360
// makes a whole turn.
struct BoneKey {
  float time = 0;
  Vector3 eulerAngles{0, 0, 0};
  Vector3 offset{0, 0, 0};
};

struct BoneTrack {
  std::string bone;           // the name of a descendant of the clip player's object
  std::vector<BoneKey> keys;  // by time; held before the first and after the last
};

// A keyframed motion of a small skeleton, without a length of its own.
struct Motion {
  std::vector<BoneTrack> tracks;

  // The motions of a data node {"name": {"Bone": [[t, rx, ry, rz], [t, rx, ry, rz, ox, oy, oz], ...]}};
  // faults are reported on the node and the faulty motion is left out.
  static std::map<std::string, std::shared_ptr<const Motion>> Read(const DataNode& motions);
};

// A clip: a name, a length in seconds at speed 1 and the motion it plays
// stretched over that length (none: the clip only keeps time).
struct AnimationClip {
  std::string name;
  float length = 1;
  std::shared_ptr<const Motion> motion;
};
using AnimationClipRef = std::shared_ptr<const AnimationClip>;

// A bone's local pose.
struct BonePose {
  Vector3 position{0, 0, 0};
  Quaternion rotation{1, 0, 0, 0};
};

// The pose of `track` at `share` of its clip, from the bone's rest pose.
BonePose SampleTrack(const BoneTrack& track, float share, const BonePose& rest);

}  // namespace platform
