#include "runner/HeroModel.hpp"

#include <algorithm>
#include <cmath>

#include "platform/Math.hpp"
#include "runner/CharacterData.hpp"
#include "runner/HeroKinematics.hpp"

namespace hero_model {

namespace {

using hero_kinematics::fallPush;
using hero_kinematics::rollPush;
constexpr float groundHalfWidth = 10;  // the track's ground spans four lane widths
constexpr float supportReach = 0.3f;   // how far past a box's edge the body still stands on it
constexpr float rampReach = 1.0f;      // a slope carries the body up however fast it rises under it
constexpr float sinkDepth = 1.3f;      // a fast landing sinks the feet this far into what they land on
constexpr float contactSlop = 0.01f;   // a body this close above a surface touches it
constexpr float sinkRecovery = 0.2f;   // the part of its sinking the solver undoes each step
constexpr float maxFrameSeconds = 1.0f / 3.0f;  // the engine's cap on one frame's time

bool Rising(const State& s) { return s.v == State::Vertical::rise || s.v == State::Vertical::hold; }

float Push(const Params& p, float value) { return hero_kinematics::PushVelocity(value, p.speedGame, p.push); }

// x stepped toward `target` as the hero steps its lane change and bounce-back.
float StepX(float x, float target, float maxStep) {
  return platform::MoveTowards({x, 0, 0}, {target, 0, 0}, maxStep).x;
}

}  // namespace

Params Params::From(const CharacterEntry& c, float gravity, float speedGame, float trackSpeed) {
  Params p;
  const HeroTuning& t = c.tuning;
  p.laneWidth = t.moveLeftRight;
  p.laneSpeed = t.numSpeedAct * t.speedMoveLeftRight;
  p.jumpHeight = t.jumpNormalHeight;
  p.jumpSpeed = t.numSpeedAct * t.speedJumpNormal;
  p.holdTime = t.timeFallNormal;
  p.push = t.numSpeedAct;
  p.gravity = gravity;
  // the roll ends with its clip, played once at the character's clip speed
  p.rollLength = 0;
  p.rollSpeed = t.numSpeedAni;
  if (auto it = c.clips.find("aniDownNormal"); it != c.clips.end())
    p.rollLength = *std::min_element(it->second.begin(), it->second.end());
  if (c.body.shape == HeroBody::Shape::capsule) {
    p.radius = c.body.radius;
    p.height = c.body.height;
    p.rollHeight = std::max(c.body.height * 0.5f, 2 * c.body.radius);
  } else {
    p.radius = std::max(c.body.size.x, c.body.size.z) * 0.5f;
    p.height = c.body.size.y;
    p.rollHeight = c.body.size.y * 0.5f;
  }
  // a contact in the lowest part of the body counts as standing (the collision rules' threshold)
  p.stepUp = std::max(0.0f, std::min(c.body.pointY - 0.4f, c.body.pointY * 0.5f - 0.05f));
  p.speedGame = speedGame;
  p.trackSpeed = trackSpeed;
  return p;
}

float Box::TopAt(float z) const {
  if (kind != Kind::ramp) return maxY;
  if (zB == zA) return std::max(yA, yB);
  const float t = std::clamp((z - zA) / (zB - zA), 0.0f, 1.0f);
  return yA + (yB - yA) * t;
}

World::World(const Params& params, std::vector<Box> boxes, bool ground, float groundFromZ, float groundToZ)
    : params_(params),
      boxes_(std::move(boxes)),
      ground_(ground),
      groundFromZ_(groundFromZ),
      groundToZ_(groundToZ),
      hasRamps_(std::any_of(boxes_.begin(), boxes_.end(),
                            [](const Box& b) { return b.kind == Box::Kind::ramp; })) {}

float World::Shift(std::size_t i, const State& s) const {
  const Box& b = boxes_[i];
  const float speed = params_.TrackSpeed();
  float shift = -s.time * speed;
  if (b.moveStep != 0) {
    // it moves every physics step once its near end is in range
    int start = 0;
    if (!b.moving && speed > 0) {
      const float gap = b.nearEnd - params_.rangeRunObj;
      start = gap <= 0 ? 0 : static_cast<int>(std::ceil(gap / speed / params_.stepSeconds));
    }
    shift -= static_cast<float>(std::max(0, s.steps - start)) * b.moveStep;
  }
  return shift;
}

bool World::GroundAt(const State& s) const {
  if (!ground_) return false;
  const float travelled = s.time * params_.TrackSpeed();
  return groundFromZ_ - travelled <= 0 && groundToZ_ - travelled >= 0;
}

namespace {

// The feet are in the box's top, as after a fast landing: the body is pushed back up onto it.
bool UnderFeet(const Box& b, float feet) { return b.minY < feet - 0.05f && b.maxY - feet < sinkDepth; }

// The highest surface under the hero that it can stand on at `frame`, or -inf.
// A solid top counts up to `stepUp` above `from` (the params' own when negative).
float Support(const State& s, const World& world, float from, float stepUp = -1) {
  const Params& p = world.params();
  float best = -1e9f;
  if (world.GroundAt(s) && std::abs(s.x) <= groundHalfWidth) best = 0;
  const auto& boxes = world.boxes();
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const Box& b = boxes[i];
    if (b.kind == Box::Kind::slow || b.kind == Box::Kind::cutsRoll) continue;
    if (s.x < b.minX - supportReach || s.x > b.maxX + supportReach) continue;
    const float shift = world.Shift(i, s);
    if (b.minZ + shift > supportReach || b.maxZ + shift < -supportReach) continue;
    const float top = b.TopAt(-shift);
    const float reach = from + (b.kind == Box::Kind::ramp ? rampReach : stepUp >= 0 ? stepUp : p.stepUp);
    if (top <= reach && top > best) best = top;
  }
  return best;
}

// The highest slope whose top, right under the body's centre, has come up into
// the body (above the feet, below its top): the hero is put on it before a step,
// however fast the track carries the slope up under it. -inf when there is none.
float SlopeInBody(const State& s, const World& world) {
  const Params& p = world.params();
  float best = -1e9f;
  if (!world.HasRamps()) return best;
  const auto& boxes = world.boxes();
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const Box& b = boxes[i];
    if (b.kind != Box::Kind::ramp || s.x < b.minX || s.x > b.maxX) continue;
    const float z = -world.Shift(i, s);
    if (z < b.zA || z > b.zB) continue;
    const float top = b.TopAt(z);
    if (top > s.y && top <= s.y + s.Height(p) && top > best) best = top;
  }
  return best;
}

