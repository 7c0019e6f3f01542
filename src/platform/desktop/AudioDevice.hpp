#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Engine.hpp"
#include "platform/audio/Mixer.hpp"

namespace platform::desktop {

struct AudioDeviceOptions {
  int rate = 44100;
  int bufferFrames = 1024;  // per callback: about 23 ms
  bool startPaused = false;
};

// The sound device: SDL's audio device (float stereo) fed by a Mixer from its
// callback. While open the mixer is the installed AudioOutput, and, given an
// engine, the device follows player changes at the end of every frame.
// Headless, SDL_AUDIODRIVER=dummy plays nowhere and =disk writes the raw
// frames to $SDL_DISKAUDIOFILE.
class AudioDevice : public EngineSystem {
 public:
  // Null, with one log line, when no device opens: the game then plays silently.
  static std::unique_ptr<AudioDevice> Open(Engine* engine = nullptr, const AudioDeviceOptions& options = {});
  ~AudioDevice() override;
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  void EndFrame() override;
  void SceneUnloaded() override;

  // A paused device plays silence and does not advance the voices.
  void SetPaused(bool paused);
  Mixer& mixer() { return *mixer_; }
  const std::string& driver() const { return driver_; }

 private:
  AudioDevice() = default;
  static void Callback(void* self, std::uint8_t* stream, int bytes);

  Engine* engine_ = nullptr;
  std::unique_ptr<Mixer> mixer_;
  std::uint32_t device_ = 0;
  std::string driver_;
};

}  // namespace platform::desktop
