/*
 * Runs a platform through dip, rebound, random pause and fall once a landing passes the
 * percentPlay roll. Three flags mark the phases, and Update ends one by starting the next, with
 * Invoke bridging the pause. statusRun blocks further landings until OnEnable rearms the platform
 * and puts back the position Awake stored.
 */
#include "track/BonusRoadDown.hpp"

#include "platform/Random.hpp"
#include "platform/Time.hpp"
#include "platform/physics/Collision.hpp"

using platform::Time;

void BonusRoadDown::Awake() {
  if (parentTran) startPoint_ = parentTran->transform().localPosition;
}

void BonusRoadDown::OnEnable() {
  // a platform that fell on its last placement comes back for the next one
  if (parentTran) parentTran->transform().localPosition = startPoint_;
  startRunStart = startRunEnd = startRunTrap = false;
  runStart = runEnd = runTrap = 0;
  statusRun = false;
  // A fall still pending from the last placement would otherwise drop the platform without a
  // landing.
  CancelInvoke("StartTrap");
}

void BonusRoadDown::OnCollisionEnter(const platform::Collision& collision) {
  const platform::GameObject* other = collision.gameObject.get();
  if (other && other->layer == platform::Layers::NameToLayer("KRV-Hero")) HeroLanded();
}

void BonusRoadDown::HeroLanded() {
  // A failed roll leaves statusRun false, so the next landing rolls again.
  if (statusRun || platform::Random::Range(0, 100) >= percentPlay) return;
  statusRun = true;
  runStart = 0;
  startRunStart = true;
}

void BonusRoadDown::MoveDown(float distance) {
  if (parentTran) parentTran->transform().localPosition.y -= distance;
}

void BonusRoadDown::StartTrap() {
  runTrap = 0;
  startRunTrap = true;
}

void BonusRoadDown::Update() {
  const float dt = Time::deltaTime;
  if (startRunStart) {
    if (runStart < timeDownStart) {
      MoveDown(speedDownStart * dt);
      runStart += dt;
    } else {
      startRunStart = false;
      runEnd = 0;
      startRunEnd = true;
    }
  }
  if (startRunEnd) {
    if (runEnd < timeDownEnd) {
      // The defaults cancel out: 0.2 s at 16 down and 0.4 s at 8 up are both 3.2, give or take a
      // frame's step.
      MoveDown(-speedDownEnd * dt);
      runEnd += dt;
    } else {
      startRunEnd = false;
      Invoke("StartTrap", platform::Random::Range(timeFall.x, timeFall.y), [this] { StartTrap(); });
    }
  }
  if (startRunTrap) {
    if (runTrap < timeDownTrap) {
      MoveDown(speedDownTrap * dt);
      runTrap += dt;
    } else {
      startRunTrap = false;
    }
  }
}