// Whether a slope under the body carries it: then it rides over the edge of what
// the slope leads up to as over the slope itself.
bool OnSlope(const State& s, const World& world) {
  if (!world.HasRamps()) return false;
  const Params& p = world.params();
  const auto& boxes = world.boxes();
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const Box& b = boxes[i];
    const float shift = world.Shift(i, s);
    if (b.kind == Box::Kind::ramp && s.x >= b.minX && s.x <= b.maxX && b.minZ + shift <= p.radius &&
        b.maxZ + shift >= -p.radius && std::abs(b.TopAt(-shift) - s.y) <= rampReach)
      return true;
  }
  return false;
}

void SetFallingAfterAction(State& s, const Params& p, bool push) {
  if (Rising(s) || s.v == State::Vertical::back) return;
  if (push) s.vy = Push(p, fallPush);
}

void EndRoll(State& s, const Params& p, bool push) {
  if (!s.rolling) return;
  s.rolling = false;
  s.rollClip = 0;
  SetFallingAfterAction(s, p, push);
}

void Apply(State& s, Action a, const Params& p);

void ReplayBuffered(State& s, const Params& p) {
  const Action a = s.buffered;
  if (a == Action::none) return;
  if (a == Action::left && s.laneOld == -1) return;
  if (a == Action::right && s.laneOld == 1) return;
  if (Accepts(s, a, p)) Apply(s, a, p);
}

