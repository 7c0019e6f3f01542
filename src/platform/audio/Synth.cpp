/*
 * Renders sound descriptions into mono samples and turns note sequences into such descriptions.
 * Render sizes the clip with Length, adds the layers one after another, applies the echo, fades
 * the end of a one-shot and scales to the wanted peak, in that order, so the peak holds for the
 * finished mix. In a loop, layers and echo wrap around the end into the start, so the seam carries
 * their tails. Arrange makes one layer per note, taking pitches from NoteFrequency.
 */
#include "platform/audio/Synth.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {
namespace {

constexpr float twoPi = 2 * std::numbers::pi_v<float>;
constexpr int controlBlock = 16;  // samples between pitch and filter updates

// Band-limited step correction for the square and saw edges.
float PolyBlep(float phase, float increment) {
  // Covers one sample on each side of the jump. At phase 0 it returns -1, which puts a rising
  // square edge at 0, halfway through its jump. With an increment of 0 neither branch runs, so
  // nothing is divided by it.
  if (phase < increment) {
    const float t = phase / increment;
    return t + t - t * t - 1;
  }
  if (phase > 1 - increment) {
    const float t = (phase - 1) / increment;
    return t * t + t + t + 1;
  }
  return 0;
}

struct Noise {
  std::uint32_t state;
  // The shift and xor steps would keep a state of 0 at 0 forever, so a zero seed is replaced.
  explicit Noise(std::uint32_t seed) : state(seed ? seed : 0x9e3779b9u) {}
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) * (2.0f / 4294967296.0f) - 1;
  }
};

// A zero attack or decay fails its test and is skipped without a division. With attack 0.1, decay
// 0.2 and sustain 0.5, the level at 0.2 s is 0.75.
float EnvelopeAt(const Envelope& e, float t) {
  if (t < e.attack) return t / e.attack;
  t -= e.attack;
  if (t < e.decay) return 1 - (1 - e.sustain) * (t / e.decay);
  return e.sustain;
}

float Frequency(const SynthLayer& layer, float t) {
  float f = layer.frequency;
  if (layer.frequencyEnd > 0 && layer.frequencyEnd != layer.frequency) {
    const float span = layer.sweepTime > 0 ? layer.sweepTime : layer.duration;
    const float u = span > 0 ? std::clamp(t / span, 0.0f, 1.0f) : 1.0f;
    // Halfway from 400 to 100 Hz the linear sweep is at 250 and the exponential one at 200, which
    // is equal musical steps in equal times.
    f = layer.linearSweep ? f + (layer.frequencyEnd - f) * u : f * std::pow(layer.frequencyEnd / f, u);
  }
  if (!layer.steps.empty() && layer.stepTime > 0) {
    std::size_t index = static_cast<std::size_t>(std::max(0.0f, t / layer.stepTime));
    // Past the last step the pattern starts over or stays on that step.
    index = layer.stepLoop ? index % layer.steps.size() : std::min(index, layer.steps.size() - 1);
    f *= std::exp2(layer.steps[index] / 12);
  }
  if (layer.vibratoDepth != 0 && layer.vibratoRate > 0)
    f *= std::exp2(layer.vibratoDepth * std::sin(twoPi * layer.vibratoRate * t) / 12);
  return f;
}

float OnePole(float cutoff, float rate) {
  // The share of the remaining difference the filter covers per sample; the cutoff is held just
  // below half the sample rate.
  return 1 - std::exp(-twoPi * std::min(cutoff, rate * 0.49f) / rate);
}

