/*
 * Looks through the current input events for a back press that nothing has claimed yet.
 */
#include "core/PageController.hpp"

#include "platform/Input.hpp"

bool PageController::BackKeyPressed() {
  const auto& events = platform::Input::events;
  for (std::size_t i = 0; i < events.size(); ++i)
    if (events[i].kind == platform::InputEvent::Kind::back && !platform::Input::EventClaimed(i)) return true;
  return false;
}
