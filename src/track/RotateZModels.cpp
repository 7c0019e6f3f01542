/*
 * Advances the z angle each physics step while startStatus is set. originAngle must hold the
 * resting pose before StopRotate is called.
 */
#include "track/RotateZModels.hpp"

#include <cmath>

#include "platform/GameObject.hpp"
#include "platform/Time.hpp"

void RotateZModels::StopRotate() {
  startStatus = false;
  transform().SetLocalEulerAngles(originAngle);
}

void RotateZModels::FixedUpdate() {
  if (!startStatus) return;
  platform::Vector3 angles = transform().localEulerAngles();
  angles.z = std::fmod(angles.z + speedRotate * platform::Time::deltaTime, 360.0f);
  transform().SetLocalEulerAngles(angles);
}
