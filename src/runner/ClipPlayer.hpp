#pragma once
#include <memory>
#include <string>

#include "platform/Component.hpp"

// A clip of the hero's figure: its name and its length in seconds at speed 1.
struct HeroClip {
  std::string name;
  float length = 1;
};
using HeroClipRef = std::shared_ptr<const HeroClip>;

// Plays the hero's clips one at a time: by name, from the start, with a speed
// and a wrap mode, and tells whether a clip is still playing. It keeps the
// clips' timing, which the runner's rules wait on; posing the figure belongs
// to the animation engine.
class ClipPlayer : public platform::Component {
 public:
  enum class WrapMode { once, loop };

  // Replaces the clip that was playing.
  void Play(const HeroClipRef& clip, float speed, WrapMode wrap);
  void Stop();
  bool isPlaying() const;
  const std::string& clipName() const;
  float time() const { return time_; }  // seconds of the clip played
  float speed() const { return speed_; }
  float length() const { return clip_ ? clip_->length : 0; }

  void Update() override;

 private:
  HeroClipRef clip_;
  float speed_ = 1;
  WrapMode wrap_ = WrapMode::once;
  float time_ = 0;
};
