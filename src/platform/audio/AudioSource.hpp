#pragma once
#include <memory>

#include "platform/Component.hpp"
#include "platform/audio/AudioClip.hpp"

namespace platform {

// Receives what sound players start and stop; the mixer backend implements it.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  virtual void Started(class AudioSource& source) = 0;
  virtual void Stopped(class AudioSource& source) = 0;
  // Holds every sound where it is (true) until let go (false); an output that cannot hold plays on.
  virtual void SetPaused(bool /*paused*/) {}
  static void Install(AudioOutput* output);
  static AudioOutput* installed();
};

// A sound player. It plays for the clip's length divided by its pitch, in
// unscaled time; a looping player plays until stopped.
class AudioSource : public Component {
 public:
  std::shared_ptr<const AudioClip> clip;
  float pitch = 1;
  float volume = 1;
  bool loop = false;

  // A player destroyed while playing is stopped first, so the output never keeps it.
  ~AudioSource() override;

  void Play();
  void Stop();
  bool isPlaying() const;
  void OnDisable() override;

 private:
  double startedAt_ = 0;
  bool playing_ = false;
};

}  // namespace platform
