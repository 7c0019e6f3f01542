/*
 * Turns a file of sound descriptions into rendered clips. Read walks the named entries and passes
 * each to ReadSound, which takes either a list of layers or a tune; ReadMusic turns a tune into
 * layers through Synth::Arrange, so both end up in the same form. Faults are reported on the node
 * they concern, and comparing the fault count before and after an entry decides whether it is
 * kept. Running totals limit what the accepted sounds may cost. Build then renders them on several
 * threads, and Load chains the two steps.
 */
#include "platform/audio/SoundBank.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <sstream>
#include <system_error>
#include <thread>

#include "platform/DataFile.hpp"

namespace platform {
namespace {

// How much a file may describe: every count is bounded, and so are the
// seconds of audio and of voices to render, so no file can exhaust memory or
// stall the start.
constexpr std::size_t maxSounds = 64;
constexpr std::size_t maxLayers = 32;
constexpr std::size_t maxSteps = 64;  // arpeggio steps of a layer
constexpr std::size_t maxInstruments = 16;
constexpr std::size_t maxPatterns = 64;
constexpr std::size_t maxTracks = 16;
constexpr std::size_t maxTrackSteps = 4096;  // steps of a track, its repeats included
constexpr float maxTotalLength = 300;        // seconds of all clips together
constexpr float maxVoiceSeconds = 1200;      // seconds of all layers and notes together
// Upper limit of the frequency and filter fields; noise frequencies may go to twice this.
constexpr double maxHz = 20000;

// One number within its bounds, if present.
template <class T>
void Number(const DataNode& object, const char* key, T& out, double low, double high) {
  double value = 0;
  // The target is written only after a successful read, so otherwise the caller's default stays.
  if (object.Read(key, value, Range<double>{low, high})) out = static_cast<T>(value);
}

void Note(const DataNode& object, const char* key, float& out) {
  std::string name;
  const DataNode value = object[key];
  if (!value.present()) return;
  const float f = value.Get(name, 8) ? Synth::NoteFrequency(name) : 0;
  // NoteFrequency gives 0 for a malformed name, so unreadable text and a bad note end in the same
  // fault.
  if (f <= 0)
    value.Fault("must be a note name such as \"C4\", \"F#5\" or \"Bb3\"");
  else
    out = f;
}

Waveform ReadWave(const DataNode& object, Waveform fallback) {
  Waveform wave = fallback;
  object.Choice("wave", wave,
                {{"sine", Waveform::sine},
                 {"square", Waveform::square},
                 {"saw", Waveform::saw},
                 {"triangle", Waveform::triangle},
                 {"noise", Waveform::noise}});
  return wave;
}

// A layer, or an instrument of a sequence (which has no start or duration but a gate).
void ReadLayer(const DataNode& object, SynthLayer& layer, bool instrument, float* gate = nullptr) {
  if (!object.IsObject()) return;
  if (instrument)
    object.Known({"wave",  "duty",     "frequency", "note",    "frequencyEnd", "sweepTime",  "linearSweep",
                  "steps", "stepTime", "stepLoop",  "vibrato", "lowPass",      "lowPassEnd", "highPass",
                  "gain",  "attack",   "decay",     "sustain", "release",      "seed",       "gate"});
  else
    object.Known({"wave",         "duty",    "start",     "duration",    "frequency", "note",
                  "frequencyEnd", "noteEnd", "sweepTime", "linearSweep", "steps",     "stepTime",
                  "stepLoop",     "vibrato", "lowPass",   "lowPassEnd",  "highPass",  "gain",
                  "attack",       "decay",   "sustain",   "release",     "seed"});
  layer.wave = ReadWave(object, layer.wave);
  Number(object, "duty", layer.duty, 0.01, 0.99);
  if (!instrument) {
    Number(object, "start", layer.start, 0, Synth::maxLength);
    Number(object, "duration", layer.duration, 0, Synth::maxLength);
  }
  const bool noise = layer.wave == Waveform::noise;
  // Noise may have frequency 0, which Synth renders as a new random value per sample; the other
  // waves need at least 1 Hz.
  Number(object, "frequency", layer.frequency, noise ? 0 : 1, noise ? 2 * maxHz : maxHz);
  // Read after "frequency", so a valid note wins when both are given.
  Note(object, "note", layer.frequency);
  Number(object, "frequencyEnd", layer.frequencyEnd, 1, noise ? 2 * maxHz : maxHz);
  // Instruments have no "noteEnd": Arrange scales their frequencyEnd along with the pitch of the
  // note played.
  if (!instrument) Note(object, "noteEnd", layer.frequencyEnd);
  // The exponential sweep and Arrange both divide by the start frequency, so a sweep must not
  // start at 0.
  if (layer.frequencyEnd > 0 && layer.frequency <= 0)
    object["frequencyEnd"].Fault("needs a frequency to sweep from");
  Number(object, "sweepTime", layer.sweepTime, 0, Synth::maxLength);
  object.Read("linearSweep", layer.linearSweep);
  if (const DataNode steps = object["steps"]; steps.present()) {
    layer.steps.clear();
    for (const DataNode& step : steps.Items({1, maxSteps})) {
      float semitones = 0;
      // Offsets reach four octaves either way: 48 semitones multiply the frequency by 16.
      if (step.Get(semitones, Range<float>{-48, 48})) layer.steps.push_back(semitones);
    }
    if (!object["stepTime"].present()) object["stepTime"].Fault("is missing (the steps need it)");
  }
  Number(object, "stepTime", layer.stepTime, 0.001, Synth::maxLength);
  object.Read("stepLoop", layer.stepLoop);
  if (const DataNode vibrato = object["vibrato"]; vibrato.present() && vibrato.IsObject()) {
    vibrato.Known({"rate", "depth"});
    Number(vibrato, "rate", layer.vibratoRate, 0, 100);
    Number(vibrato, "depth", layer.vibratoDepth, 0, 24);
  }
  Number(object, "lowPass", layer.lowPass, 1, maxHz);
  Number(object, "lowPassEnd", layer.lowPassEnd, 1, maxHz);
  if (layer.lowPassEnd > 0 && layer.lowPass <= 0) object["lowPassEnd"].Fault("needs a lowPass to sweep from");
  Number(object, "highPass", layer.highPass, 1, maxHz);
  Number(object, "gain", layer.gain, 0, 10);
  Number(object, "attack", layer.envelope.attack, 0, 10);
  Number(object, "decay", layer.envelope.decay, 0, 10);
  Number(object, "sustain", layer.envelope.sustain, 0, 1);
  Number(object, "release", layer.envelope.release, 0, 10);
  object.Read("seed", layer.seed, Range<std::uint32_t>{0, 4294967295u});
  // Only instruments pass a gate; for plain layers the pointer is null.
  if (gate) Number(object, "gate", *gate, 0.01, 1);
}

// Splits a pattern into step tokens, checking each; "|" only marks bars.
void ReadTokens(const DataNode& value, std::vector<std::string>& out) {
  std::string text;
  if (!value.Get(text, 4 * maxTrackSteps)) return;
  std::istringstream in(text);
  std::string token;
  for (int index = 0; in >> token; ++index) {
    if (token == "|") {
      // Cancels the loop's increment, so reported step numbers skip the bars: in "C4 | H9" the bad
      // token is step 1, counted from 0.
      --index;
      continue;
    }
    if (token != "-" && token != "." && token != "x" && Synth::NoteFrequency(token) <= 0) {
      value.Fault("step " + std::to_string(index) + " \"" + token.substr(0, 8) +
                  "\" must be a note (\"C4\", \"F#5\"), \"x\", \"-\" (hold) or \".\" (rest)");
      // The pattern stays in the caller's map but empty, so a track naming it is not faulted a
      // second time for an unknown name.
      out.clear();
      return;
    }
    out.push_back(token);
  }
  if (out.empty()) value.Fault("has no steps");
}

// One entry of a track's pattern list: "name" or "name*count" (1 to 999 times).
bool ReadRepeat(const DataNode& entry, std::string& name, int& times) {
  if (!entry.Get(name, 64)) return false;
  times = 1;
  // The last star separates the count: "bass*4" gives the name "bass" and 4 times.
  if (const std::size_t star = name.rfind('*'); star != std::string::npos) {
    const std::string count = name.substr(star + 1);
    // At most three digits get through, so stoi can neither throw nor overflow. Anything else
    // counts as 0, which the return below refuses, as it does "bass*0".
    times = count.empty() || count.size() > 3 || count.find_first_not_of("0123456789") != std::string::npos
                ? 0
                : std::stoi(count);
    name.resize(star);
  }
  return times >= 1;
}

// Collects instruments and patterns by name, local to this tune, then joins the patterns of each
// track into one token list and has Synth::Arrange turn the tracks into layers. It reads on after
// most faults, so one run can report several; the caller drops the sound if any was added.
void ReadMusic(const DataNode& music, bool loop, SoundDesc& sound) {
  if (!music.IsObject()) return;
  music.Known({"tempo", "stepsPerBeat", "instruments", "patterns", "tracks"});
  Sequence sequence;
  Number(music, "tempo", sequence.tempo, 20, 400);
  music.Read("stepsPerBeat", sequence.stepsPerBeat, Range<int>{1, 16});

  std::map<std::string, SequenceTrack> instruments;
  if (const DataNode list = music["instruments"]; list.present())
    for (const auto& [name, value] : list.Members({0, maxInstruments})) {
      // The entry exists before its fields are read, so a track can still find an instrument that
      // had faults.
      SequenceTrack& track = instruments[name];
      ReadLayer(value, track.instrument, true, &track.gate);
    }
  std::map<std::string, std::vector<std::string>> patterns;
  if (const DataNode list = music["patterns"]; list.present())
    for (const auto& [name, value] : list.Members({0, maxPatterns})) ReadTokens(value, patterns[name]);

  const DataNode tracks = music.Member("tracks", Need::required);
  if (!tracks.present()) return;
  for (const DataNode& track : tracks.Items({1, maxTracks})) {
    if (!track.IsObject()) continue;
    track.Known({"instrument", "patterns"});
    SequenceTrack played;
    std::string instrument;
    const auto found = track["instrument"].present() && track.Read("instrument", instrument, 64)
                           ? instruments.find(instrument)
                           : instruments.end();
    if (found == instruments.end())
      track["instrument"].Fault("must name one of the instruments");
    else
      played = found->second;
    const DataNode list = track.Member("patterns", Need::required);
    for (const DataNode& entry : list.Items({1, maxPatterns * 4})) {
      std::string name;
      int times = 0;
      const auto pattern = ReadRepeat(entry, name, times) ? patterns.find(name) : patterns.end();
      if (pattern == patterns.end()) {
        entry.Fault("must name one of the patterns, optionally as \"name*count\"");
        continue;
      }
      const std::size_t steps = pattern->second.size() * static_cast<std::size_t>(times);
      // Checked before copying, so a large count costs no memory: 16 steps repeated 999 times
      // would be 15984 and are refused.
      if (played.tokens.size() + steps > maxTrackSteps) {
        list.Fault("has more than " + std::to_string(maxTrackSteps) + " steps");
        break;
      }
      for (int t = 0; t < times; ++t)
        played.tokens.insert(played.tokens.end(), pattern->second.begin(), pattern->second.end());
    }
    sequence.tracks.push_back(std::move(played));
  }
  const std::size_t steps = static_cast<std::size_t>(Synth::Steps(sequence));
  for (std::size_t i = 0; i < sequence.tracks.size(); ++i) {
    const std::size_t own = sequence.tracks[i].tokens.size();
    // Arrange repeats shorter tracks until the longest ends, so they must fit a whole number of
    // times. Against 64 steps a track of 16 fits, while one of 24 would be cut off 16 steps into
    // its last round. An empty track is skipped, which also avoids a remainder by zero.
    if (own > 0 && steps % own != 0)
      tracks[i]["patterns"].Fault("has " + std::to_string(own) +
                                  " steps, which do not divide the longest track's " + std::to_string(steps));
  }
  SoundDesc arranged = Synth::Arrange(sequence, loop);
  sound.layers = std::move(arranged.layers);
  // A loop must last exactly its steps to repeat in time. Otherwise the length read from the file
  // stays, or Synth::Length works it out from the layers.
  if (loop) sound.length = arranged.length;
}

void ReadSound(const DataNode& object, SoundDesc& sound) {
  object.Known({"peak", "length", "loop", "echo", "layers", "music"});
  Number(object, "peak", sound.peak, 0, 1);
  Number(object, "length", sound.length, 0, Synth::maxLength);
  object.Read("loop", sound.loop);
  if (const DataNode echo = object["echo"]; echo.present() && echo.IsObject()) {
    echo.Known({"delay", "feedback", "mix"});
    Number(echo, "delay", sound.echo.delay, 0, 2);
    Number(echo, "feedback", sound.echo.feedback, 0, 0.95);
    Number(echo, "mix", sound.echo.mix, 0, 1);
  }
  const DataNode layers = object["layers"], music = object["music"];
  // Equal means both are given or neither is; both cases are refused.
  if (layers.present() == music.present()) {
    layers.Fault("a sound needs either \"layers\" or \"music\"");
    return;
  }
  if (layers.present()) {
    std::uint32_t index = 0;
    for (const DataNode& item : layers.Items({1, maxLayers})) {
      SynthLayer layer;
      // Gives each layer a different default seed, so noise layers of one sound do not come out
      // identical. Counting starts at 1, and a "seed" in the file replaces the value.
      layer.seed = ++index * 0x6d2b79f5u;
      ReadLayer(item, layer, false);
      sound.layers.push_back(std::move(layer));
    }
  } else {
    const std::size_t before = object.faults();
    if (sound.length > 0 && sound.loop)
      object["length"].Fault("a looping tune lasts its steps; leave it out");
    // Skipped when the length was just refused, so the tune is not arranged for a sound that will
    // be dropped.
    if (object.faults() == before) ReadMusic(music, sound.loop, sound);
  }
  // A looping tune is exempt because ReadMusic takes its length from the steps.
  if (sound.loop && sound.length <= 0 && !music.present())
    object["length"].Fault("a looping sound needs its length");
  // Synth::Length clamps to maxLength, so a sound that is too long shows up as equal to the limit,
  // never above it.
  if (Synth::Length(sound) >= Synth::maxLength) object.Fault("lasts 60 s or more");
}

// Seconds of samples rendering the sound costs: every layer runs its held
// time and release (a looping clip wraps them), cut at the clip's end otherwise.
float VoiceSeconds(const SoundDesc& sound) {
  const float length = Synth::Length(sound);
  float seconds = 0;
  // In a 2 s clip, a layer starting at 1.5 s with 1 s held and 0.2 s release counts 0.5 s; in a
  // loop it counts the full 1.2 s. The lower bound of 0 covers layers that start after the clip's
  // end.
  for (const SynthLayer& layer : sound.layers)
    seconds += sound.loop ? layer.duration + layer.envelope.release
                          : std::clamp(length - layer.start, 0.0f, layer.duration + layer.envelope.release);
  return seconds;
}

}  // namespace

SoundBank::Descriptions SoundBank::Read(const DataFile& file) {
  Descriptions sounds;
  const DataNode document = file.root();
  if (!document.IsObject()) return sounds;
  const DataNode list = document["sounds"];
  if (!list.present()) list.Fault("must be an object of sounds by name");
  if (!list.present() || !list.IsObject()) return sounds;
  document.Known({"sounds"});
  float length = 0, voices = 0;
  for (const auto& [name, value] : list.Members({0, maxSounds})) {
    if (!value.IsObject()) continue;
    const std::size_t before = value.faults();
    SoundDesc sound;
    ReadSound(value, sound);
    // A faulty sound is dropped before the totals, so it uses up none of the allowance of the
    // others.
    if (value.faults() != before) continue;
    length += Synth::Length(sound);
    voices += VoiceSeconds(sound);
    if (length > maxTotalLength || voices > maxVoiceSeconds) {
      value.Fault("the sounds up to this one last " + NumberText(length) + " s and render " +
                  NumberText(voices) + " s of voices; at most " + NumberText(maxTotalLength) + " and " +
                  NumberText(maxVoiceSeconds) + " allowed");
      // Reading ends here, but the sounds accepted so far are still returned.
      break;
    }
    sounds.emplace(name, std::move(sound));
  }
  return sounds;
}

SoundBank::Descriptions SoundBank::Read(const std::filesystem::path& path, std::vector<std::string>& errors) {
  const auto file = DataFile::Open(path, errors);
  return file ? Read(*file) : Descriptions{};
}

SoundBank::Clips SoundBank::Build(const Descriptions& sounds, int rate) {
  // Independent renders spread over the cores, the costliest first.
  std::vector<const Descriptions::value_type*> jobs;
  // The jobs point into the caller's map, which must stay unchanged until the threads are joined.
  for (const auto& entry : sounds) jobs.push_back(&entry);
  auto cost = [](const Descriptions::value_type* job) {
    // A rough estimate: 2 s with 3 layers costs 8. The extra 1 stands for work done once per clip,
    // such as echo and scaling.
    return Synth::Length(job->second) * static_cast<float>(job->second.layers.size() + 1);
  };
  // Starting with the long jobs avoids one of them running alone at the end while the other
  // threads have nothing left.
  std::stable_sort(jobs.begin(), jobs.end(), [&](auto* a, auto* b) { return cost(a) > cost(b); });
  std::vector<std::shared_ptr<AudioClip>> made(jobs.size());
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    // fetch_add hands each index to one thread only, and the result vector already has its full
    // size, so the threads write to separate elements without a lock.
    for (std::size_t i; (i = next.fetch_add(1)) < jobs.size();) {
      made[i] = std::make_shared<AudioClip>(Synth::Render(jobs[i]->second, rate));
      made[i]->name = jobs[i]->first;
    }
  };
  std::vector<std::thread> helpers;
  // hardware_concurrency may return 0, hence the floor of 1. With 16 cores and 5 sounds this gives
  // 5 threads, and with no sounds it gives 0.
  const std::size_t wanted =
      std::min<std::size_t>({std::max(1u, std::thread::hardware_concurrency()), jobs.size(), 8});
  // Counts from 1 because the calling thread is a worker too.
  for (std::size_t i = 1; i < wanted; ++i) {
    try {
      helpers.emplace_back(work);
    } catch (const std::system_error&) {
      break;  // fewer helpers; this thread still does the rest
    }
  }
  work();
  // The helpers use this function's locals by reference, and the results may be read only after
  // the joins.
  for (std::thread& helper : helpers) helper.join();
  Clips clips;
  for (std::size_t i = 0; i < jobs.size(); ++i) clips.emplace(jobs[i]->first, std::move(made[i]));
  return clips;
}

SoundBank::Clips SoundBank::Load(const std::filesystem::path& path, std::vector<std::string>& errors,
                                 int rate) {
  return Build(Read(path, errors), rate);
}

}  // namespace platform
