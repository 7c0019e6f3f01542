#include "track/RotateSkyBox.hpp"

#include <cmath>

#include "core/Modules.hpp"
#include "platform/Time.hpp"

float RotateSkyBox::Angle(double seconds, float speed) {
  // wrapped in double, so the angle keeps its precision however long the game runs
  const double angle = std::fmod(seconds * static_cast<double>(speed), 360.0);
  const auto wrapped = static_cast<float>(angle < 0 ? angle + 360.0 : angle);
  return wrapped >= 360.0f ? 0.0f : wrapped;
}

void RotateSkyBox::Update() {
  if (Modules::reducedEffect >= 2 || !myMatSky) return;
  myMatSky->SetFloat("_Rotation", Angle(platform::Time::time, speed));
}
