/*
 * Each frame puts the backdrop at restY minus the bend's vertical offset, measured at the
 * backdrop's own distance from this object.
 */
#include "track/FakeCityLift.hpp"

#include "platform/RenderSettings.hpp"

void FakeCityLift::LateUpdate() {
  if (!panel) return;
  platform::Vector3 at = panel->transform().position();
  at.y = restY;
  const platform::Vector3 backdrop = at + platform::Vector3(0, 0, depth);
  at.y -= platform::RenderSettings::curvedWorld.Offset(backdrop, transform().position()).y;
  panel->transform().SetPosition(at);
}
