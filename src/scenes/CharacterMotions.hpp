#pragma once
#include <map>
#include <string>

#include "platform/AnimationClip.hpp"
#include "runner/CharacterData.hpp"

namespace platform {
class DataFile;
}

// data/characters/motions.json: the keyframed motions of the characters'
// skeletons, which motion each clip field of the hero plays, the chaser's
// clips and the clips of the runners' pose models (a motion and a length each).
struct CharacterMotions {
  ClipMotions hero;
  std::map<std::string, platform::AnimationClipRef> chaser, poses;

  // Every fault is appended to the file's errors as "file: field: what is
  // wrong"; a faulty motion or a field naming a missing motion is left out.
  static CharacterMotions Read(const platform::DataFile& file);
  // The motions of the current data folder, read once per folder (faults logged).
  static const CharacterMotions& Shipped();
  static const ClipMotions& Hero() { return Shipped().hero; }
  // The chaser's clip for its field ("aniRun"); none when the data has none.
  static platform::AnimationClipRef Chaser(const std::string& field);
  // The clip of a pose model ("modelIdelStun", "modelIdelWin", "modelIdelLose"); none when the data has none.
  static platform::AnimationClipRef Pose(const std::string& field);
};
