#include "platform/audio/SoundBank.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>
#include <thread>

namespace platform {
namespace {

using nlohmann::json;

// Reads fields of one file, collecting errors that name the file and the field.
class Reader {
 public:
  Reader(std::string file, std::vector<std::string>& errors) : file_(std::move(file)), errors_(errors) {}

  void Error(const std::string& field, const std::string& what) {
    errors_.push_back(file_ + ": " + field + ": " + what);
  }
  std::size_t count() const { return errors_.size(); }

  // Every key of `object` must be one of `known`.
  void Known(const json& object, const std::string& field, std::initializer_list<std::string_view> known) {
    for (const auto& [key, value] : object.items())
      if (std::find(known.begin(), known.end(), key) == known.end())
        Error(field + key, "is not a known field");
  }

  // A number within [low, high]; left as it was when absent or wrong.
  template <class T>
  void Number(const json& object, const std::string& field, const char* key, T& out, double low,
              double high) {
    if (!object.contains(key)) return;
    const json& value = object[key];
    if (!value.is_number() || value.get<double>() < low || value.get<double>() > high) {
      std::ostringstream what;
      what << "must be a number from " << low << " to " << high;
      Error(field + key, what.str());
      return;
    }
    out = value.get<T>();
  }

  void Bool(const json& object, const std::string& field, const char* key, bool& out) {
    if (!object.contains(key)) return;
    if (!object[key].is_boolean())
      Error(field + key, "must be true or false");
    else
      out = object[key].get<bool>();
  }

  const json* Object(const json& object, const std::string& field, const char* key) {
    if (!object.contains(key)) return nullptr;
    if (!object[key].is_object()) {
      Error(field + key, "must be an object");
      return nullptr;
    }
    return &object[key];
  }

  void Note(const json& object, const std::string& field, const char* key, float& out) {
    if (!object.contains(key)) return;
    const float f = object[key].is_string() ? Synth::NoteFrequency(object[key].get<std::string>()) : 0;
    if (f <= 0)
      Error(field + key, "must be a note name such as \"C4\", \"F#5\" or \"Bb3\"");
    else
      out = f;
  }

