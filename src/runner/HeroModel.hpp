#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "runner/HeroAction.hpp"

struct CharacterEntry;

// A frame-by-frame replica of the hero's movement rules (lane changes, jumps
// and their hold, rolls, the pushes and gravity at the physics step rate)
// against boxes moving toward it. The autopilot plans with it and the
// fairness checker searches it. Of the power-ups it knows the lifts (no
// contacts, jump or roll until the fall, a faster track meanwhile), the hold
// of a jump that is not the plain one, and the ends of rolls that a power-up's
// start or end cuts short.
namespace hero_model {

using Action = HeroAction;

struct Params {
  float frameSeconds = 1.0f / 60.0f;  // the frame time a plan assumes for the frames ahead
  float stepSeconds = 0.02f;          // physics step
  float laneWidth = 5;
  float laneSpeed = 30;  // numSpeedAct × speedMoveLeftRight
  float jumpHeight = 5;
  float jumpSpeed = 18;   // numSpeedAct × speedJumpNormal
  float holdTime = 0.2f;  // timeFallNormal
  float push = 2;         // numSpeedAct: the downward pushes are value × speedGame × push
  float gravity = 40;
  float rollLength = 2.1f;  // the roll clip's length at speed 1
  float rollSpeed = 3;      // and the speed it plays at (the character's clip speed)
  float radius = 0.8f;      // half the body's width and depth
  float height = 3.2f;      // standing
  float rollHeight = 1.6f;
  float stepUp = 0.4f;  // a contact this low on the body counts as standing on the object
  float speedGame = 1.5f;
  float trackSpeed = 28;    // numEditSpeed: the track moves trackSpeed × speedGame a second
  float rangeRunObj = 100;  // moving obstacles move once their near end is this close

  // The hero's values from a character template, at the given game speed.
  static Params From(const CharacterEntry& character, float gravity, float speedGame, float trackSpeed);
  float TrackSpeed() const { return trackSpeed * speedGame; }
  float TrackStep() const { return TrackSpeed() * frameSeconds; }
};

// An obstacle's box in the hero's frame (hero at x, y, z = 0 with z ahead) at
// frame 0. A ramp is a slope whose top runs from (zA, yA) to (zB, yB).
struct State;

struct Box {
  // cutsRoll: a pickup whose effect ends a roll (a magnet); it is no obstacle
  enum class Kind : std::uint8_t { solid, slow, ramp, cutsRoll };
  Kind kind = Kind::solid;
  float minX = 0, maxX = 0, minY = 0, maxY = 0, minZ = 0, maxZ = 0;
  float zA = 0, yA = 0, zB = 0, yB = 0;
  float moveStep = 0;   // extra movement toward the hero per physics step once moving (units)
  float nearEnd = 0;    // z of the obstacle's near end at frame 0 (its own origin - half length)
  bool moving = false;  // already moving at frame 0
  int tag = -1;         // the caller's label (segment content, collider)

  float TopAt(float z) const;
};

// The boxes of the track ahead, and where each is at a given frame.
class World {
 public:
  World(const Params& params, std::vector<Box> boxes, bool ground = true, float groundFromZ = -1e9f,
        float groundToZ = 1e9f);
  const Params& params() const { return params_; }
  const std::vector<Box>& boxes() const { return boxes_; }
  // Seconds from frame 0 at which a power-up's timer ends and with it a roll.
  std::vector<float> rollCuts;
  // Shift along z of box `i` in `state`'s time (negative: toward the hero).
  float Shift(std::size_t i, const State& state) const;
  bool GroundAt(const State& state) const;
  bool HasRamps() const { return hasRamps_; }

 private:
  Params params_;
  std::vector<Box> boxes_;
  bool ground_;
  float groundFromZ_, groundToZ_;
  bool hasRamps_ = false;
};

struct State {
  enum class Vertical : std::uint8_t { ground, rise, hold, air, back };
  float x = 0, y = 0, vy = 0;
  int laneOld = 0, laneNew = 0;
  bool moving = false;  // lane change under way
  Vertical v = Vertical::ground;
  float maxH = 0, tb = 1, holdT = 0;
  bool canJump = true;
  bool rolling = false;
  float rollClip = 0;              // seconds of the roll clip played (at its speed)
  float backX = 0, backSpeed = 0;  // bounce-back under way (v == back keeps its vertical in `vy`)
  float holdTime = -1;             // this jump's hold at the top (negative: the params' holdTime)
  bool lifted = false;             // a lift: no contacts, jump or roll until its fall begins
  bool carried = false;            // a slope carries the body up over the edge it leads to
  float trackFactor = 1;           // the track's speed factor while lifted
  Action buffered = Action::none;
  int sinceSwipe = 1000;  // frames since the last swipe
  int frame = 0;          // frames since the world's frame 0
  float time = 0;         // seconds the track has moved since then (at its plain speed)
  float seconds = 0;      // seconds since then
  int steps = 0;          // physics steps since then
  float pending = 0;      // the engine's accumulator: frame time not yet stepped

  float Height(const Params& p) const { return rolling ? p.rollHeight : p.height; }
};

// What one frame did.
struct StepResult {
  bool alive = true;
  bool accepted = true;  // the swipe was taken (false: refused, and buffered)
  int blocker = -1;      // index of the box hit
};

// Feet sunk into the top of a box (a fast landing) stand on it, as the physics pushes them back up.
void Settle(State& state, const World& world);
// Whether a surface the hero can stand on is right under its feet now.
bool OnSupport(const State& state, const World& world);
// Whether the hero's rules take `action` in `state` now.
bool Accepts(const State& state, Action action, const Params& params);
// One frame of `frameSeconds` (0: the world's frame time): the physics steps
// the engine's accumulator gives it, the swipe, the hero's own update, then
// the track moves. `margin` inflates the boxes for the contact test.
StepResult Step(State& state, Action action, const World& world, float margin = 0, float frameSeconds = 0);

}  // namespace hero_model
