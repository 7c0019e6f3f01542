/*
 * Reads keyframed motions from a data node and works out a bone's pose at a share of the clip.
 * Motion::Read lets keys into a track only in time order, and SampleTrack relies on that order for
 * its binary search.
 */
#include "platform/AnimationClip.hpp"

#include <algorithm>

#include "platform/DataFile.hpp"

namespace platform {

std::map<std::string, std::shared_ptr<const Motion>> Motion::Read(const DataNode& motions) {
  std::map<std::string, std::shared_ptr<const Motion>> out;
  for (const auto& [name, bones] : motions.Members({1, 256})) {
    // The fault count before and after the bones tells whether this motion had a fault; one bad
    // key drops the whole motion but not its neighbours.
    const std::size_t before = bones.faults();
    auto motion = std::make_shared<Motion>();
    for (const auto& [bone, keys] : bones.Members({1, 32})) {
      BoneTrack track{bone, {}};
      for (const DataNode& key : keys.Items({1, 32})) {
        const std::vector<DataNode> numbers = key.Items({4, 7});
        if (numbers.size() != 4 && numbers.size() != 7) {
          if (!numbers.empty()) key.Fault("a key is [time, x, y, z] or [time, x, y, z, dx, dy, dz]");
          continue;
        }
        BoneKey k;
        float v[7] = {0, 0, 0, 0, 0, 0, 0};
        bool good = numbers[0].Get(v[0], Range<float>{0, 1});
        // Get stands before "&& good" so that the remaining numbers are still read after one has
        // failed.
        for (std::size_t i = 1; i < 4; ++i) good = numbers[i].Get(v[i], Range<float>{-1080, 1080}) && good;
        for (std::size_t i = 4; i < numbers.size(); ++i)
          good = numbers[i].Get(v[i], Range<float>{-10, 10}) && good;
        if (!good) continue;
        // Equal times pass: two keys at 0.5 make a jump there.
        if (!track.keys.empty() && v[0] < track.keys.back().time) {
          key.Fault("keys must be in time order");
          continue;
        }
        k.time = v[0];
        k.eulerAngles = {v[1], v[2], v[3]};
        k.offset = {v[4], v[5], v[6]};
        track.keys.push_back(k);
      }
      motion->tracks.push_back(std::move(track));
    }
    if (bones.faults() == before) out[name] = std::move(motion);
  }
  return out;
}

BonePose SampleTrack(const BoneTrack& track, float share, const BonePose& rest) {
  const std::vector<BoneKey>& keys = track.keys;
  if (keys.empty()) return rest;
  // Finds the first key later than `share`, so at a key's exact time that key is already the left
  // neighbour.
  auto next = std::upper_bound(keys.begin(), keys.end(), share,
                               [](float t, const BoneKey& key) { return t < key.time; });
  Vector3 euler, offset;
  if (next == keys.begin()) {
    euler = next->eulerAngles;
    offset = next->offset;
  } else if (next == keys.end()) {
    euler = keys.back().eulerAngles;
    offset = keys.back().offset;
  } else {
    const BoneKey& a = *(next - 1);
    const BoneKey& b = *next;
    const float span = b.time - a.time;
    float f = span > 0 ? (share - a.time) / span : 1;
    // With keys at 0.2 and 0.6, share 0.3 gives f = 0.25, eased to about 0.156.
    f = f * f * (3 - 2 * f);  // eased between keys
    euler = a.eulerAngles + (b.eulerAngles - a.eulerAngles) * f;
    offset = a.offset + (b.offset - a.offset) * f;
  }
  // The offset is added along the parent's axes, while the turn is applied within the rest
  // rotation.
  return {rest.position + offset, rest.rotation * EulerToQuaternion(euler)};
}

}  // namespace platform
