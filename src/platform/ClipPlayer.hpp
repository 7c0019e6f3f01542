#pragma once
#include <string>
#include <vector>

#include "platform/AnimationClip.hpp"
#include "platform/Component.hpp"
#include "platform/Ref.hpp"

namespace platform {

class GameObject;

// Plays clips on a small skeleton one at a time: by name, with a speed and a
// wrap mode, and tells whether a clip is still playing. The bones are the
// object's descendants named by the clips' tracks; a new clip blends from the
// pose on screen over `blendTime`, so a clip started by a swipe moves the
// figure on that very frame. A clip played once holds its last pose.
class ClipPlayer : public Component {
 public:
  enum class WrapMode { once, loop };
  float blendTime = 0.08f;  // frame seconds

  // Replaces the clip that was playing, from its start; with `rewind` false the
  // same clip carries on from where it is.
  void Play(const AnimationClipRef& clip, float speed, WrapMode wrap, bool rewind = true);
  void Stop();
  bool isPlaying() const;
  const std::string& clipName() const;
  float time() const { return time_; }  // seconds of the clip played
  float speed() const { return speed_; }
  float length() const { return clip_ ? clip_->length : 0; }
  WrapMode wrapMode() const { return wrap_; }

  void Update() override;
  // Poses the bones for the clip's time now (Update does it every frame).
  void Pose();

 private:
  struct Bone {
    std::string name;
    Ref<GameObject> object;
    BonePose rest, from;  // its pose at binding, and on screen when the clip began
  };
  Bone* Find(const std::string& name);

  AnimationClipRef clip_;
  float speed_ = 1;
  WrapMode wrap_ = WrapMode::once;
  float time_ = 0;
  float blend_ = 1;  // share of the blend from the previous pose done
  std::vector<Bone> bones_;
};

}  // namespace platform
