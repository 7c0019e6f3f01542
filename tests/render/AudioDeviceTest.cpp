#include <SDL2/SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <numbers>
#include <thread>
#include <vector>

#include "platform/audio/AudioSource.hpp"
#include "platform/desktop/AudioDevice.hpp"
#include "support/EngineFixture.hpp"
#include "support/TempDir.hpp"

using platform::desktop::AudioDevice;

namespace {

constexpr int rate = 44100;

std::vector<float> ReadFloats(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<float> floats(bytes.size() / sizeof(float));
  std::memcpy(floats.data(), bytes.data(), floats.size() * sizeof(float));
  return floats;
}

// Amplitude of one frequency in frames [a, b) of a mono signal.
double Amplitude(const std::vector<float>& s, double hz, std::size_t a, std::size_t b) {
  const double w = 2 * std::numbers::pi * hz / rate;
  double re = 0, im = 0;
  for (std::size_t i = a; i < b; ++i) {
    re += s[i] * std::cos(w * static_cast<double>(i));
    im += s[i] * std::sin(w * static_cast<double>(i));
  }
  return 2 * std::hypot(re, im) / static_cast<double>(b - a);
}

double Rms(const std::vector<float>& s, std::size_t a, std::size_t b) {
  double sum = 0;
  for (std::size_t i = a; i < b; ++i) sum += s[i] * s[i];
  return std::sqrt(sum / static_cast<double>(b - a));
}

double CrossingsPerSecond(const std::vector<float>& s, std::size_t a, std::size_t b) {
  int n = 0;
  for (std::size_t i = a + 1; i < b; ++i)
    if ((s[i] >= 0) != (s[i - 1] >= 0)) ++n;
  return n * static_cast<double>(rate) / static_cast<double>(b - a);
}

// What `f` writes to the process's stderr, where the log, SDL and ALSA write.
template <typename F>
std::string Stderr(F f) {
  TempDir dir;
  const auto path = dir.path / "stderr.txt";
  std::fflush(stderr);
  const int saved = dup(2);
  const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  dup2(file, 2);
  close(file);
  f();
  std::fflush(stderr);
  dup2(saved, 2);
  close(saved);
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class AudioDeviceTest : public EngineTest {};

}  // namespace

// SDL's disk driver writes what the mixer played to a file: two players of one
// 441 Hz clip, at pitch 1 (1 s, volume 0.5) and pitch 2 (882 Hz for 0.5 s, volume 0.25).
TEST_F(AudioDeviceTest, DiskDriverRecordsTwoPlayersAtTheirPitches) {
  TempDir dir;
  const auto file = dir.path / "played.raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  setenv("SDL_DISKAUDIODELAY", "0", 1);  // as fast as it can write

  auto clip = std::make_shared<platform::AudioClip>();
  clip->samples.resize(rate);
  for (std::size_t i = 0; i < clip->samples.size(); ++i)
    clip->samples[i] = std::sin(2 * std::numbers::pi_v<float> * 441 * static_cast<float>(i) / rate);

  auto device = AudioDevice::Open(engine.get(), {.startPaused = true});
  ASSERT_TRUE(device);
  EXPECT_EQ(device->driver(), "disk");
  EXPECT_EQ(platform::AudioOutput::installed(), &device->mixer());
  auto* low = engine->CreateGameObject("Low")->AddComponent<platform::AudioSource>();
  auto* high = engine->CreateGameObject("High")->AddComponent<platform::AudioSource>();
  low->clip = high->clip = clip;
  low->volume = 0.5f;
  high->volume = 0.25f;
  high->pitch = 2;
  low->Play();
  high->Play();
  clip.reset();              // the players and the mixer keep it
  device->SetPaused(false);  // both start on the same frame
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (device->mixer().framesMixed() < 2 * rate && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_GE(device->mixer().framesMixed(), 2 * rate);
  Frames(1);  // the engine's end of frame reaches the device
  device.reset();
  EXPECT_EQ(platform::AudioOutput::installed(), nullptr);

  const std::vector<float> stereo = ReadFloats(file);
  std::vector<float> left, right;
  for (std::size_t i = 0; i + 1 < stereo.size(); i += 2) {
    left.push_back(stereo[i]);
    right.push_back(stereo[i + 1]);
  }
  EXPECT_EQ(left, right);
  std::size_t onset = 0;  // silence comes first while paused
  while (onset + 1 < left.size() && left[onset] == 0 && left[onset + 1] == 0) ++onset;
  ASSERT_GE(left.size(), onset + 3 * rate / 2) << "too little was written";

  // Both together for half a second.
  const std::size_t half = onset + rate / 2, end = onset + rate;
  EXPECT_NEAR(Amplitude(left, 441, onset, half), 0.5, 0.02);
  EXPECT_NEAR(Amplitude(left, 882, onset, half), 0.25, 0.02);
  EXPECT_LT(Amplitude(left, 661.5, onset, half), 0.02);
  // Then the low one alone: its energy and 882 sign changes a second.
  EXPECT_NEAR(Rms(left, half + 64, end - 64), 0.5 / std::sqrt(2.0), 0.01);
  EXPECT_NEAR(CrossingsPerSecond(left, half + 64, end - 64), 882, 10);
  EXPECT_LT(Amplitude(left, 882, half + 64, end - 64), 0.01);
  // Then silence.
  EXPECT_LT(Rms(left, end + 64, onset + 3 * rate / 2), 1e-6);
}

// Without any device the game goes on silently.
TEST_F(AudioDeviceTest, NoDeviceGivesNullAndSilence) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  auto device = AudioDevice::Open(engine.get());
  EXPECT_FALSE(device);
  EXPECT_EQ(platform::AudioOutput::installed(), nullptr);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// ALSA without the device asked for (as on a machine without a sound card):
// one line of the game's, none of the library's own.
TEST_F(AudioDeviceTest, AMissingAlsaDeviceIsOneLogLine) {
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  setenv("AUDIODEV", "velora-no-such-card", 1);
  std::unique_ptr<AudioDevice> device;
  const std::string said = Stderr([&] { device = AudioDevice::Open(engine.get()); });
  unsetenv("AUDIODEV");
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  EXPECT_FALSE(device);
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_TRUE(said.starts_with("velora: no sound device (")) << said;
  EXPECT_TRUE(said.ends_with("playing silent\n")) << said;
}

// A device that fails to open leaves the audio subsystem as the caller had it.
TEST_F(AudioDeviceTest, AFailedOpenKeepsTheCallersAudio) {
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", "/nonexistent-folder/played.raw", 1);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0);
  EXPECT_FALSE(AudioDevice::Open(engine.get()));
  EXPECT_TRUE(SDL_WasInit(SDL_INIT_AUDIO));
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}