void Apply(State& s, Action a, const Params& p) {
  switch (a) {
    case Action::none:
      return;
    case Action::left:
    case Action::right:
      EndRoll(s, p, false);
      s.laneNew = s.laneOld + (a == Action::left ? -1 : 1);
      s.moving = true;
      break;
    case Action::up:
      EndRoll(s, p, false);
      s.holdTime = -1;
      s.v = State::Vertical::rise;
      s.vy = 0;
      s.maxH = s.y + p.jumpHeight;
      s.tb = 1;
      s.holdT = 0;
      s.canJump = false;
      break;
    case Action::down:
      s.vy = Push(p, rollPush);
      if (Rising(s)) s.v = State::Vertical::air;
      s.rolling = true;
      s.rollClip = 0;
      s.canJump = true;
      break;
  }
  s.buffered = Action::none;
}

bool Overlaps(const State& s, const Params& p, const Box& b, float shift, float margin) {
  const float r = p.radius;
  if (s.x + r <= b.minX - margin || s.x - r >= b.maxX + margin) return false;
  if (r <= b.minZ + shift - margin || -r >= b.maxZ + shift + margin) return false;
  const float bottom = s.y, top = s.y + s.Height(p);
  const float boxTop = b.kind == Box::Kind::ramp ? b.TopAt(-shift) : b.maxY;
  return top > b.minY - margin && bottom < boxTop + margin;
}

}  // namespace

void Settle(State& s, const World& world) {
  const auto& boxes = world.boxes();
  float lift = s.y;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const Box& b = boxes[i];
    if (b.kind != Box::Kind::solid || !UnderFeet(b, s.y)) continue;
    if (s.x < b.minX - supportReach || s.x > b.maxX + supportReach) continue;
    const float shift = world.Shift(i, s);
    if (b.minZ + shift > supportReach || b.maxZ + shift < -supportReach) continue;
    lift = std::max(lift, b.maxY);
  }
  if (lift > s.y) {
    s.y = lift;
    s.vy = 0;
  }
}

bool OnSupport(const State& s, const World& world) { return Support(s, world, s.y + 0.1f) >= s.y - 0.15f; }

bool Accepts(const State& s, Action a, const Params&) {
  const bool back = s.v == State::Vertical::back;
  switch (a) {
    case Action::none:
      return true;
    case Action::left:
    case Action::right:
      return !back && !s.moving;
    case Action::up:
      return !back && !s.lifted && s.canJump;
    case Action::down:
      return !back && !s.lifted && !s.rolling;
  }
  return false;
}

