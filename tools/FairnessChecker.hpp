#pragma once
#include <string>
#include <vector>

#include "runner/CharacterData.hpp"
#include "runner/HeroModel.hpp"
#include "track/LevelData.hpp"

namespace platform {
class Engine;
}

// Proves that the level data can be run through at every speed from the start
// to the top: every segment on its own from some entry lane, and every chain
// of consecutive positions around each normal scene's loop from the run's
// start, for every choice of alternatives and every combination of obstacles
// that may not appear, with the hero model's lane-change, jump and roll
// timing. So are the landings after the flights: the fall at the end of a lift
// onto every place of every segment and the one after it, and the start of the
// new scene under a hero coming down from a balloon (in the balloons' lanes)
// or off a bonus road, at every position. A fair verdict stands on the real
// hero: the model's plans through each loop are played on it on the real
// track, at the start and top speeds, and its fall from a lift is measured.
namespace fairness {

// The timing of the hero's plain actions from a standing start on flat ground.
struct HeroTiming {
  int laneChangeFrames = 0;  // from the swipe until the hero stands in the next lane
  int jumpFrames = 0;        // from the swipe until the landing
  float jumpApex = 0;        // feet height at the top
  int rollFrames = 0;        // from the swipe until the body stands up again
  float liftHeight = 0;      // a trampoline's height, where its fall begins
  int fallFrames = 0;        // from the start of that fall until the landing
};

// The real HeroController of `character`, run headless in `engine` on a flat
// ground at `speedGame`. `error` tells what went wrong when the result is false.
bool MeasureHero(platform::Engine& engine, const CharacterEntry& character, float gravity, float speedGame,
                 HeroTiming& out, std::string& error);
// The same actions in the hero model, with a lift of `liftHeight`.
HeroTiming ModelTiming(const hero_model::Params& params, float liftHeight);

struct Options {
  float speedFrom = 0.78f;        // the run's start speed
  float speedTo = 1.5f;           // the top
  float speedStep = 0.01f;        // the speed ramp's step
  float landingSpeedStep = 0.1f;  // the landings after flights are checked this far apart, and at both ends
  float margin = 0.1f;            // the boxes grow by this
  int maxChance = 6;      // obstacles that may not appear, per segment, whose combinations are all checked
  int maxNodes = 400000;  // per search
  bool ramp = true;       // the model's proof at every speed; without it only the plans are played
  bool replay = true;     // play the model's plans on the real hero
  // The work is dealt round this many parts, to be run side by side: the ramp's speeds, its landing
  // speeds and the plans played, each dealt in turn; only those of `part` are done.
  int parts = 1;
  int part = 0;
  float replayMargin = 0.35f;  // the boxes grow by this in the plans played, where such a plan exists
};

struct Report {
  HeroTiming measured, model;
  int segmentsChecked = 0;
  int landingsChecked = 0;  // falls and scene starts after flights, all speeds
  int chainsChecked = 0;    // scene loops, once per speed
  int speedsChecked = 0;
  int replays = 0;                    // plans played on the real hero
  std::vector<std::string> errors;    // level data the check refuses, each naming the segment
  std::vector<std::string> problems;  // each names the segments, the lane and the place
  std::vector<std::string> notes;     // what was not checked and why
};

// Checks the level data against the character's movement. When `measured` is
// given (at the top speed), the model's timing must agree with it (within a
// frame). With `engine`, the model's plans are played on the real hero in it.
Report Check(const LevelData& level, const CharacterEntry& character, float gravity, const Options& options,
             const HeroTiming* measured, platform::Engine* engine);

// The whole check on the data under `dataRoot` (track/ and characters/),
// measuring the real hero in a headless engine of its own when `engine` is null.
Report CheckData(const std::string& dataRoot, const Options& options, platform::Engine* engine,
                 std::vector<std::string>& loadErrors);

}  // namespace fairness
