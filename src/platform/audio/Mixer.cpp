/*
 * Sums a fixed table of voices into clamped stereo samples. Started and Stopped fill and empty
 * slots, Sync refreshes them from their players, and Mix advances them, under one mutex. Mix only
 * marks a finished voice inactive; its clip stays in the slot until Sync or a reuse by Started
 * lets go of it.
 */
#include "platform/audio/Mixer.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

Mixer::Mixer(int rate) : rate_(rate > 0 ? rate : 44100) {}

Mixer::~Mixer() {
  if (AudioOutput::installed() == this) AudioOutput::Install(nullptr);
}

int Mixer::Find(const AudioSource& source) const {
  for (int i = 0; i < maxVoices; ++i)
    if (voices_[i].active && keys_[i] == &source) return i;
  return -1;
}

void Mixer::Set(Voice& voice, const AudioSource& source) const {
  const int clipRate = voice.clip && voice.clip->sampleRate > 0 ? voice.clip->sampleRate : rate_;
  // A 22050 Hz clip at pitch 2 in a 44100 Hz mixer advances 1 sample per frame. The 0.01 floor
  // keeps the step positive, so a voice cannot stall or run backwards.
  voice.step = std::max(source.pitch, 0.01f) * static_cast<double>(clipRate) / rate_;
  voice.volume = std::max(source.volume, 0.0f);
  voice.loop = source.loop;
}

void Mixer::Started(AudioSource& source) {
  if (!source.clip) return;
  // Outlives the lock below, so if this was the last reference the samples are freed without
  // making Mix wait.
  std::shared_ptr<const AudioClip> released;
  {
    std::lock_guard lock(mutex_);
    // A player that is still sounding gets its own slot back, so it restarts instead of layering.
    int slot = Find(source);
    for (int i = 0; slot < 0 && i < maxVoices; ++i)
      if (!voices_[i].active) slot = i;
    if (slot < 0) {  // all busy: the oldest one-shot gives way, else the oldest loop
      // Pass 0 looks at one-shots only, pass 1 at every voice. With loops started 1st and 2nd and
      // a one-shot 9th, the one-shot goes.
      for (int pass = 0; pass < 2 && slot < 0; ++pass)
        for (int i = 0; i < maxVoices; ++i)
          if ((pass == 1 || !voices_[i].loop) && (slot < 0 || startedAt_[i] < startedAt_[slot])) slot = i;
    }
    released = std::move(clips_[slot]);
    clips_[slot] = source.clip;
    keys_[slot] = &source;
    sources_[slot] = &source;
    startedAt_[slot] = ++starts_;
    Voice& voice = voices_[slot];
    voice.clip = clips_[slot].get();
    voice.position = 0;
    voice.active = true;
    Set(voice, source);
  }
}

void Mixer::Stopped(AudioSource& source) {
  std::shared_ptr<const AudioClip> released;
  {
    std::lock_guard lock(mutex_);
    const int slot = Find(source);
    // A voice that Mix already ended is not found here; Sync clears its slot.
    if (slot < 0) return;
    voices_[slot].active = false;
    keys_[slot] = nullptr;
    sources_[slot] = nullptr;
    released = std::move(clips_[slot]);
  }
}

void Mixer::Sync() {
  std::array<std::shared_ptr<const AudioClip>, maxVoices> released;
  {
    std::lock_guard lock(mutex_);
    for (int i = 0; i < maxVoices; ++i) {
      Voice& voice = voices_[i];
      if (voice.active) {
        if (const AudioSource* source = sources_[i].get())
          Set(voice, *source);
        else
          voice.active = false;
      }
      // Also catches voices that Mix ended since the last call.
      if (!voice.active) {
        keys_[i] = nullptr;
        sources_[i] = nullptr;
        released[i] = std::move(clips_[i]);
      }
    }
  }
}

int Mixer::voices() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(
      std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active; }));
}

void Mixer::SetPaused(bool paused) {
  std::lock_guard lock(mutex_);
  paused_ = paused;
}

void Mixer::Mix(float* out, int frames) {
  if (frames <= 0) return;
  std::memset(out, 0, sizeof(float) * 2 * static_cast<std::size_t>(frames));
  {
    std::lock_guard lock(mutex_);
    for (Voice& voice : voices_) {
      if (!voice.active || paused_) continue;
      const float* samples = voice.clip->samples.data();
      const std::size_t size = voice.clip->samples.size();
      const double length = static_cast<double>(size);
      const float gain = voice.volume;
      double position = voice.position;
      for (int f = 0; f < frames; ++f) {
        if (position >= length) {
          // The size test keeps an empty looping clip from reaching fmod with a zero length and
          // reading a missing sample.
          if (!voice.loop || size == 0) {
            voice.active = false;
            break;
          }
          // Keeps the overshoot: position 102.5 in a 100-sample loop resumes at 2.5.
          position = std::fmod(position, length);
        }
        const std::size_t i = static_cast<std::size_t>(position);
        const float frac = static_cast<float>(position - static_cast<double>(i));
        const float a = samples[i];
        // The last sample blends into the first when looping, otherwise towards silence.
        const float b = i + 1 < size ? samples[i + 1] : (voice.loop ? samples[0] : 0.0f);
        const float value = (a + (b - a) * frac) * gain;
        out[2 * f] += value;
        out[2 * f + 1] += value;
        position += voice.step;
      }
      voice.position = position;
    }
  }
  for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
  framesMixed_.fetch_add(frames, std::memory_order_relaxed);
}

}  // namespace platform
