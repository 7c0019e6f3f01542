#pragma once
#include <algorithm>

// The scripted motion rules the hero follows and its model replays, written once.
namespace hero_kinematics {

constexpr float fallPush = 7;       // AddForceHero at the top of a jump, after a move, on leaving the ground
constexpr float rollPush = 20;      // AddForceHero when a roll starts
constexpr float nearGround = 5.5f;  // CheckNearGround's reach after an action

// The downward velocity change of AddForceHero(value).
constexpr float PushVelocity(float value, float speedGame, float numSpeedAct) {
  return -value * speedGame * numSpeedAct;
}

// The jump's rise divisor after one more frame: it grows per frame, not per second.
constexpr float NextTimeBeginJump(float timeBeginJump) { return std::min(timeBeginJump + 0.01f, 1.5f); }

// The most a jump rises in a frame of `dt` seconds.
constexpr float JumpRiseStep(float dt, float speedJump, float timeBeginJump) {
  return dt * speedJump / timeBeginJump;
}

}  // namespace hero_kinematics
