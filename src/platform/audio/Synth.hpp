#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.hpp"

namespace platform {

enum class Waveform { sine, square, saw, triangle, noise };

// Attack and decay to the sustain level while held, then release to silence (seconds).
struct Envelope {
  float attack = 0.005f;
  float decay = 0.05f;
  float sustain = 0.8f;
  float release = 0.05f;
};

// One voice of a sound: an oscillator shaped by an envelope, bent in pitch and filtered.
struct SynthLayer {
  Waveform wave = Waveform::sine;
  float duty = 0.5f;         // square: part of the period spent high
  float start = 0;           // seconds from the start of the sound
  float duration = 0.1f;     // seconds held before the release
  float frequency = 440;     // Hz; noise: rate of new values (0: every sample)
  float frequencyEnd = 0;    // sweep target in Hz (0: none)
  float sweepTime = 0;       // seconds the sweep takes (0: the held duration)
  bool linearSweep = false;  // otherwise even steps in pitch
  std::vector<float> steps;  // arpeggio: semitone offsets, one per stepTime
  float stepTime = 0;
  bool stepLoop = false;   // cycle the steps; otherwise the last one stays
  float vibratoRate = 0;   // Hz
  float vibratoDepth = 0;  // semitones
  float lowPass = 0;       // one-pole cut-off in Hz (0: off)
  float lowPassEnd = 0;    // cut-off reached at the end of the held duration (0: fixed)
  float highPass = 0;      // one-pole cut-off in Hz (0: off)
  float gain = 1;
  Envelope envelope;
  std::uint32_t seed = 1;  // noise sequence

  float end() const { return start + duration + envelope.release; }
};

// A feedback delay: each repeat `feedback` times the previous one, added at `mix`.
struct SynthEcho {
  float delay = 0;  // seconds (0: off)
  float feedback = 0.3f;
  float mix = 0.4f;
};

struct SoundDesc {
  std::vector<SynthLayer> layers;
  SynthEcho echo;
  float peak = 0.8f;  // loudest sample after mixing (0: gains as they are)
  float length = 0;   // seconds; 0: until the last layer and the echo have faded
  bool loop = false;  // tails wrap to the start, so the clip repeats without a seam (needs length)
};

// A step sequence: one instrument per track playing a row of step tokens.
// Tokens: a note ("C4", "F#5", "Bb3"), "x" (the instrument at its own
// frequency), "-" (hold the previous note), "." (rest).
struct SequenceTrack {
  SynthLayer instrument;  // start and duration come from the notes
  std::vector<std::string> tokens;
  float gate = 1;  // part of a note's steps held before its release
};

struct Sequence {
  float tempo = 120;  // beats per minute
  int stepsPerBeat = 4;
  std::vector<SequenceTrack> tracks;  // shorter tracks repeat up to the longest
};

// Makes sounds from parameters. Deterministic: the same description gives the same samples.
class Synth {
 public:
  static constexpr int sampleRate = 44100;
  static constexpr float maxLength = 60;  // seconds

  static AudioClip Render(const SoundDesc& sound, int rate = sampleRate);
  // Seconds the rendered clip lasts.
  static float Length(const SoundDesc& sound);

  // One layer per note; a looping sequence lasts exactly its steps.
  static SoundDesc Arrange(const Sequence& sequence, bool loop);
  static int Steps(const Sequence& sequence);

  // Frequency of a note name in equal temperament (A4 = 440 Hz); 0 when it is not one.
  static float NoteFrequency(std::string_view note);
};

}  // namespace platform
