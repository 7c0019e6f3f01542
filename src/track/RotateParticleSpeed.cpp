/*
 * Sets the yaw each frame from the whole-number ratio of width to height.
 */
#include "track/RotateParticleSpeed.hpp"

#include <algorithm>

#include "platform/GameObject.hpp"
#include "platform/Input.hpp"

float RotateParticleSpeed::Angle(int width, int height, float numChange) {
  // a screen without height (minimised window) counts as portrait
  const int q = height > 0 ? width / height : 0;
  // With numChange 15, ratio 0 gives -135 and ratio 1 gives -110; ratio 2 gives -85, clamped to
  // -110.
  const float angle = (-120 - numChange) + numChange * static_cast<float>(q) * 1.6666666f;
  return std::clamp(angle, -135.0f, -110.0f);
}

void RotateParticleSpeed::Update() {
  transform().SetLocalEulerAngles(
      {0, Angle(platform::Input::screenWidth, platform::Input::screenHeight, numChange), 0});
}
