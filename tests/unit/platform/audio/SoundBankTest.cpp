/*
 * Feeds JSON sound descriptions to SoundBank and checks both what is read and what is reported.
 * The fault table runs broken texts through DataFile::Parse and Read, expecting a message with the
 * path of the field and the loss of the broken sound only. The next test writes a file, reads it
 * into layers, and builds clips from them. The last one loads the game's own sounds and measures
 * the finished samples.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "platform/DataFile.hpp"
#include "platform/Paths.hpp"
#include "platform/audio/SoundBank.hpp"
#include "support/TempDir.hpp"

using platform::SoundBank;

namespace {

// A fragment without outer braces, meant to be joined after a broken entry: finding "ok" in the
// result shows that reading went on past the fault.
const std::string good = R"("ok": {"layers": [{"wave": "sine", "note": "A4", "duration": 0.1}]})";

std::string Sounds(const std::string& entries) { return R"({"sounds": {)" + entries + "}}"; }

// The argument lands inside the "music" object, after an instrument named "lead", so each case
// supplies just its tempo, patterns and tracks. The closing braces end "music" and "tune" before
// the intact sound is added.
std::string Music(const std::string& music) {
  return Sounds(R"("tune": {"loop": true, "music": {"instruments": {"lead": {"wave": "square"}}, )" + music +
                "}}, " + good);
}

}  // namespace

TEST(SoundBankTest, FaultsNameTheFileAndTheFieldAndLeaveTheSoundOut) {
  struct Case {
    std::string text;
    // Compared as a prefix, so a case may give only the start of a long message. Indexes in the
    // paths count from 0, and a bar line in a pattern is no step: in "C4 | Q4 ." the bad note is
    // step 1. The track length case sets 3 steps against 4, which 3 does not divide; the 60 s case
    // starts at 59 and lasts 2, ending at 61.
    std::string error;  // after "sounds.json: "
  } cases[] = {
      {"{", "(file): is not valid JSON"},
      {R"({"noises": {}})", "sounds: must be an object of sounds by name"},
      {Sounds(R"("bad": 3, )" + good), "sounds.bad: must be an object"},
      {Sounds(R"("bad": {"layers": [{"wave": "organ"}]}, )" + good),
       "sounds.bad.layers[0].wave: unknown value \"organ\" (sine, square, saw, triangle, noise)"},
      {Sounds(R"("bad": {"layers": [{"wav": "sine"}]}, )" + good),
       "sounds.bad.layers[0].wav: is not a known field"},
      {Sounds(R"("bad": {"layers": [{"frequency": 30000}]}, )" + good),
       "sounds.bad.layers[0].frequency: 30000 is above 20000"},
      {Sounds(R"("bad": {"layers": [{"sustain": "loud"}]}, )" + good),
       "sounds.bad.layers[0].sustain: must be a number"},
      {Sounds(R"("bad": {"layers": [{"note": "H4"}]}, )" + good),
       "sounds.bad.layers[0].note: must be a note name"},
      {Sounds(R"("bad": {"layers": [{"steps": [0, 12]}]}, )" + good),
       "sounds.bad.layers[0].stepTime: is missing (the steps need it)"},
      {Sounds(R"("bad": {"layers": [{"steps": [0, 99], "stepTime": 0.1}]}, )" + good),
       "sounds.bad.layers[0].steps[1]: 99 is above 48"},
      {Sounds(R"("bad": {"layers": [{"lowPassEnd": 300}]}, )" + good),
       "sounds.bad.layers[0].lowPassEnd: needs a lowPass to sweep from"},
      {Sounds(R"("bad": {"layers": [{"vibrato": {"rate": 5, "deep": 1}}]}, )" + good),
       "sounds.bad.layers[0].vibrato.deep: is not a known field"},
      {Sounds(R"("bad": {"layers": []}, )" + good), "sounds.bad.layers: has 0 entries; at least 1 needed"},
      {Sounds(R"("bad": {"echo": {"feedback": 1.5}, "layers": [{}]}, )" + good),
       "sounds.bad.echo.feedback: 1.5 is above 0.95"},
      {Sounds(R"("bad": {"loop": true, "layers": [{}]}, )" + good),
       "sounds.bad.length: a looping sound needs"},
      {Sounds(R"("bad": {"layers": [{"start": 59, "duration": 2}]}, )" + good),
       "sounds.bad: lasts 60 s or more"},
      {Sounds(R"("bad": {}, )" + good), "sounds.bad.layers: a sound needs either"},
      {Music(R"("patterns": {"a": "C4 - x ."}, "tracks": [{"instrument": "piano", "patterns": ["a"]}])"),
       "sounds.tune.music.tracks[0].instrument: must name one of the instruments"},
      {Music(R"("patterns": {"a": "C4 - x ."}, "tracks": [{"instrument": "lead", "patterns": ["a", "b"]}])"),
       "sounds.tune.music.tracks[0].patterns[1]: must name one of the patterns"},
      {Music(R"("patterns": {"a": "C4 - x ."}, "tracks": [{"instrument": "lead", "patterns": ["a*x"]}])"),
       "sounds.tune.music.tracks[0].patterns[0]: must name one of the patterns"},
      {Music(R"("patterns": {"a": "C4 | Q4 ."}, "tracks": [{"instrument": "lead", "patterns": ["a"]}])"),
       "sounds.tune.music.patterns.a: step 1 \"Q4\" must be a note"},
      {Music(R"("patterns": {"a": "C4 - x .", "b": "C4 . ."},
                 "tracks": [{"instrument": "lead", "patterns": ["a"]}, {"instrument": "lead", "patterns": ["b"]}])"),
       "sounds.tune.music.tracks[1].patterns: has 3 steps, which do not divide the longest track's 4"},
      {Music(
           R"("tempo": 1000, "patterns": {"a": "C4"}, "tracks": [{"instrument": "lead", "patterns": ["a"]}])"),
       "sounds.tune.music.tempo: 1000 is above 400"},
      {Music(R"("patterns": {"a": "C4"}, "tracks": [])"),
       "sounds.tune.music.tracks: has 0 entries; at least 1 needed"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> errors;
    // Read is given no error list of its own, yet its faults are looked for in this one too. Text
    // that is not JSON yields no file, and an empty set of sounds stands in for it.
    const auto file = platform::DataFile::Parse(c.text, "sounds.json", errors);
    const SoundBank::Descriptions sounds = file ? SoundBank::Read(*file) : SoundBank::Descriptions{};
    ASSERT_FALSE(errors.empty()) << c.text;
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // starts-with test. Just the first error is compared; later ones are allowed.
    EXPECT_EQ(errors.front().rfind("sounds.json: " + c.error, 0), 0u) << errors.front();
    EXPECT_FALSE(sounds.contains("bad") || sounds.contains("tune")) << c.text;
    // The unparsable text and the one with "noises" hold no intact sound, so there is nothing to
    // find in them.
    if (c.text != "{" && c.text.find("noises") == std::string::npos) {
      EXPECT_TRUE(sounds.contains("ok")) << c.text;
    }
  }
}

TEST(SoundBankTest, ReadsLayersMusicAndRepeatsFromAFile) {
  TempDir dir;
  const auto path = dir.path / "sounds.json";
  // The stream is a temporary, destroyed at the end of this statement, so the file is flushed and
  // closed before Read opens it.
  std::ofstream(path) << Sounds(R"(
    "blip": {"peak": 0.5, "echo": {"delay": 0.05}, "layers": [
      {"wave": "square", "duty": 0.25, "note": "C5", "noteEnd": "C6", "duration": 0.1, "attack": 0.01,
       "steps": [0, 7], "stepTime": 0.05, "vibrato": {"rate": 6, "depth": 0.5}, "lowPass": 3000, "gain": 0.7}]},
    "tune": {"loop": true, "music": {"tempo": 120, "stepsPerBeat": 2,
      "instruments": {"bass": {"wave": "saw", "frequency": 110, "gate": 0.5}, "kick": {"frequency": 150, "frequencyEnd": 50}},
      "patterns": {"a": "A2 - | . E3", "k": "x ."},
      "tracks": [{"instrument": "bass", "patterns": ["a*2"]}, {"instrument": "kick", "patterns": ["k"]}]}})");
  std::vector<std::string> errors;
  const SoundBank::Descriptions sounds = SoundBank::Read(path, errors);
  ASSERT_TRUE(errors.empty()) << errors.front();
  ASSERT_EQ(sounds.size(), 2u);

  const platform::SoundDesc& blip = sounds.at("blip");
  ASSERT_EQ(blip.layers.size(), 1u);
  const platform::SynthLayer& layer = blip.layers[0];
  EXPECT_EQ(layer.wave, platform::Waveform::square);
  // C5 lies three semitones above A4, 440 * 2^(3/12) = 523.25, and C6 an octave higher is double
  // that.
  EXPECT_NEAR(layer.frequency, 523.25, 0.01);
  EXPECT_NEAR(layer.frequencyEnd, 1046.5, 0.01);
  EXPECT_EQ(layer.steps, (std::vector<float>{0, 7}));
  EXPECT_FLOAT_EQ(layer.vibratoDepth, 0.5f);
  EXPECT_FLOAT_EQ(layer.envelope.attack, 0.01f);
  EXPECT_FLOAT_EQ(blip.echo.delay, 0.05f);
  EXPECT_FLOAT_EQ(blip.peak, 0.5f);

  // 8 steps of 0.25 s: the bass notes A2 (held 2 steps) and E3, twice; the kick on every other step.
  const platform::SoundDesc& tune = sounds.at("tune");
  EXPECT_TRUE(tune.loop);
  // At tempo 120 a beat is 0.5 s, and with two steps to a beat a step is 0.25 s. "a*2" plays the
  // four-step pattern twice, giving 8 steps or 2 s.
  EXPECT_FLOAT_EQ(tune.length, 2.0f);
  // Each note becomes a layer of its own. The bass has two notes in each of two passes; the kick's
  // two-step pattern has one hit and repeats four times to fill the 8 steps.
  ASSERT_EQ(tune.layers.size(), 4u + 4u);
  EXPECT_FLOAT_EQ(tune.layers[0].duration, 0.25f);  // two steps at gate 0.5
  // Bass layers come first, in order of time, so index 2 is the A2 that opens the second pass at
  // step 4: 4 * 0.25 s.
  EXPECT_FLOAT_EQ(tune.layers[2].start, 1.0f);
  // Index 5 is the second kick, after the four bass layers. Its "x" names no note, and the
  // instrument's own sweep down to 50 Hz is kept.
  EXPECT_NEAR(tune.layers[5].frequencyEnd, 50, 1e-4);

  const SoundBank::Clips clips = SoundBank::Build(sounds);
  // A loop must be exactly as long as its steps, 2 s at 44100 samples a second, or the repeat
  // would drift off the beat.
  EXPECT_EQ(clips.at("tune")->samples.size(), 2u * 44100);
  EXPECT_EQ(clips.at("blip")->name, "blip");

  errors.clear();
  // A file that cannot be read gives an empty result and one error, which starts with the full
  // path that was asked for.
  EXPECT_TRUE(SoundBank::Load(dir.path / "missing.json", errors).empty());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], (dir.path / "missing.json").string() + ": (file): cannot be read");
}

// The game's own file: every clip it names is there and in shape.
TEST(SoundBankTest, GameSoundsAreCompleteAndInShape) {
  std::vector<std::string> errors;
  const SoundBank::Clips clips = SoundBank::Load(platform::DataRoot() / "sounds" / "sounds.json", errors);
  for (const std::string& e : errors) ADD_FAILURE() << e;
  std::vector<std::string> names = {"audioCoin", "audioHorn", "audioPowerUp"};
// Each SOUND_CLIP entry in the included list expands to a push_back of its name as a string, so a
// clip added there is checked here without touching this test. The macro has to be defined before
// the include.
#define SOUND_CLIP(name) names.push_back(#name);
#include "core/SoundClips.inc"
#undef SOUND_CLIP
  for (const std::string& name : names) {
    const auto found = clips.find(name);
    if (found == clips.end()) {
      // Recorded without ending the test, so one run names all the missing clips.
      ADD_FAILURE() << name << " is missing";
      continue;
    }
    const platform::AudioClip& clip = *found->second;
    float loudest = 0;
    for (float s : clip.samples) loudest = std::max(loudest, std::abs(s));
    // Bounds the peak on both sides: a clip must be clearly audible and still stay below full
    // scale, which is 1.
    EXPECT_GT(loudest, 0.3f) << name;
    EXPECT_LE(loudest, 0.9f) << name;
    // Must match the listed name letter for letter. A loop that fell into the other branch would
    // break its limit of 3 s, since at least 16 s are asked for here.
    if (name == "audioBackgrond") {
      EXPECT_GE(clip.length(), 16) << name;
      EXPECT_LE(clip.length(), 32) << name;
      // seamless loop: the wrap is no bigger a jump than the steps inside the tune
      float largestStep = 0;
      for (std::size_t i = 1; i < clip.samples.size(); ++i)
        largestStep = std::max(largestStep, std::abs(clip.samples[i] - clip.samples[i - 1]));
      // When the clip repeats, its first sample follows its last, so their difference is the step
      // heard at the wrap.
      EXPECT_LE(std::abs(clip.samples.front() - clip.samples.back()), largestStep) << name;
    } else {
      EXPECT_GE(clip.length(), 0.03f) << name;
      EXPECT_LE(clip.length(), 3) << name;
      // A one-shot that stopped away from zero would end in an audible click.
      EXPECT_LT(std::abs(clip.samples.back()), 1e-3) << name << " ends in silence";
    }
  }
}
