/*
 * Builds the awaiters a routine suspends on; each records the current frame, and the timed ones
 * store an absolute deadline instead of a duration.
 */
#include "platform/Routine.hpp"

#include "platform/Time.hpp"

namespace platform {

using Kind = RoutineWait::Kind;

detail::WaitAwaiter NextFrame() { return {{Kind::nextFrame, 0, Time::frameCount, {}}}; }
detail::WaitAwaiter NextFixedStep() { return {{Kind::nextFixedStep, 0, Time::frameCount, {}}}; }
detail::WaitAwaiter WaitForSeconds(float seconds) {
  // The clock is read at the call: at time 10, a 0.5 second wait ends at 10.5.
  return {{Kind::seconds, Time::time + seconds, Time::frameCount, {}}};
}
detail::WaitAwaiter WaitForSecondsRealtime(float seconds) {
  return {{Kind::realSeconds, Time::unscaledTime + seconds, Time::frameCount, {}}};
}
detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
  return {{Kind::until, 0, Time::frameCount, std::move(condition)}};
}

}  // namespace platform