// Adds one layer into `out`; a looping sound wraps past its end.
void RenderLayer(const SynthLayer& layer, std::vector<float>& out, int rate, bool loop) {
  const std::int64_t size = static_cast<std::int64_t>(out.size());
  if (size == 0) return;
  const std::int64_t first = std::llround(layer.start * rate);
  const std::int64_t held = std::max<std::int64_t>(0, std::llround(layer.duration * rate));
  // At least one sample, because the release level is divided by this.
  const std::int64_t released = std::max<std::int64_t>(1, std::llround(layer.envelope.release * rate));
  const std::int64_t total = held + released;
  // The release starts from the level reached when the hold ends, so a note cut short during its
  // attack does not jump.
  const float releaseFrom = EnvelopeAt(layer.envelope, static_cast<float>(held) / rate);
  const float nyquist = rate * 0.5f;
  const bool noiseEverySample =
      layer.wave == Waveform::noise && (layer.frequency <= 0 || layer.frequency >= nyquist);

  Noise noise(layer.seed);
  float noiseValue = noise.Next();
  float phase = 0, increment = 0, lowAlpha = 0, highAlpha = 0, low = 0, highState = 0;
  if (layer.highPass > 0) highAlpha = OnePole(layer.highPass, static_cast<float>(rate));

  const float perSample = 1.0f / static_cast<float>(rate);
  std::int64_t at = loop ? first % size : first;
  for (std::int64_t i = 0; i < total; ++i, ++at) {
    if (at >= size) {
      if (!loop) break;
      at = 0;
    }
    const float t = static_cast<float>(i) * perSample;
    // The costly pitch and filter math runs once per block, while the phase still advances with
    // each sample.
    if (i % controlBlock == 0) {
      increment = std::min(Frequency(layer, t), nyquist) / rate;
      if (layer.lowPass > 0) {
        float cutoff = layer.lowPass;
        if (layer.lowPassEnd > 0 && held > 0)
          cutoff += (layer.lowPassEnd - layer.lowPass) * std::min(1.0f, static_cast<float>(i) / held);
        lowAlpha = OnePole(cutoff, static_cast<float>(rate));
      }
    }
    float value = 0;
    switch (layer.wave) {
      case Waveform::sine:
        value = std::sin(twoPi * phase);
        break;
      case Waveform::square: {
        const float duty = std::clamp(layer.duty, 0.01f, 0.99f);
        float shifted = phase - duty;
        // Moves the falling edge to phase 0, so the same correction fits both edges.
        if (shifted < 0) shifted += 1;
        value = (phase < duty ? 1.0f : -1.0f) + PolyBlep(phase, increment) - PolyBlep(shifted, increment);
        break;
      }
      case Waveform::saw:
        value = 2 * phase - 1 - PolyBlep(phase, increment);
        break;
      case Waveform::triangle:
        value = 4 * std::abs(phase - 0.5f) - 1;
        break;
      case Waveform::noise:
        value = noiseValue;
        break;
    }
    phase += increment;
    if (phase >= 1) {
      phase -= std::floor(phase);
      // Noise keeps its value for a whole cycle, so the frequency sets how often a new one is
      // drawn.
      if (layer.wave == Waveform::noise) noiseValue = noise.Next();
    }
    if (noiseEverySample) noiseValue = noise.Next();

    if (layer.highPass > 0) {
      // Tracks the low part of the signal; subtracting it leaves the high part.
      highState += highAlpha * (value - highState);
      value -= highState;
    }
    if (layer.lowPass > 0) {
      low += lowAlpha * (value - low);
      value = low;
    }
    const float level = i < held ? EnvelopeAt(layer.envelope, t)
                                 : releaseFrom * (1 - static_cast<float>(i - held) / released);
    out[static_cast<std::size_t>(at)] += value * level * layer.gain;
  }
}

std::int64_t EchoRepeats(const SynthEcho& echo) {
  if (echo.feedback <= 0) return 1;
  // Counts repeats until the echo drops below 1 percent: feedback 0.5 gives 7. The cap of 8 limits
  // how far a strong echo lengthens the clip.
  const double repeats = std::ceil(std::log(0.01) / std::log(std::min(echo.feedback, 0.95f)));
  return std::clamp<std::int64_t>(static_cast<std::int64_t>(repeats), 1, 8);
}

void ApplyEcho(const SynthEcho& echo, std::vector<float>& out, int rate, bool loop) {
  const std::size_t delay = static_cast<std::size_t>(std::llround(echo.delay * rate));
  if (delay == 0 || delay >= out.size() || echo.mix == 0) return;
  const float feedback = std::clamp(echo.feedback, 0.0f, 0.95f);
  // wet[n] = dry[n - delay] + feedback * wet[n - delay]; a loop runs it twice around.
  std::vector<float> wet(out.size(), 0.0f);
  const std::size_t size = out.size();
  // The second pass feeds the echoes found at the end of the loop back into its start.
  const int passes = loop ? 2 : 1;
  for (int pass = 0; pass < passes; ++pass)
    for (std::size_t n = loop ? 0 : delay; n < size; ++n) {
      // In a loop of 100 samples with a delay of 30, sample 10 hears sample 80.
      const std::size_t from = n >= delay ? n - delay : n + size - delay;
      wet[n] = out[from] + feedback * wet[from];
    }
  for (std::size_t n = 0; n < size; ++n) out[n] += echo.mix * wet[n];
}

}  // namespace

