/*
 * Loads the keyframed motions and ties them to the clip fields of the hero, the chaser and the
 * pose models. Read builds the motion table first, then resolves each field's motion name against
 * it, so several fields can share one motion. Hero fields keep bare motions, while chaser and pose
 * fields become clips with their own length. The accessors look fields up in the cached result of
 * Shipped.
 */
#include "scenes/CharacterMotions.hpp"

#include <filesystem>
#include <vector>

#include "platform/DataFile.hpp"
#include "scenes/ShippedData.hpp"

using platform::DataNode;
using platform::Motion;
using platform::Range;

namespace {

using MotionTable = std::map<std::string, std::shared_ptr<const Motion>>;

// Resolves a motion name to the shared motion. An unknown name is faulted here, so callers just
// skip the null.
std::shared_ptr<const Motion> Named(const DataNode& node, const MotionTable& motions) {
  std::string name;
  if (!node.Get(name, 64)) return nullptr;
  auto it = motions.find(name);
  if (it != motions.end()) return it->second;
  node.Fault("no motion \"" + name + "\"");
  return nullptr;
}

// Named clips of a motion and a length each: {"aniRun": {"motion": "chaseRun", "length": 0.36}, …}.
std::map<std::string, platform::AnimationClipRef> ReadClips(const DataNode& clips,
                                                            const MotionTable& motions) {
  std::map<std::string, platform::AnimationClipRef> out;
  // The chaser and poses sections are optional: an absent one gives an empty map without a fault.
  if (!clips.present()) return out;
  for (const auto& [field, value] : clips.Members({1, 16})) {
    if (!value.IsObject()) continue;
    value.Known({"motion", "length"});
    float length = 1;
    // The result is kept rather than tested at once, so that a bad length and a bad motion name in
    // the same clip are both reported.
    const bool timed = value.Read("length", length, Range<float>{0.01f, 60}, platform::Need::required);
    auto motion = Named(value.Member("motion", platform::Need::required), motions);
    if (timed && motion)
      out[field] =
          std::make_shared<const platform::AnimationClip>(platform::AnimationClip{field, length, motion});
  }
  return out;
}

}  // namespace

CharacterMotions CharacterMotions::Read(const platform::DataFile& file) {
  CharacterMotions out;
  const DataNode doc = file.root();
  if (!doc.IsObject()) return out;
  doc.Known({"motions", "hero", "chaser", "poses"});
  // Has to come first, since everything below refers to these motions by name.
  const MotionTable motions = Motion::Read(doc.Member("motions", platform::Need::required));
  const DataNode hero = doc.Member("hero");
  if (hero.present())
    for (const auto& [field, value] : hero.Members({1, HeroClipFields().size()})) {
      // HeroClipFields is both the list of allowed names and, through its bool, the choice between
      // a list of motions and a single one.
      const auto known = HeroClipFields().find(field);
      if (known == HeroClipFields().end()) {
        value.Fault("is not a clip of the hero");
        continue;
      }
      std::vector<std::shared_ptr<const Motion>> list;
      // True means an array of 1 to 16 names. Unknown ones are skipped, so three names with one
      // bad leave two motions.
      if (known->second) {
        for (const DataNode& item : value.Items({1, 16}))
          if (auto motion = Named(item, motions)) list.push_back(std::move(motion));
      } else if (auto motion = Named(value, motions)) {
        list.push_back(std::move(motion));
      }
      // A field with no usable motion stays out of the map instead of holding an empty list.
      if (!list.empty()) out.hero[field] = std::move(list);
    }
  out.chaser = ReadClips(doc.Member("chaser"), motions);
  const DataNode poses = doc.Member("poses");
  out.poses = ReadClips(poses, motions);
  // ReadClips accepts any field name, so poses are filtered afterwards. The fault is raised on the
  // original node, which makes the message point at the offending field.
  std::erase_if(out.poses, [&poses](const auto& pose) {
    const std::string& field = pose.first;
    const bool known = field == "modelIdelStun" || field == "modelIdelWin" || field == "modelIdelLose";
    if (!known) poses.Member(field).Fault("is not a pose model of the runners");
    return !known;
  });
  return out;
}

const CharacterMotions& CharacterMotions::Shipped() {
  return ReadShipped<CharacterMotions>(std::filesystem::path("characters") / "motions.json", &Read);
}

namespace {

// Returns null for a missing field; PoseModel relies on that to fall back to the plain figure.
platform::AnimationClipRef Find(const std::map<std::string, platform::AnimationClipRef>& clips,
                                const std::string& field) {
  auto it = clips.find(field);
  return it == clips.end() ? nullptr : it->second;
}

}  // namespace

platform::AnimationClipRef CharacterMotions::Chaser(const std::string& field) {
  return Find(Shipped().chaser, field);
}

platform::AnimationClipRef CharacterMotions::Pose(const std::string& field) {
  return Find(Shipped().poses, field);
}
