/*
 * Plays clips on the descendants of its object, finding bones by name and fading from the pose
 * held when the clip changed. Play and Update both end in Pose, which samples each track against
 * the bone's rest pose and writes the local transform. Bones are looked up when a track first
 * needs them and then remembered, together with their rest pose.
 */
#include "platform/ClipPlayer.hpp"

#include <cmath>

#include "platform/GameObject.hpp"
#include "platform/Time.hpp"
#include "platform/Transform.hpp"

namespace platform {

namespace {

// Depth first: a child's whole subtree is searched before its next sibling. The root itself is not
// matched.
GameObject* FindDescendant(GameObject& root, const std::string& name) {
  for (std::size_t i = 0; i < root.childCount(); ++i) {
    GameObject* child = root.GetChild(i);
    if (child->name == name) return child;
    if (GameObject* found = FindDescendant(*child, name)) return found;
  }
  return nullptr;
}

BonePose Current(const GameObject& bone) {
  return {bone.transform().localPosition, bone.transform().localRotation()};
}

}  // namespace

void ClipPlayer::Play(const AnimationClipRef& clip, float speed, WrapMode wrap, bool rewind) {
  // Playing the same clip again without `rewind` keeps its time and fade and changes just speed
  // and wrap mode.
  const bool carryOn = !rewind && clip_ == clip;
  if (!carryOn) {
    for (Bone& bone : bones_)
      if (const GameObject* object = bone.object.get()) bone.from = Current(*object);
    blend_ = clip_ ? 0 : 1;  // the first clip starts from the rest pose at once
    time_ = 0;
  }
  clip_ = clip;
  speed_ = speed;
  wrap_ = wrap;
  Pose();
}

// The bones stay as last posed. The next Play finds no current clip and so starts without a fade.
void ClipPlayer::Stop() { clip_.reset(); }

bool ClipPlayer::isPlaying() const {
  if (!clip_) return false;
  return wrap_ == WrapMode::loop || time_ < clip_->length;
}

const std::string& ClipPlayer::clipName() const {
  static const std::string none;
  return clip_ ? clip_->name : none;
}

void ClipPlayer::Update() {
  if (!clip_) return;
  time_ += Time::deltaTime * speed_;
  if (blendTime > 0)
    blend_ = std::min(1.0f, blend_ + Time::deltaTime / blendTime);
  else
    blend_ = 1;
  Pose();
}

ClipPlayer::Bone* ClipPlayer::Find(const std::string& name) {
  for (Bone& bone : bones_)
    if (bone.name == name) return bone.object ? &bone : nullptr;
  GameObject* object = FindDescendant(gameObject(), name);
  // A miss is stored too, so a bone added to the object later under that name is not found. The
  // rest pose is whatever the bone has at this first lookup.
  Bone bone{name, object, {}, {}};
  if (object) bone.rest = bone.from = Current(*object);
  bones_.push_back(bone);
  // This pointer is good until the next push_back, so Pose uses it within one track.
  return object ? &bones_.back() : nullptr;
}

void ClipPlayer::Pose() {
  if (!clip_ || !clip_->motion) return;
  const float length = clip_->length;
  float share = 1;
  if (length > 0) {
    // For a looping clip of length 2, time 5 gives share 0.5. Time -0.5, from a negative speed,
    // gives -0.25, which the next line turns into 0.75.
    share = wrap_ == WrapMode::loop ? std::fmod(time_, length) / length : std::min(time_ / length, 1.0f);
    if (share < 0) share += 1;
  }
  for (const BoneTrack& track : clip_->motion->tracks) {
    Bone* bone = Find(track.bone);
    if (!bone) continue;
    const BonePose target = SampleTrack(track, share, bone->rest);
    Transform& t = bone->object->transform();
    if (blend_ >= 1) {
      t.localPosition = target.position;
      t.SetLocalRotation(target.rotation);
    } else {
      // `from` stays fixed during the fade, so blend_ 0.5 is exactly halfway to the target and
      // does not build on the previous frame.
      t.localPosition = bone->from.position + (target.position - bone->from.position) * blend_;
      t.SetLocalRotation(glm::slerp(bone->from.rotation, target.rotation, blend_));
    }
  }
}

}  // namespace platform