 private:
  std::string file_;
  std::vector<std::string>& errors_;
};

constexpr double maxHz = 20000;

Waveform ReadWave(Reader& r, const json& object, const std::string& field, Waveform fallback) {
  if (!object.contains("wave")) return fallback;
  static const std::pair<const char*, Waveform> names[] = {{"sine", Waveform::sine},
                                                           {"square", Waveform::square},
                                                           {"saw", Waveform::saw},
                                                           {"triangle", Waveform::triangle},
                                                           {"noise", Waveform::noise}};
  if (object["wave"].is_string())
    for (const auto& [name, wave] : names)
      if (object["wave"].get<std::string>() == name) return wave;
  r.Error(field + "wave", "must be one of sine, square, saw, triangle, noise");
  return fallback;
}

// A layer, or an instrument of a sequence (which has no start or duration but a gate).
void ReadLayer(Reader& r, const json& object, const std::string& field, SynthLayer& layer, bool instrument,
               float* gate = nullptr) {
  if (!object.is_object()) {
    r.Error(field.substr(0, field.size() - 1), "must be an object");
    return;
  }
  if (instrument)
    r.Known(object, field,
            {"wave",  "duty",     "frequency", "note",    "frequencyEnd", "sweepTime",  "linearSweep",
             "steps", "stepTime", "stepLoop",  "vibrato", "lowPass",      "lowPassEnd", "highPass",
             "gain",  "attack",   "decay",     "sustain", "release",      "seed",       "gate"});
  else
    r.Known(object, field, {"wave",         "duty",    "start",     "duration",    "frequency", "note",
                            "frequencyEnd", "noteEnd", "sweepTime", "linearSweep", "steps",     "stepTime",
                            "stepLoop",     "vibrato", "lowPass",   "lowPassEnd",  "highPass",  "gain",
                            "attack",       "decay",   "sustain",   "release",     "seed"});
  layer.wave = ReadWave(r, object, field, layer.wave);
  r.Number(object, field, "duty", layer.duty, 0.01, 0.99);
  if (!instrument) {
    r.Number(object, field, "start", layer.start, 0, Synth::maxLength);
    r.Number(object, field, "duration", layer.duration, 0, Synth::maxLength);
  }
  const bool noise = layer.wave == Waveform::noise;
  r.Number(object, field, "frequency", layer.frequency, noise ? 0 : 1, noise ? 2 * maxHz : maxHz);
  r.Note(object, field, "note", layer.frequency);
  r.Number(object, field, "frequencyEnd", layer.frequencyEnd, 1, noise ? 2 * maxHz : maxHz);
  if (!instrument) r.Note(object, field, "noteEnd", layer.frequencyEnd);
  if (layer.frequencyEnd > 0 && layer.frequency <= 0)
    r.Error(field + "frequencyEnd", "needs a frequency to sweep from");
  r.Number(object, field, "sweepTime", layer.sweepTime, 0, Synth::maxLength);
  r.Bool(object, field, "linearSweep", layer.linearSweep);
  if (object.contains("steps")) {
    const json& steps = object["steps"];
    if (!steps.is_array() || steps.empty()) {
      r.Error(field + "steps", "must be a list of semitone offsets");
    } else {
      layer.steps.clear();
      for (std::size_t i = 0; i < steps.size(); ++i) {
        if (!steps[i].is_number() || std::abs(steps[i].get<double>()) > 48)
          r.Error(field + "steps[" + std::to_string(i) + "]", "must be a number of semitones from -48 to 48");
        else
          layer.steps.push_back(steps[i].get<float>());
      }
    }
    if (!object.contains("stepTime")) r.Error(field + "stepTime", "is missing (the steps need it)");
  }
  r.Number(object, field, "stepTime", layer.stepTime, 0.001, Synth::maxLength);
  r.Bool(object, field, "stepLoop", layer.stepLoop);
  if (const json* vibrato = r.Object(object, field, "vibrato")) {
    r.Known(*vibrato, field + "vibrato.", {"rate", "depth"});
    r.Number(*vibrato, field + "vibrato.", "rate", layer.vibratoRate, 0, 100);
    r.Number(*vibrato, field + "vibrato.", "depth", layer.vibratoDepth, 0, 24);
  }
  r.Number(object, field, "lowPass", layer.lowPass, 1, maxHz);
  r.Number(object, field, "lowPassEnd", layer.lowPassEnd, 1, maxHz);
  if (layer.lowPassEnd > 0 && layer.lowPass <= 0)
    r.Error(field + "lowPassEnd", "needs a lowPass to sweep from");
  r.Number(object, field, "highPass", layer.highPass, 1, maxHz);
  r.Number(object, field, "gain", layer.gain, 0, 10);
  r.Number(object, field, "attack", layer.envelope.attack, 0, 10);
  r.Number(object, field, "decay", layer.envelope.decay, 0, 10);
  r.Number(object, field, "sustain", layer.envelope.sustain, 0, 1);
  r.Number(object, field, "release", layer.envelope.release, 0, 10);
  r.Number(object, field, "seed", layer.seed, 0, 4294967295.0);
  if (gate) r.Number(object, field, "gate", *gate, 0.01, 1);
}

// Splits a pattern into step tokens, checking each; "|" only marks bars.
bool ReadTokens(Reader& r, const json& value, const std::string& field, std::vector<std::string>& out) {
  if (!value.is_string()) {
    r.Error(field, "must be a text of step tokens");
    return false;
  }
  std::istringstream in(value.get<std::string>());
  std::string token;
  bool ok = true;
  for (int index = 0; in >> token; ++index) {
    if (token == "|") {
      --index;
      continue;
    }
    if (token != "-" && token != "." && token != "x" && Synth::NoteFrequency(token) <= 0) {
      r.Error(field, "step " + std::to_string(index) + " \"" + token +
                         "\" must be a note (\"C4\", \"F#5\"), \"x\", \"-\" (hold) or \".\" (rest)");
      ok = false;
    }
    out.push_back(token);
  }
  if (out.empty()) {
    r.Error(field, "has no steps");
    ok = false;
  }
  return ok;
}

void ReadMusic(Reader& r, const json& music, const std::string& field, bool loop, SoundDesc& sound) {
  r.Known(music, field, {"tempo", "stepsPerBeat", "instruments", "patterns", "tracks"});
  Sequence sequence;
  r.Number(music, field, "tempo", sequence.tempo, 20, 400);
  r.Number(music, field, "stepsPerBeat", sequence.stepsPerBeat, 1, 16);

  std::map<std::string, SequenceTrack> instruments;
  if (const json* list = r.Object(music, field, "instruments"))
    for (const auto& [name, value] : list->items()) {
      SequenceTrack& track = instruments[name];
      ReadLayer(r, value, field + "instruments." + name + ".", track.instrument, true, &track.gate);
    }
  std::map<std::string, std::vector<std::string>> patterns;
  if (const json* list = r.Object(music, field, "patterns"))
    for (const auto& [name, value] : list->items())
      ReadTokens(r, value, field + "patterns." + name, patterns[name]);

  if (!music.contains("tracks") || !music["tracks"].is_array() || music["tracks"].empty()) {
    r.Error(field + "tracks", "must list the tracks ({\"instrument\": name, \"patterns\": [names]})");
    return;
  }
  const json& tracks = music["tracks"];
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    const std::string at = field + "tracks[" + std::to_string(i) + "].";
    const json& track = tracks[i];
    if (!track.is_object()) {
      r.Error(at.substr(0, at.size() - 1), "must be an object");
      continue;
    }
    r.Known(track, at, {"instrument", "patterns"});
    SequenceTrack played;
    const auto instrument = track.contains("instrument") && track["instrument"].is_string()
                                ? instruments.find(track["instrument"].get<std::string>())
                                : instruments.end();
    if (instrument == instruments.end())
      r.Error(at + "instrument", "must name one of the instruments");
    else
      played = instrument->second;
    if (!track.contains("patterns") || !track["patterns"].is_array() || track["patterns"].empty()) {
      r.Error(at + "patterns", "must list pattern names");
      continue;
    }
    for (std::size_t p = 0; p < track["patterns"].size(); ++p) {
      const json& entry = track["patterns"][p];
      // "name" or "name*count"
      std::string name = entry.is_string() ? entry.get<std::string>() : "";
      int times = 1;
      if (const std::size_t star = name.rfind('*'); star != std::string::npos) {
        const std::string count = name.substr(star + 1);
        times =
            count.empty() || count.size() > 3 || count.find_first_not_of("0123456789") != std::string::npos
                ? 0
                : std::stoi(count);
        name.resize(star);
      }
      const auto pattern = patterns.find(name);
      if (pattern == patterns.end() || times < 1) {
        r.Error(at + "patterns[" + std::to_string(p) + "]",
                "must name one of the patterns, optionally as \"name*count\"");
        continue;
      }
      for (int t = 0; t < times; ++t)
        played.tokens.insert(played.tokens.end(), pattern->second.begin(), pattern->second.end());
    }
    sequence.tracks.push_back(std::move(played));
  }
  const std::size_t steps = static_cast<std::size_t>(Synth::Steps(sequence));
  for (std::size_t i = 0; i < sequence.tracks.size(); ++i) {
    const std::size_t own = sequence.tracks[i].tokens.size();
    if (own > 0 && steps % own != 0)
      r.Error(field + "tracks[" + std::to_string(i) + "].patterns",
              "has " + std::to_string(own) + " steps, which do not divide the longest track's " +
                  std::to_string(steps));
  }
  SoundDesc arranged = Synth::Arrange(sequence, loop);
  sound.layers = std::move(arranged.layers);
  if (loop) sound.length = arranged.length;
}

void ReadSound(Reader& r, const json& object, const std::string& field, SoundDesc& sound) {
  r.Known(object, field, {"peak", "length", "loop", "echo", "layers", "music"});
  r.Number(object, field, "peak", sound.peak, 0, 1);
  r.Number(object, field, "length", sound.length, 0, Synth::maxLength);
  r.Bool(object, field, "loop", sound.loop);
  if (const json* echo = r.Object(object, field, "echo")) {
    r.Known(*echo, field + "echo.", {"delay", "feedback", "mix"});
    r.Number(*echo, field + "echo.", "delay", sound.echo.delay, 0, 2);
    r.Number(*echo, field + "echo.", "feedback", sound.echo.feedback, 0, 0.95);
    r.Number(*echo, field + "echo.", "mix", sound.echo.mix, 0, 1);
  }
  const bool layers = object.contains("layers"), music = object.contains("music");
  if (layers == music) {
    r.Error(field + "layers", "a sound needs either \"layers\" or \"music\"");
    return;
  }
  if (layers) {
    const json& list = object["layers"];
    if (!list.is_array() || list.empty()) {
      r.Error(field + "layers", "must be a non-empty list of layers");
      return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
      SynthLayer layer;
      ReadLayer(r, list[i], field + "layers[" + std::to_string(i) + "].", layer, false);
      if (!list[i].is_object() || !list[i].contains("seed"))
        layer.seed = static_cast<std::uint32_t>(i + 1) * 0x6d2b79f5u;
      sound.layers.push_back(std::move(layer));
    }
  } else if (const json* sequence = r.Object(object, field, "music")) {
    const std::size_t before = r.count();
    if (sound.length > 0 && sound.loop)
      r.Error(field + "length", "a looping tune lasts its steps; leave it out");
    if (r.count() == before) ReadMusic(r, *sequence, field + "music.", sound.loop, sound);
  }
  if (sound.loop && sound.length <= 0 && !music)
    r.Error(field + "length", "a looping sound needs its length");
  if (Synth::Length(sound) >= Synth::maxLength)
    r.Error(field.substr(0, field.size() - 1), "lasts 60 s or more");
}

}  // namespace

