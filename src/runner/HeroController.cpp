#include "runner/HeroController.hpp"

#include "platform/Transform.hpp"

// The power-up items and the run start belong to the hero's movement and
// power-up code, which is not written yet.
void HeroController::ResetItemUse() {}

void HeroController::ReStart() {}

// Until the ground probes exist, the runner's own height is the ground under it.
float HeroController::GetGroundNear() const { return transform().position().y; }
