/*
 * Copies the controller's parameters into the shared render settings; disabling clears only the
 * enabled flag there.
 */
#include "platform/CurvedWorldController.hpp"

#include "platform/RenderSettings.hpp"

namespace platform {

void CurvedWorldController::Apply() const {
  RenderSettings::curvedWorld = {true, bendX, bendY, biasX, biasY};
}

void CurvedWorldController::OnDisable() { RenderSettings::curvedWorld.enabled = false; }

}  // namespace platform
