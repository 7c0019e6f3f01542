/*
 * Advances the z angle each physics step, wrapping it at 360 so it stays small.
 */
#include "track/RotateQuads.hpp"

#include <cmath>

#include "platform/GameObject.hpp"
#include "platform/Time.hpp"

void RotateQuads::FixedUpdate() {
  platform::Vector3 angles = transform().localEulerAngles();
  angles.z = std::fmod(angles.z + speedRotate * platform::Time::deltaTime, 360.0f);
  transform().SetLocalEulerAngles(angles);
}
