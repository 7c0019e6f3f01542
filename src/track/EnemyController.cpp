#include "track/EnemyController.hpp"

// The chase itself (path replay, near and far moves) is not written yet.
void EnemyController::ReStart(bool /*firstStart*/) {}
