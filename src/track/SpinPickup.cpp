/*
 * Spins the model and moves it on a sine wave around the height it had at Start.
 */
#include "track/SpinPickup.hpp"

#include <cmath>

#include "platform/GameObject.hpp"
#include "platform/Time.hpp"

void SpinPickup::Start() {
  restY_ = transform().localPosition.y;
  // neighbours along a line bob out of step
  const platform::Vector3 p =
      gameObject().parent() ? gameObject().parent()->transform().localPosition : platform::Vector3(0);
  // A parent at x 5, z 3 gives 1.66, so the phase is 0.66 and the first angle 237.6.
  phase_ = std::fmod(std::abs(p.z * 0.37f + p.x * 0.11f), 1.0f);
  platform::Vector3 angles = transform().localEulerAngles();
  angles.y = phase_ * 360;
  transform().SetLocalEulerAngles(angles);
}

void SpinPickup::Update() {
  platform::Vector3 angles = transform().localEulerAngles();
  angles.y = std::fmod(angles.y + speedRotate * platform::Time::deltaTime, 360.0f);
  transform().SetLocalEulerAngles(angles);
  // A period of 0 turns bobbing off and keeps the division below from failing.
  if (bobPeriod > 0) {
    const double t = platform::Time::time / bobPeriod + phase_;
    transform().localPosition.y = restY_ + bobHeight * static_cast<float>(std::sin(t * 6.283185307179586));
  }
}