float Synth::Length(const SoundDesc& sound) {
  float length = sound.length;
  if (length <= 0) {
    for (const SynthLayer& layer : sound.layers) length = std::max(length, layer.end());
    if (sound.echo.delay > 0 && sound.echo.mix != 0)
      length += sound.echo.delay * static_cast<float>(EchoRepeats(sound.echo));
  }
  return std::clamp(length, 0.0f, maxLength);
}

AudioClip Synth::Render(const SoundDesc& sound, int rate) {
  AudioClip clip;
  clip.sampleRate = rate;
  clip.samples.assign(static_cast<std::size_t>(std::llround(Length(sound) * rate)), 0.0f);
  const bool loop = sound.loop && !clip.samples.empty();
  for (const SynthLayer& layer : sound.layers) RenderLayer(layer, clip.samples, rate, loop);
  ApplyEcho(sound.echo, clip.samples, rate, loop);

  if (!loop) {  // no click when a given length cuts a tail
    // A fade of 2 ms, 88 samples at 44100 Hz, which ends at exactly 0.
    const std::size_t fade = std::min<std::size_t>(clip.samples.size(), static_cast<std::size_t>(rate / 500));
    for (std::size_t i = 0; i < fade; ++i)
      clip.samples[clip.samples.size() - 1 - i] *= static_cast<float>(i) / fade;
  }
  float loudest = 0;
  for (float s : clip.samples) loudest = std::max(loudest, std::abs(s));
  // A silent clip keeps scale 1, which avoids dividing by zero.
  const float scale = sound.peak > 0 && loudest > 0 ? sound.peak / loudest : 1.0f;
  for (float& s : clip.samples) s = std::clamp(s * scale, -1.0f, 1.0f);
  return clip;
}

int Synth::Steps(const Sequence& sequence) {
  std::size_t steps = 0;
  for (const SequenceTrack& track : sequence.tracks) steps = std::max(steps, track.tokens.size());
  return static_cast<int>(steps);
}

SoundDesc Synth::Arrange(const Sequence& sequence, bool loop) {
  SoundDesc sound;
  sound.loop = loop;
  // Tempo 120 with 4 steps per beat gives 0.125 s per step.
  const float stepTime = 60.0f / (std::max(sequence.tempo, 1.0f) * std::max(sequence.stepsPerBeat, 1));
  const int steps = Steps(sequence);
  if (loop) sound.length = steps * stepTime;
  for (const SequenceTrack& track : sequence.tracks) {
    const int count = static_cast<int>(track.tokens.size());
    if (count == 0) continue;
    for (int step = 0; step < steps; ++step) {
      const std::string& token = track.tokens[static_cast<std::size_t>(step % count)];
      // Holds are consumed by the note before them, so one with no note before it stays silent.
      if (token == "-" || token == ".") continue;
      int held = 1;
      // "C4 - - ." holds 3 steps; at 0.125 s per step and gate 0.8 the note lasts 0.3 s.
      while (step + held < steps && track.tokens[static_cast<std::size_t>((step + held) % count)] == "-")
        ++held;
      SynthLayer note = track.instrument;
      note.start = step * stepTime;
      note.duration = held * stepTime * track.gate;
      note.seed = track.instrument.seed + static_cast<std::uint32_t>(step) * 2654435761u;
      // "x" plays the instrument at its own frequency.
      if (token != "x") {
        const float f = NoteFrequency(token);
        if (f <= 0) continue;
        const float ratio = f / note.frequency;
        note.frequency = f;
        // Keeps the sweep's interval: an instrument going from 200 to 100 Hz goes from 440 to 220
        // on A4.
        if (note.frequencyEnd > 0) note.frequencyEnd *= ratio;
      }
      sound.layers.push_back(std::move(note));
    }
  }
  return sound;
}

float Synth::NoteFrequency(std::string_view note) {
  static constexpr int offsets[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  if (note.size() < 2 || note[0] < 'A' || note[0] > 'G') return 0;
  int semitone = offsets[note[0] - 'A'];
  std::size_t at = 1;
  if (note[at] == '#') {
    ++semitone;
    ++at;
  } else if (note[at] == 'b') {
    --semitone;
    ++at;
  }
  // Exactly one octave digit must end the name; the size is tested first, so "C#" is refused
  // without reading past its end.
  if (at + 1 != note.size() || note[at] < '0' || note[at] > '8') return 0;
  const int octave = note[at] - '0';
  // A4 gives 5 * 12 + 9 = 69, which is 440 Hz; Cb4 gives 59, the same as B3.
  const int midi = (octave + 1) * 12 + semitone;
  return 440.0f * std::exp2((midi - 69) / 12.0f);
}

}  // namespace platform
