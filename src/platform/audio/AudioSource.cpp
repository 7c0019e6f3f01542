/*
 * Tracks whether a sound player is running and reports its starts and stops to the one installed
 * output; with none installed, only the player's own state changes.
 */
#include "platform/audio/AudioSource.hpp"

#include <algorithm>

#include "platform/Time.hpp"

namespace platform {
namespace {
AudioOutput* output = nullptr;
}

void AudioOutput::Install(AudioOutput* o) { output = o; }
AudioOutput* AudioOutput::installed() { return output; }

AudioSource::~AudioSource() {
  if (playing_ && output) output->Stopped(*this);
}

void AudioSource::Play() {
  if (!clip) return;
  // A restart ends the old run first, so the output sees Stopped before the new Started.
  if (playing_ && output) output->Stopped(*this);
  playing_ = true;
  startedAt_ = Time::unscaledTime;
  if (output) output->Started(*this);
}

void AudioSource::Stop() {
  if (!playing_) return;
  playing_ = false;
  if (output) output->Stopped(*this);
}

bool AudioSource::isPlaying() const {
  if (!playing_ || !clip) return false;
  if (loop) return true;
  // A 2 s clip at pitch 0.5 lasts 4 s; the floor prevents division by zero.
  const double length = clip->length() / std::max(pitch, 0.01f);
  return Time::unscaledTime - startedAt_ < length;
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace platform
