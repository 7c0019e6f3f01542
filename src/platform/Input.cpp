/*
 * Turns input events into the touch table and event list that the whole program shares as static
 * state. The small wrappers each build an InputEvent and hand it to Apply, which appends it to
 * `events` and updates `touches` or the screen size where the kind calls for it. NewFrame then
 * ages that state, so it has to run after the frame's readers are done. Claims are kept beside the
 * data: fingers by id, events by their index in the list.
 */
#include "platform/Input.hpp"

#include <algorithm>

namespace platform {

namespace {

using Kind = InputEvent::Kind;

Touch* Find(int fingerId) {
  for (Touch& t : Input::touches)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

}  // namespace

const Touch* Input::FindTouch(int fingerId) { return Find(fingerId); }

void Input::Apply(const InputEvent& e) {
  events.push_back(e);
  switch (e.kind) {
    case Kind::touchDown:
      if (Touch* t = Find(e.fingerId)) {  // a down without an up: start over
        t->position = e.position;
        t->deltaPosition = {0, 0};
        t->phase = TouchPhase::began;
      } else {
        touches.push_back({e.fingerId, e.position, {0, 0}, TouchPhase::began});
      }
      break;
    case Kind::touchMove:
      // A finger that has already ended ignores further moves, so its last position stands until
      // NewFrame removes it.
      if (Touch* t = Find(e.fingerId); t && t->phase != TouchPhase::ended) {
        // Steps add up within a frame: moves from x 10 to 14 and then to 20 leave a delta of 10,
        // not 6.
        t->deltaPosition += e.position - t->position;
        t->position = e.position;
        // A new touch keeps its began phase when it moves in the same frame, or readers would miss
        // its start.
        if (t->phase != TouchPhase::began) t->phase = TouchPhase::moved;
      }
      break;
    case Kind::touchUp:
      if (Touch* t = Find(e.fingerId)) {
        t->deltaPosition += e.position - t->position;
        t->position = e.position;
        // A touch that began this frame can't show ended yet, so its id waits in pendingUp_, once
        // at most, until NewFrame.
        if (t->phase != TouchPhase::began)
          t->phase = TouchPhase::ended;
        else if (std::find(pendingUp_.begin(), pendingUp_.end(), e.fingerId) == pendingUp_.end())
          pendingUp_.push_back(e.fingerId);
      }
      break;
    case Kind::screen:
      // A reported size of 0 x 0 is stored as 1 x 1.
      screenWidth = std::max(e.width, 1);
      screenHeight = std::max(e.height, 1);
      break;
    case Kind::swipe:
    case Kind::doubleTap:
    case Kind::headStart:
    case Kind::back:
    case Kind::focusNext:
    case Kind::focusPrevious:
    case Kind::submit:
      break;  // read from `events` by the game
  }
}

void Input::PointerDown(int fingerId, const Vector2& position) {
  Apply({.kind = Kind::touchDown, .fingerId = fingerId, .position = position});
}
void Input::PointerMove(int fingerId, const Vector2& position) {
  Apply({.kind = Kind::touchMove, .fingerId = fingerId, .position = position});
}
void Input::PointerUp(int fingerId, const Vector2& position) {
  Apply({.kind = Kind::touchUp, .fingerId = fingerId, .position = position});
}
void Input::Swipe(SwipeDirection direction) { Apply({.kind = Kind::swipe, .direction = direction}); }
void Input::DoubleTap() { Apply({.kind = Kind::doubleTap}); }
void Input::HeadStart() { Apply({.kind = Kind::headStart}); }
void Input::BackKey() { Apply({.kind = Kind::back}); }
void Input::SetScreen(int width, int height) {
  Apply({.kind = Kind::screen, .width = width, .height = height});
}

void Input::FocusNext() { Apply({.kind = Kind::focusNext}); }
void Input::FocusPrevious() { Apply({.kind = Kind::focusPrevious}); }
void Input::Submit() { Apply({.kind = Kind::submit}); }

void Input::Claim(int fingerId) {
  if (!Claimed(fingerId)) claimedFingers_.push_back(fingerId);
}
bool Input::Claimed(int fingerId) {
  return std::find(claimedFingers_.begin(), claimedFingers_.end(), fingerId) != claimedFingers_.end();
}
void Input::ClaimEvent(std::size_t index) {
  if (!EventClaimed(index)) claimedEvents_.push_back(index);
}
bool Input::EventClaimed(std::size_t index) {
  return std::find(claimedEvents_.begin(), claimedEvents_.end(), index) != claimedEvents_.end();
}

void Input::Tap() { Tap({screenWidth / 2.0f, screenHeight / 2.0f}); }

// Uses finger 0, so a touch already held under that id starts over at `position`.
void Input::Tap(const Vector2& position) {
  PointerDown(0, position);
  PointerUp(0, position);
}

void Input::NewFrame() {
  std::erase_if(touches, [](const Touch& t) {
    return t.phase == TouchPhase::ended || t.phase == TouchPhase::canceled;
  });
  // Runs after ended touches have left, so a claim lasts through the frame that shows the finger
  // as ended.
  std::erase_if(claimedFingers_, [](int id) { return !Find(id); });
  // Claims are indexes into `events`; kept past the clear below, they would hit the next frame's
  // events.
  claimedEvents_.clear();
  for (Touch& t : touches) {
    t.deltaPosition = {0, 0};
    if (t.phase == TouchPhase::began || t.phase == TouchPhase::moved) t.phase = TouchPhase::stationary;
  }
  // Comes after the removal above, or a quick tap would vanish before anyone saw it end.
  for (int id : pendingUp_)
    if (Touch* t = Find(id)) t->phase = TouchPhase::ended;
  pendingUp_.clear();
  events.clear();
}

void Input::Reset() {
  touches.clear();
  events.clear();
  pendingUp_.clear();
  claimedFingers_.clear();
  claimedEvents_.clear();
  screenWidth = 480;
  screenHeight = 800;
}

}  // namespace platform
