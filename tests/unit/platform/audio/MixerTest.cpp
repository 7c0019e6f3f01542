/*
 * Drives a Mixer by hand and judges it by the samples it writes and by its count of voices. The
 * fixture installs the mixer as the audio output, so Play and Stop on a source act on it; the
 * tests then pull frames through MixLeft and measure their pitch and peak. The clips are plain
 * sines, which makes both values predictable. In the single-threaded tests playback advances only
 * as frames are pulled, so the end of a clip can be placed to the frame.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <thread>
#include <vector>

#include "platform/GameObject.hpp"
#include "platform/audio/Mixer.hpp"
#include "support/EngineFixture.hpp"

using platform::AudioClip;
using platform::AudioSource;
using platform::Mixer;

namespace {

// The sample count is seconds * rate, cut to a whole number. At the default rate a 441 Hz sine has
// exactly 100 samples a period, so sample 25 sits on the crest and the peak is 1.
std::shared_ptr<const AudioClip> Sine(float hz, float seconds, int rate = 44100) {
  auto clip = std::make_shared<AudioClip>();
  clip->sampleRate = rate;
  clip->samples.resize(static_cast<std::size_t>(seconds * rate));
  for (std::size_t i = 0; i < clip->samples.size(); ++i)
    clip->samples[i] = std::sin(2 * std::numbers::pi_v<float> * hz * static_cast<float>(i) / rate);
  return clip;
}

// Left channel of `frames` mixed frames; the right must match it.
std::vector<float> MixLeft(Mixer& mixer, int frames) {
  std::vector<float> stereo(2 * static_cast<std::size_t>(frames));
  mixer.Mix(stereo.data(), frames);
  std::vector<float> left(static_cast<std::size_t>(frames));
  for (int i = 0; i < frames; ++i) {
    left[i] = stereo[2 * i];
    EXPECT_EQ(stereo[2 * i], stereo[2 * i + 1]);
  }
  return left;
}

// A sine changes sign twice a period, so half the crossings divided by the length in seconds is
// the pitch: 882 crossings in 44100 samples give 441. Zero counts as positive, so a sample that
// lands on 0 adds no extra crossing. The input must not be empty, since its length is the divisor.
double Hz(const std::vector<float>& s, int rate = 44100) {
  int crossings = 0;
  for (std::size_t i = 1; i < s.size(); ++i)
    if ((s[i] >= 0) != (s[i - 1] >= 0)) ++crossings;
  return crossings / 2.0 / (static_cast<double>(s.size()) / rate);
}

float Peak(const std::vector<float>& s) {
  float peak = 0;
  for (float v : s) peak = std::max(peak, std::abs(v));
  return peak;
}

class MixerTest : public EngineTest {
 protected:
  MixerTest() { platform::AudioOutput::Install(&mixer); }
  // The base class is torn down after mixer, so the output has to be cleared here, before sources
  // that are still alive could reach a mixer that is gone.
  ~MixerTest() override { platform::AudioOutput::Install(nullptr); }

  // Only sets the source up; no voice starts until the test calls Play.
  AudioSource* Player(std::shared_ptr<const AudioClip> clip, float pitch = 1, float volume = 1,
                      bool loop = false) {
    auto* source = engine->CreateGameObject("Sound")->AddComponent<AudioSource>();
    source->clip = std::move(clip);
    source->pitch = pitch;
    source->volume = volume;
    source->loop = loop;
    return source;
  }

  Mixer mixer;
};

}  // namespace

TEST_F(MixerTest, EachPlayerKeepsItsPitchVolumeAndLength) {
  struct Case {
    float pitch, volume;
    int clipRate;
    double hz;   // heard
    // The clip's sample count divided by the samples used per output frame, pitch * clipRate /
    // 44100. For pitch 0.75 that is 44100 / 0.75 = 58800; the 22050 Hz clip has 22050 samples and
    // uses half a sample a frame, so it lasts 44100.
    int frames;  // until the clip ends
  } cases[] = {
      {1, 1, 44100, 441, 44100},
      {2, 0.5f, 44100, 882, 22050},
      {0.75f, 0.8f, 44100, 330.75, 58800},
      {1, 1, 22050, 441, 44100},  // a clip at half the rate plays at its own speed
  };
  for (const Case& c : cases) {
    const auto clip = Sine(441, 1, c.clipRate);
    AudioSource* source = Player(clip, c.pitch, c.volume);
    source->Play();
    ASSERT_EQ(mixer.voices(), 1);
    // Stops 64 frames short of the end so that no silence enters the measurement. The 256 frames
    // pulled next then run 192 past the end, where the last sample must be zero and the voice
    // released.
    const std::vector<float> sound = MixLeft(mixer, c.frames - 64);
    EXPECT_NEAR(Hz(sound), c.hz, c.hz * 0.01) << c.pitch;
    EXPECT_NEAR(Peak(sound), c.volume, 0.01) << c.pitch;
    const std::vector<float> tail = MixLeft(mixer, 256);
    EXPECT_EQ(tail.back(), 0.0f) << c.pitch << ": silent once the clip has played";
    EXPECT_EQ(mixer.voices(), 0) << c.pitch;
    source->Stop();
  }
}

TEST_F(MixerTest, PlayersAddUpAndLoopsWrapWithoutAGap) {
  AudioSource* a = Player(Sine(440, 0.1f), 1, 0.25f, true);  // 44 whole periods: the wrap is smooth
  AudioSource* b = Player(Sine(441, 1), 2, 0.25f);
  a->Play();
  b->Play();
  // The 10 extra frames carry the mix past the end of b, so the next block holds the loop alone.
  const std::vector<float> both = MixLeft(mixer, 22060);  // b ends after 22050
  const std::vector<float> loopOnly = MixLeft(mixer, 44100);
  // Either player alone peaks at 0.25, so a peak above 0.4 is possible only if the two are summed.
  EXPECT_GT(Peak(both), 0.4f);
  EXPECT_NEAR(Peak(loopOnly), 0.25f, 0.01);
  EXPECT_NEAR(Hz(loopOnly), 440, 5);
  float largestStep = 0;
  // The 44100 frames cross the wrap of the 4410-sample clip about ten times. A sine of amplitude
  // 0.25 near 440 Hz moves at most 0.25 * 2 * pi * 441 / 44100, about 0.0157, between samples; a
  // gap or a jump at the wrap would exceed that bound even with its 10% margin.
  for (std::size_t i = 1; i < loopOnly.size(); ++i)
    largestStep = std::max(largestStep, std::abs(loopOnly[i] - loopOnly[i - 1]));
  EXPECT_LT(largestStep, 0.25f * 2 * std::numbers::pi_v<float> * 441 / 44100 * 1.1f);
  EXPECT_EQ(mixer.voices(), 1);
}

TEST_F(MixerTest, StopRestartDestroyAndChangesAreFollowed) {
  const auto clip = Sine(441, 1);
  AudioSource* source = Player(clip, 1, 1, true);
  source->Play();
  source->Play();  // a restart, not a second voice
  EXPECT_EQ(mixer.voices(), 1);
  source->Stop();
  EXPECT_EQ(mixer.voices(), 0);
  EXPECT_EQ(Peak(MixLeft(mixer, 512)), 0.0f);

  source->Play();
  source->volume = 0.5f;
  source->pitch = 2;
  // Mixes with the fields already changed but not yet synced; only the channel match is checked
  // here, as the new pitch and volume are required after Sync.
  MixLeft(mixer, 512);
  mixer.Sync();  // the engine's end of frame
  const std::vector<float> changed = MixLeft(mixer, 4410);
  EXPECT_NEAR(Peak(changed), 0.5f, 0.01);
  // In 4410 frames, a tenth of a second, one crossing more or less shifts the result by 5 Hz,
  // hence the wide tolerance.
  EXPECT_NEAR(Hz(changed), 882, 10);

  engine->Destroy(&source->gameObject());
  Frames(1);
  EXPECT_EQ(mixer.voices(), 0);

  // Destroyed while its object was inactive: no OnDisable, the destructor stops it.
  AudioSource* hidden = Player(clip, 1, 1, true);
  hidden->gameObject().SetActive(false);
  // Play comes after SetActive(false) and must still start a voice, which leaves the object's
  // destruction as the only thing that can end this loop.
  hidden->Play();
  EXPECT_EQ(mixer.voices(), 1);
  engine->Destroy(&hidden->gameObject());
  Frames(1);
  EXPECT_EQ(mixer.voices(), 0);
}

TEST_F(MixerTest, WhenFullTheOldestOneShotGivesWay) {
  const auto clip = Sine(441, 1);
  AudioSource* music = Player(clip, 1, 1, true);
  music->Play();
  std::vector<AudioSource*> shots;
  // The loop holds one voice, so maxVoices - 1 shots fit and the last four must each displace an
  // earlier one.
  for (int i = 0; i < Mixer::maxVoices + 3; ++i) {
    shots.push_back(Player(clip));
    shots.back()->Play();
  }
  EXPECT_EQ(mixer.voices(), Mixer::maxVoices);
  music->volume = 0;  // the loop still plays: Sync reaches it
  mixer.Sync();
  EXPECT_EQ(mixer.voices(), Mixer::maxVoices);
  // The count drops only if the newest shot still owns a voice, which shows that it was not the
  // one displaced.
  shots.back()->Stop();
  EXPECT_EQ(mixer.voices(), Mixer::maxVoices - 1);
  music->Stop();  // still there to stop
  EXPECT_EQ(mixer.voices(), Mixer::maxVoices - 2);
}

// The audio thread mixes while the main thread starts, stops and destroys
// players and lets go of its clips (run under the sanitizers).
TEST_F(MixerTest, MixingOnAnotherThreadIsSafe) {
  std::atomic<bool> done{false};
  std::thread audio([&] {
    std::vector<float> buffer(2 * 256);
    while (!done.load()) mixer.Mix(buffer.data(), 256);
  });
  // Each round waits until the audio thread has run a whole mix since the round
  // began, so mixing interleaves with the changes; the bound fails a stuck thread.
  bool mixing = true;
  for (int round = 0; round < 200 && mixing; ++round) {
    const std::int64_t before = mixer.framesMixed();
    // The clip is a temporary, so the test keeps no reference that would hide a lifetime error.
    // The remainders vary the mix of pitch, looping, stopping and destroying: round 0 loops, is
    // stopped and destroyed, while round 2 loops on at pitch 3.
    AudioSource* a = Player(Sine(300 + round, 0.01f), 1 + round % 3, 1, round % 2 == 0);
    a->Play();
    if (round % 3 == 0) a->Stop();
    if (round % 5 == 0) engine->Destroy(&a->gameObject());
    Frames(1);
    mixer.Sync();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // A mix already under way when the count was read may supply the first 256 frames, so it takes
    // 512 to show that another one ran in full.
    while (mixing && mixer.framesMixed() < before + 2 * 256) {
      mixing = std::chrono::steady_clock::now() < deadline;
      std::this_thread::yield();
    }
  }
  // Must be set before join, or the audio loop would never end. A stuck mixer also gets here,
  // because the round loop ends by its flag and not by an early return that would destroy a
  // joinable thread.
  done = true;
  audio.join();
  EXPECT_TRUE(mixing) << "the audio thread mixed nothing for 30 s";
}

TEST_F(MixerTest, APausedMixIsSilentAndGoesOnWhereItStopped) {
  AudioSource* source = Player(Sine(441, 0.5f));
  source->Play();
  // Half of the 22050-sample clip; the pause that follows is pulled for 44100 frames, so a voice
  // that kept advancing would have ended.
  MixLeft(mixer, 11025);
  mixer.SetPaused(true);
  EXPECT_EQ(Peak(MixLeft(mixer, 44100)), 0.0f);
  EXPECT_EQ(mixer.voices(), 1) << "the voice waits, longer than the clip lasts";
  mixer.SetPaused(false);
  EXPECT_NEAR(Peak(MixLeft(mixer, 11025 - 64)), 1, 0.01) << "the second half of the clip";
  MixLeft(mixer, 256);
  EXPECT_EQ(mixer.voices(), 0);
}
