#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "platform/Ref.hpp"
#include "platform/audio/AudioSource.hpp"

namespace platform {

// Mixes the playing sound players into stereo float frames: each player with
// its own pitch (linear resampling), volume and loop. Started, Stopped and
// Sync belong to the main thread, Mix to the audio thread; they share a short
// lock, and Mix never allocates or frees. A clip stays owned by the main
// thread until its voice is done, so the audio thread never frees one.
class Mixer : public AudioOutput {
 public:
  static constexpr int maxVoices = 32;

  explicit Mixer(int rate = 44100);
  ~Mixer() override;
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  void Started(AudioSource& source) override;
  void Stopped(AudioSource& source) override;
  // Once a frame: follows pitch, volume and loop changes of the players,
  // drops voices of destroyed players and lets go of finished clips.
  void Sync();

  // Writes `frames` interleaved stereo frames (left, right).
  void Mix(float* out, int frames);

  int rate() const { return rate_; }
  // Voices still sounding.
  int voices() const;
  std::int64_t framesMixed() const { return framesMixed_.load(std::memory_order_relaxed); }
  // While paused the mix is silent and every voice waits where it is.
  void SetPaused(bool paused) override;

 private:
  struct Voice {
    const AudioClip* clip = nullptr;
    double position = 0;  // in clip samples
    double step = 1;      // clip samples per output frame
    float volume = 1;
    bool loop = false;
    bool active = false;
  };
  int Find(const AudioSource& source) const;  // with the lock held
  void Set(Voice& voice, const AudioSource& source) const;

  const int rate_;
  mutable std::mutex mutex_;
  std::array<Voice, maxVoices> voices_{};  // shared with the audio thread
  bool paused_ = false;
  // main thread only; keys match players even while they are being destroyed
  std::array<const AudioSource*, maxVoices> keys_{};
  std::array<Ref<AudioSource>, maxVoices> sources_{};
  std::array<std::shared_ptr<const AudioClip>, maxVoices> clips_{};
  std::array<std::uint64_t, maxVoices> startedAt_{};
  std::uint64_t starts_ = 0;
  std::atomic<std::int64_t> framesMixed_{0};
};

}  // namespace platform