SoundBank::Descriptions SoundBank::Parse(std::string_view text, const std::string& file,
                                         std::vector<std::string>& errors) {
  Reader r(file, errors);
  Descriptions sounds;
  const json document = json::parse(text, nullptr, false, true);
  if (document.is_discarded()) {
    r.Error("(file)", "is not valid JSON");
    return sounds;
  }
  if (!document.is_object() || !document.contains("sounds") || !document["sounds"].is_object()) {
    r.Error("sounds", "must be an object of sounds by name");
    return sounds;
  }
  r.Known(document, "", {"sounds"});
  for (const auto& [name, value] : document["sounds"].items()) {
    const std::string field = "sounds." + name + ".";
    if (!value.is_object()) {
      r.Error(field.substr(0, field.size() - 1), "must be an object");
      continue;
    }
    const std::size_t before = r.count();
    SoundDesc sound;
    ReadSound(r, value, field, sound);
    if (r.count() == before) sounds.emplace(name, std::move(sound));
  }
  return sounds;
}

SoundBank::Descriptions SoundBank::Read(const std::filesystem::path& path, std::vector<std::string>& errors) {
  std::ifstream in(path);
  if (!in) {
    errors.push_back(path.string() + ": (file): cannot be read");
    return {};
  }
  std::stringstream text;
  text << in.rdbuf();
  return Parse(text.str(), path.string(), errors);
}

SoundBank::Clips SoundBank::Build(const Descriptions& sounds, int rate) {
  // Independent renders spread over the cores, the costliest first.
  std::vector<const Descriptions::value_type*> jobs;
  for (const auto& entry : sounds) jobs.push_back(&entry);
  auto cost = [](const Descriptions::value_type* job) {
    return Synth::Length(job->second) * static_cast<float>(job->second.layers.size() + 1);
  };
  std::stable_sort(jobs.begin(), jobs.end(), [&](auto* a, auto* b) { return cost(a) > cost(b); });
  std::vector<std::shared_ptr<AudioClip>> made(jobs.size());
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i; (i = next.fetch_add(1)) < jobs.size();) {
      made[i] = std::make_shared<AudioClip>(Synth::Render(jobs[i]->second, rate));
      made[i]->name = jobs[i]->first;
    }
  };
  std::vector<std::thread> helpers;
  const std::size_t wanted =
      std::min<std::size_t>({std::max(1u, std::thread::hardware_concurrency()), jobs.size(), 8});
  for (std::size_t i = 1; i < wanted; ++i) {
    try {
      helpers.emplace_back(work);
    } catch (const std::system_error&) {
      break;  // fewer helpers; this thread still does the rest
    }
  }
  work();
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
