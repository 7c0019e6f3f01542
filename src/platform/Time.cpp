/*
 * Puts the shared static frame clock and its step settings back to their initial values.
 */
#include "platform/Time.hpp"

namespace platform {

void Time::Reset() {
  deltaTime = 0;
  unscaledDeltaTime = 0;
  smoothDeltaTime = 1.0f / 60.0f;
  fixedDeltaTime = 0.02f;
  maximumDeltaTime = 1.0f / 3.0f;
  timeScale = 1;
  time = 0;
  fixedTime = 0;
  unscaledTime = 0;
  frameCount = 0;
}

}  // namespace platform