// NOLINTNEXTLINE(readability-function-cognitive-complexity): over the bound, to be split
StepResult Step(State& s, Action action, const World& world, float margin, float frameSeconds) {
  const Params& p = world.params();
  const float dt = frameSeconds > 0 ? frameSeconds : p.frameSeconds;
  StepResult result;

  // fixed steps, as the engine's accumulator gives them: gravity, then the contacts of the step
  s.pending += std::min(dt, maxFrameSeconds);
  int steps = 0;
  while (s.pending + 1e-6f >= p.stepSeconds) {
    s.pending -= p.stepSeconds;
    ++steps;
  }
  s.steps += steps;
  // on a slope, or carried off it onto what it leads to, an edge up to rampReach is stepped over
  if (OnSlope(s, world)) s.carried = true;
  // (boxes grown by a margin meet the body that much earlier, lower on the slope)
  const float stepUp = s.carried ? rampReach + std::max(margin, 0.0f) : p.stepUp;
  for (int i = 0; i < steps; ++i) {
    if (!s.lifted)
      if (const float slope = SlopeInBody(s, world); slope > s.y) {
        s.y = slope;
        s.vy = std::max(s.vy, 0.0f);
      }
    if (s.v != State::Vertical::ground && s.v != State::Vertical::air) break;
    const float support = Support(s, world, s.y, stepUp);
    // carried until up on the edge (or off the slope without one)
    if (s.carried) s.carried = OnSlope(s, world) || (support > s.y + 0.05f && support <= s.y + rampReach);
    if (s.y <= support + contactSlop) {
      // a contact: the solver stops the fall, and pushes the body out of what it
      // sank into (a fast fall sinks it a whole step deep) a part each step
      s.vy = std::max(s.vy, 0.0f);
      if (s.y < support) s.y += (support - s.y) * sinkRecovery;
      if (s.v == State::Vertical::air) {
        s.v = State::Vertical::ground;
        s.canJump = true;
        ReplayBuffered(s, p);
      }
      continue;
    }
    s.vy -= p.gravity * p.stepSeconds;
    s.y += s.vy * p.stepSeconds;
    if (s.v == State::Vertical::ground) {
      // the contact with the ground ends: unless an action is under way the hero is pressed down
      s.v = State::Vertical::air;
      if (!s.moving && !Rising(s)) s.vy = Push(p, fallPush);
    }
  }

  // a power-up's timer ends: a roll ends with it, without a push
  if (s.rolling)
    for (float cut : world.rollCuts)
      if (cut >= s.seconds && cut < s.seconds + dt) EndRoll(s, p, false);

  // the swipe, before the hero's own update
  if (action != Action::none) {
    s.sinceSwipe = 0;
    if (Accepts(s, action, p)) {
      Apply(s, action, p);
    } else {
      result.accepted = false;
      s.buffered = action;
    }
  } else {
    s.sinceSwipe = std::min(s.sinceSwipe + 1, 1000);
  }

  // the roll clip ends
  if (s.rolling) {
    // as the clip player counts it
    s.rollClip += dt * p.rollSpeed;
    if (!(s.rollClip < p.rollLength)) {
      EndRoll(s, p, true);
      ReplayBuffered(s, p);
    }
  }
  // lane change
  if (s.moving && s.v != State::Vertical::back) {
    const float target = static_cast<float>(s.laneNew) * p.laneWidth;
    s.x = StepX(s.x, target, p.laneSpeed * dt);
    if (s.x == target) {
      s.moving = false;
      s.laneOld = s.laneNew;
      SetFallingAfterAction(s, p, true);
      ReplayBuffered(s, p);
    }
  }
  // jump: rise, hold, fall
  if (Rising(s)) {
    s.tb = hero_kinematics::NextTimeBeginJump(s.tb);
    if (s.v == State::Vertical::rise)
      s.y = std::min(s.maxH, s.y + hero_kinematics::JumpRiseStep(dt, p.jumpSpeed, s.tb));
    if (s.maxH - s.y <= 0) {
      s.v = State::Vertical::hold;
      if (s.holdT < (s.holdTime >= 0 ? s.holdTime : p.holdTime)) {
        s.holdT += dt;
      } else {
        // the fall ends a lift
        s.v = State::Vertical::air;
        s.vy = Push(p, fallPush);
        s.lifted = false;
      }
    }
  }
  // bounce-back
  if (s.v == State::Vertical::back) {
    s.x = StepX(s.x, s.backX, s.backSpeed * dt);
    if (s.x == s.backX) {
      s.v = State::Vertical::air;
      s.vy = Push(p, fallPush);
    }
  }

  // the track moves; the next step's contacts see the hero here
  s.frame += 1;
  s.time += s.lifted ? dt * s.trackFactor : dt;
  s.seconds += dt;
  if (s.lifted) return result;  // a lift passes over or through everything
  const auto& boxes = world.boxes();
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const Box& b = boxes[i];
    const float shift = world.Shift(i, s);
    if (b.kind == Box::Kind::cutsRoll) {
      if (s.rolling && Overlaps(s, p, b, shift, 0)) EndRoll(s, p, false);
      continue;
    }
    if (!Overlaps(s, p, b, shift, margin)) continue;
    // standing on it, or stepping up; a slope carries the body over the edge it leads to
    if (b.kind == Box::Kind::solid && b.maxY <= s.y + stepUp) continue;
    if (b.kind == Box::Kind::ramp && b.TopAt(-shift) <= s.y + rampReach) continue;
    result.alive = false;
    result.blocker = static_cast<int>(i);
    break;
  }
  if (s.y < -5) result.alive = false;  // fell off the track
  return result;
}

}  // namespace hero_model
