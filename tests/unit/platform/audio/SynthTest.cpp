/*
 * Renders sounds with Synth and measures the samples instead of comparing them with stored waves.
 * Tone and Of build a minimal description around one layer, and Crossings, Rms, Amplitude and Band
 * reduce a stretch of a clip to a pitch, a level or the strength of a frequency. The helpers turn
 * seconds into sample positions with the synth's own rate, so they suit only clips rendered at it.
 * The later tests arrange note sequences into layers and check note names.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/audio/Synth.hpp"

using platform::AudioClip;
using platform::SoundDesc;
using platform::Synth;
using platform::SynthLayer;
using platform::Waveform;

namespace {

constexpr int rate = Synth::sampleRate;

SynthLayer Tone(Waveform wave, float frequency, float duration) {
  SynthLayer layer;
  layer.wave = wave;
  layer.frequency = frequency;
  layer.duration = duration;
  // Attack, decay, sustain level, release: full level from the first sample and no tail, so
  // measurements see the bare wave and the layer lasts exactly its duration.
  layer.envelope = {0, 0, 1, 0};
  return layer;
}

// A peak of 0 leaves the gains as they are, so measured levels are the layer's own and not the
// result of scaling.
SoundDesc Of(const SynthLayer& layer, float peak = 0) {
  SoundDesc sound;
  sound.layers = {layer};
  sound.peak = peak;
  return sound;
}

std::size_t At(float seconds) { return static_cast<std::size_t>(seconds * rate); }

// Sign changes per second in [from, to) seconds.
double Crossings(const AudioClip& clip, float from, float to) {
  // The end is capped at the clip's last sample, but the count is still divided by the full span
  // asked for, so a range past the end reads too low.
  const std::size_t a = At(from), b = std::min(At(to), clip.samples.size());
  int count = 0;
  for (std::size_t i = a + 1; i < b; ++i)
    if ((clip.samples[i] >= 0) != (clip.samples[i - 1] >= 0)) ++count;
  // A simple wave changes sign twice a period, which is why callers halve this to get Hz.
  return count / static_cast<double>(to - from);
}

double Rms(const AudioClip& clip, float from, float to) {
  const std::size_t a = At(from), b = std::min(At(to), clip.samples.size());
  double sum = 0;
  for (std::size_t i = a; i < b; ++i) sum += clip.samples[i] * clip.samples[i];
  // An empty range counts as silence instead of dividing by zero.
  return b > a ? std::sqrt(sum / static_cast<double>(b - a)) : 0;
}

// Power of one frequency in [from, to) (Goertzel), as an amplitude.
double Amplitude(const AudioClip& clip, float frequency, float from, float to) {
  const std::size_t a = At(from), b = std::min(At(to), clip.samples.size());
  // The clip is correlated with a cosine and a sine of this many radians a sample; hypot joins the
  // two sums, so the phase of the tone does not matter.
  const double w = 2 * std::numbers::pi * frequency / rate;
  double re = 0, im = 0;
  for (std::size_t i = a; i < b; ++i) {
    re += clip.samples[i] * std::cos(w * static_cast<double>(i));
    im += clip.samples[i] * std::sin(w * static_cast<double>(i));
  }
  // A sine of amplitude 1 sums to about half the number of samples, so the factor 2 brings the
  // result back to 1. The range must hold at least one sample.
  return 2 * std::hypot(re, im) / static_cast<double>(b - a);
}

// Mean amplitude over nine frequencies around `hz` (±20%), steadier than one on noise.
double Band(const AudioClip& clip, float hz, float from, float to) {
  double sum = 0;
  for (int i = -4; i <= 4; ++i) sum += Amplitude(clip, hz * (1 + 0.05f * i), from, to);
  return sum / 9;
}

}  // namespace

TEST(SynthTest, ClipLengthCoversLayersReleaseAndEcho) {
  // Starts at 0.3 s, is held for 0.2 s and fades for 0.1 s, so it ends at 0.6 s.
  SynthLayer late = Tone(Waveform::sine, 440, 0.2f);
  late.start = 0.3f;
  late.envelope.release = 0.1f;
  SoundDesc echoed = Of(late);
  echoed.echo = {0.1f, 0.5f, 0.5f};  // 0.5^7 < 0.01: seven repeats
  SoundDesc fixed = Of(late);
  // This cuts before the layer even starts at 0.3 s: a given length wins over what the layers
  // need.
  fixed.length = 0.25f;
  struct Case {
    const char* name;
    SoundDesc sound;
    float seconds;
  } cases[] = {
      {"start + held + release", Of(late), 0.6f},
      {"echo repeats until faded", echoed, 0.6f + 0.7f},
      {"a given length cuts", fixed, 0.25f},
  };
  for (const Case& c : cases) {
    const AudioClip clip = Synth::Render(c.sound);
    EXPECT_EQ(clip.sampleRate, rate) << c.name;
    // A clip holds whole samples, so it may be one sample off; Length works in seconds and is held
    // to a tighter bound.
    EXPECT_NEAR(clip.length(), c.seconds, 1.0 / rate) << c.name;
    EXPECT_NEAR(Synth::Length(c.sound), c.seconds, 1e-5) << c.name;
  }
}

TEST(SynthTest, WaveformsHaveTheirFrequencyAndShape) {
  struct Case {
    Waveform wave;
    float duty;
    double positiveShare;  // of the samples
  } cases[] = {{Waveform::sine, 0.5f, 0.5},
               {Waveform::square, 0.5f, 0.5},
               {Waveform::square, 0.25f, 0.25},
               {Waveform::saw, 0.5f, 0.5},
               {Waveform::triangle, 0.5f, 0.5}};
  for (const Case& c : cases) {
    // At 44100 samples a second, 441 Hz has exactly 100 samples a period, so the shares do not
    // drift. Two sign changes a period give the 882 expected below.
    SynthLayer layer = Tone(c.wave, 441, 1);
    layer.duty = c.duty;
    const AudioClip clip = Synth::Render(Of(layer));
    // Samples at exactly zero do not count as positive; the tolerance of 0.02 allows two of them
    // in each 100-sample period.
    const double positive =
        std::count_if(clip.samples.begin(), clip.samples.end(), [](float s) { return s > 0; }) /
        static_cast<double>(clip.samples.size());
    EXPECT_NEAR(Crossings(clip, 0, 1), 882, 10) << static_cast<int>(c.wave);
    EXPECT_NEAR(positive, c.positiveShare, 0.02) << static_cast<int>(c.wave) << " duty " << c.duty;
    EXPECT_GT(Amplitude(clip, 441, 0, 1), 0.5) << static_cast<int>(c.wave);
  }
}

TEST(SynthTest, EnvelopeRisesDecaysHoldsAndReleases) {
  SynthLayer layer = Tone(Waveform::sine, 1000, 0.4f);
  layer.envelope = {0.1f, 0.1f, 0.5f, 0.2f};
  const AudioClip clip = Synth::Render(Of(layer));
  const double peak = 1 / std::sqrt(2.0);                               // RMS of a full sine
  // The level climbs from 0 to 0.2 in the first 0.02 s, and the RMS of a ramp from zero is its end
  // value over √3.
  EXPECT_NEAR(Rms(clip, 0, 0.02f), 0.2 / std::sqrt(3.0) * peak, 0.01);  // attack ramps up from silence
  EXPECT_NEAR(Rms(clip, 0.045f, 0.055f), 0.5 * peak, 0.03);             // halfway up
  EXPECT_NEAR(Rms(clip, 0.095f, 0.105f), peak, 0.03);                   // top
  EXPECT_NEAR(Rms(clip, 0.145f, 0.155f), 0.75 * peak, 0.03);            // halfway down the decay
  EXPECT_NEAR(Rms(clip, 0.25f, 0.4f), 0.5 * peak, 0.01);                // sustain
  // The release runs from 0.4 to 0.6 s, so at 0.5 s half of the sustain level 0.5 is left.
  EXPECT_NEAR(Rms(clip, 0.495f, 0.505f), 0.25 * peak, 0.02);            // halfway through the release
  EXPECT_LT(Rms(clip, 0.595f, 0.6f), 0.015);
}

TEST(SynthTest, SweepsAndStepsMoveThePitch) {
  SynthLayer up = Tone(Waveform::sine, 300, 1);
  up.frequencyEnd = 1200;
  SynthLayer down = up;
  std::swap(down.frequency, down.frequencyEnd);
  SynthLayer linear = up;
  linear.linearSweep = true;
  SynthLayer octave = Tone(Waveform::square, 400, 1);
  // Steps are semitones above the layer's frequency, so 12 doubles 400 Hz to 800 Hz after 0.5 s.
  octave.steps = {0, 12};
  octave.stepTime = 0.5f;
  SynthLayer vibrato = Tone(Waveform::sine, 1000, 1);
  vibrato.vibratoRate = 5;
  vibrato.vibratoDepth = 2;
  struct Case {
    const char* name;
    SynthLayer layer;
    // The even sweep follows 300 × 4^t, which is 600 Hz at half time; the straight one follows 300
    // + 900t, which is 750 Hz there. A middle of 0 means it is not checked.
    double startHz, middleHz, endHz;  // at 0.05 s, 0.5 s, 0.95 s
  } cases[] = {
      {"rising in even steps of pitch", up, 321.0, 600, 1119.6},
      {"falling", down, 1121.5, 600, 321.5},
      {"rising in a straight line", linear, 345, 750, 1155},
      {"an octave step", octave, 400, 0, 800},
  };
  for (const Case& c : cases) {
    const AudioClip clip = Synth::Render(Of(c.layer));
    EXPECT_NEAR(Crossings(clip, 0, 0.1f) / 2, c.startHz, c.startHz * 0.03) << c.name;
    // The octave case changes pitch at 0.5 s, in the middle of this window, so no single frequency
    // would fit it.
    if (c.middleHz > 0) {
      EXPECT_NEAR(Crossings(clip, 0.45f, 0.55f) / 2, c.middleHz, c.middleHz * 0.03) << c.name;
    }
    EXPECT_NEAR(Crossings(clip, 0.9f, 1.0f) / 2, c.endHz, c.endHz * 0.03) << c.name;
  }
  // Vibrato swings around its centre: above it at a quarter period, below at three quarters.
  const AudioClip wobble = Synth::Render(Of(vibrato));
  // At 5 swings a second a period lasts 0.2 s, putting the top at 0.05 s and the bottom at 0.15 s.
  // A depth of 2 semitones reaches about 1122 and 891 Hz, and the bounds lie inside that.
  EXPECT_GT(Crossings(wobble, 0.04f, 0.06f) / 2, 1080);
  EXPECT_LT(Crossings(wobble, 0.14f, 0.16f) / 2, 920);
  EXPECT_NEAR(Crossings(wobble, 0, 1) / 2, 1000, 30);
}

TEST(SynthTest, FiltersShapeTheSpectrum) {
  SynthLayer noise = Tone(Waveform::noise, 0, 0.5f);
  SynthLayer low = noise;
  low.lowPass = 500;
  SynthLayer high = noise;
  high.highPass = 5000;
  const AudioClip plain = Synth::Render(Of(noise)), lowered = Synth::Render(Of(low)),
                  raised = Synth::Render(Of(high));
  // One pole (gains of the sampled filter): about 1/20 a decade past the cut-off.
  auto gain = [&](const AudioClip& filtered, float hz) {
    // The layers are copies with the same seed, so all the clips start from the same noise;
    // dividing by the unfiltered band leaves the filter's gain alone. Starting at 0.1 s skips the
    // filter's settling.
    return Band(filtered, hz, 0.1f, 0.5f) / Band(plain, hz, 0.1f, 0.5f);
  };
  // 10000 Hz is 20 times the cut-off of 500 Hz, so about 1/20 gets through.
  EXPECT_NEAR(gain(lowered, 10000), 0.05, 0.02);
  EXPECT_GT(gain(lowered, 50), 0.9);
  EXPECT_NEAR(gain(raised, 500), 0.07, 0.02);
  EXPECT_GT(gain(raised, 15000), 0.55);

  SynthLayer hum = Tone(Waveform::sine, 50, 0.5f);
  hum.highPass = 2000;
  EXPECT_LT(Rms(Synth::Render(Of(hum)), 0.1f, 0.5f), 0.05);

  SynthLayer opening = noise;  // a low pass swept open gets brighter
  opening.lowPass = 200;
  opening.lowPassEnd = 8000;
  const AudioClip swept = Synth::Render(Of(opening));
  // Compares the last tenth of a second, with the cut-off near 8000 Hz, to the first, with it near
  // 200 Hz.
  EXPECT_GT(Band(swept, 6000, 0.4f, 0.5f), 5 * Band(swept, 6000, 0, 0.1f));
}

TEST(SynthTest, EchoRepeatsWithFeedback) {
  SynthLayer blip = Tone(Waveform::sine, 1000, 0.02f);
  SoundDesc sound = Of(blip);
  // The first repeat comes after 0.1 s at 0.8 of the dry level and each further one is halved:
  // 0.8, 0.4, 0.2. The blip is shorter than the delay, so silence lies between repeats.
  sound.echo = {0.1f, 0.5f, 0.8f};
  const AudioClip clip = Synth::Render(sound);
  const double dry = Rms(clip, 0, 0.02f);
  EXPECT_LT(Rms(clip, 0.03f, 0.09f), 1e-6);
  EXPECT_NEAR(Rms(clip, 0.1f, 0.12f), 0.8 * dry, 0.01);
  EXPECT_NEAR(Rms(clip, 0.2f, 0.22f), 0.4 * dry, 0.01);
  EXPECT_NEAR(Rms(clip, 0.3f, 0.32f), 0.2 * dry, 0.01);
}

TEST(SynthTest, PeakAndDeterminism) {
  SynthLayer a = Tone(Waveform::noise, 3000, 0.3f);
  SynthLayer b = Tone(Waveform::saw, 220, 0.3f);
  // The gain pushes the raw sum past 1, so the render has to scale down to reach the peak, and to
  // clamp once the peak is 0.
  b.gain = 3;
  SoundDesc sound;
  sound.layers = {a, b};
  sound.peak = 0.6f;
  const AudioClip first = Synth::Render(sound), again = Synth::Render(sound);
  // Exact equality: the noise must come from the layer's seed alone, not from state kept between
  // renders.
  EXPECT_EQ(first.samples, again.samples);
  float loudest = 0;
  for (float s : first.samples) loudest = std::max(loudest, std::abs(s));
  EXPECT_FLOAT_EQ(loudest, 0.6f);

  sound.layers[0].seed = 77;
  EXPECT_NE(Synth::Render(sound).samples, first.samples);
  sound.peak = 0;  // gains as they are, clamped
  for (float s : Synth::Render(sound).samples) ASSERT_LE(std::abs(s), 1.0f);
}

TEST(SynthTest, SequencePlaysNotesOnStepsAndLoopsWithoutSeam) {
  platform::Sequence sequence;
  sequence.tempo = 120;  // 8 steps a second
  sequence.stepsPerBeat = 4;
  platform::SequenceTrack lead;
  // The duration of 0 is a placeholder; each note's length comes from its tokens.
  lead.instrument = Tone(Waveform::sine, 440, 0);
  lead.instrument.envelope.release = 0.05f;
  lead.tokens = {"A4", "-", ".", "A5", ".", ".", ".", "E5"};  // E5 on the last step rings past the end
  platform::SequenceTrack drum;
  drum.instrument = Tone(Waveform::sine, 100, 0);
  drum.tokens = {"x", "."};  // repeats to the longest track
  sequence.tracks = {lead, drum};
  ASSERT_EQ(Synth::Steps(sequence), 8);

  const SoundDesc loop = Synth::Arrange(sequence, true);
  EXPECT_TRUE(loop.loop);
  EXPECT_FLOAT_EQ(loop.length, 1.0f);
  ASSERT_EQ(loop.layers.size(), 3u + 4u);
  EXPECT_FLOAT_EQ(loop.layers[0].frequency, 440);
  EXPECT_FLOAT_EQ(loop.layers[0].duration, 0.25f);  // held over the "-"
  // A5 is token 3, and a step lasts 0.125 s: 3 × 0.125 = 0.375 s.
  EXPECT_FLOAT_EQ(loop.layers[1].start, 0.375f);
  EXPECT_NEAR(loop.layers[1].frequency, 880, 0.01);

  SoundDesc quiet = loop;
  // Without scaling to a peak, the amplitudes below are those of the notes themselves.
  quiet.peak = 0;
  const AudioClip clip = Synth::Render(quiet);
  EXPECT_EQ(clip.samples.size(), static_cast<std::size_t>(rate));
  // The last note's release wraps to the start, under the first note.
  EXPECT_GT(Amplitude(clip, 659.26f, 0, 0.04f), 0.2);
  // The wrapped release lasts only 0.05 s, so by now the E5 is gone.
  EXPECT_LT(Amplitude(clip, 659.26f, 0.2f, 0.24f), 0.06);
  EXPECT_GT(Amplitude(clip, 100, 0.25f, 0.375f), 0.5);  // the drum on step 2

  const SoundDesc once = Synth::Arrange(sequence, false);
  // Played once, nothing wraps: the E5 starts at 0.875 s, holds 0.125 s and rings 0.05 s past the
  // end.
  EXPECT_NEAR(Synth::Length(once), 1.05f, 1e-4);
}

TEST(SynthTest, NoteNames) {
  struct Case {
    const char* note;
    float hz;
  } cases[] = {{"A4", 440},      {"A5", 880},      {"C4", 261.626f},  {"A#4", 466.164f}, {"Bb4", 466.164f},
               {"C0", 16.3516f}, {"B8", 7902.13f}, {"Cb4", 246.942f}, {"H4", 0},         {"A", 0},
               {"A9", 0},        {"a4", 0},        {"A#", 0},         {"A44", 0},        {"", 0}};
  // A result of 0 stands for "not a note name": an unknown or lower-case letter, a missing octave,
  // an octave of 9 or two digits. The octave belongs to the letter, so Cb4 is the semitone below
  // C4.
  for (const Case& c : cases) EXPECT_NEAR(Synth::NoteFrequency(c.note), c.hz, 0.01) << c.note;
}
