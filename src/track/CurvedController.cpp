/*
 * Moves four bend parameters in play, each through Drift with its own bounds, flag and step. With
 * curvedWorld 0, Start switches the object off and looks up no controller.
 */
#include "track/CurvedController.hpp"

#include "core/Modules.hpp"
#include "platform/GameObject.hpp"
#include "platform/Random.hpp"

void CurvedController::Start() {
  if (Modules::curvedWorld == 0) {
    gameObject().SetActive(false);
    return;
  }
  myCurved = gameObject().GetComponent<platform::CurvedWorldController>();
}

void CurvedController::FixedUpdate() {
  if (Modules::statusGame != StatusGame::play || !myCurved) return;
  platform::CurvedWorldController& c = *myCurved;
  Drift(c.bendX, minXBend, maxXBend, speedXBend, mesRunXBend, valueXBend);
  Drift(c.bendY, minYBend, maxYBend, speedYBend, mesRunYBend, valueYBend);
  Drift(c.biasX, minXBias, maxXBias, speedXBias, mesRunXBias, valueXBias);
  Drift(c.biasY, minYBias, maxYBias, speedYBias, mesRunYBias, valueYBias);
}

void CurvedController::Drift(float& parameter, float minimum, float maximum, const platform::Vector2& speed,
                             bool& running, float& value) {
  // Drawing takes a physics step of its own; the drawn value is then added on each later step
  // until a bound is passed.
  if (!running) {
    value = platform::Random::Range(speed.x, speed.y) * Modules::speedGame;
    running = true;
    return;
  }
  parameter += value;
  // With maximum 0.5, 0.495 plus 0.01 is cut to 0.5 and a new draw follows; landing exactly on a
  // bound keeps the drift going.
  if (parameter > maximum) {
    parameter = maximum;
    running = false;
  } else if (parameter < minimum) {
    parameter = minimum;
    running = false;
  }
}
