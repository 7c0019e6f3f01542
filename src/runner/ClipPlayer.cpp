/*
 * A clip is timed by its own clock: Play rewinds it, Update advances it by frame time times speed,
 * and isPlaying compares it with the clip's speed-1 length.
 */
#include "runner/ClipPlayer.hpp"

#include "platform/Time.hpp"

void ClipPlayer::Play(const HeroClipRef& clip, float speed, WrapMode wrap) {
  clip_ = clip;
  speed_ = speed;
  wrap_ = wrap;
  time_ = 0;
}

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
  if (clip_) time_ += platform::Time::deltaTime * speed_;
}
