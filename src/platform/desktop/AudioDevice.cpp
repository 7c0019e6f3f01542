#include "platform/desktop/AudioDevice.hpp"

#include <SDL2/SDL.h>
#include <alsa/asoundlib.h>

#include <algorithm>

#include "platform/Log.hpp"

namespace platform::desktop {

namespace {

// ALSA writes its own lines to stderr for every device it fails to open (a
// page of them on a machine without a sound card); SDL reports the failure
// itself, so they say nothing the one log line does not.
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}

void LogSilent() { Log(std::string("velora: no sound device (") + SDL_GetError() + "): playing silent"); }

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open(Engine* engine, const AudioDeviceOptions& options) {
  snd_lib_error_set_handler(&QuietAlsa);  // the library SDL's ALSA driver loads is this one
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    LogSilent();
    return nullptr;
  }
  std::unique_ptr<AudioDevice> device(new AudioDevice);  // from here on it quits the subsystem
  device->mixer_ = std::make_unique<Mixer>(options.rate);
  SDL_AudioSpec want{};
  want.freq = options.rate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = static_cast<Uint16>(std::clamp(options.bufferFrames, 64, 8192));
  want.callback = &AudioDevice::Callback;
  want.userdata = device->mixer_.get();
  SDL_AudioSpec have{};
  // No allowed changes: SDL converts to the device's own format when it differs.
  device->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device->device_ == 0) {
    LogSilent();
    return nullptr;
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  device->driver_ = driver ? driver : "";
  AudioOutput::Install(device->mixer_.get());
  if (engine) {
    device->engine_ = engine;
    engine->AddSystem(device.get());
  }
  SDL_PauseAudioDevice(device->device_, options.startPaused ? 1 : 0);
  return device;
}

AudioDevice::~AudioDevice() {
  if (engine_) engine_->RemoveSystem(this);
  if (AudioOutput::installed() == mixer_.get()) AudioOutput::Install(nullptr);
  SDL_CloseAudioDevice(device_);  // the callback no longer runs after this
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::Callback(void* self, std::uint8_t* stream, int bytes) {
  static_cast<Mixer*>(self)->Mix(reinterpret_cast<float*>(stream),
                                 bytes / static_cast<int>(2 * sizeof(float)));
}

void AudioDevice::EndFrame() { mixer_->Sync(); }
void AudioDevice::SceneUnloaded() { mixer_->Sync(); }

void AudioDevice::SetPaused(bool paused) { SDL_PauseAudioDevice(device_, paused ? 1 : 0); }

}  // namespace platform::desktop
