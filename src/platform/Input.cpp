#include "platform/Input.hpp"

#include <algorithm>

namespace platform {

namespace {
Touch* Find(int fingerId) {
  for (Touch& t : Input::touches)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}
}  // namespace

const Touch* Input::FindTouch(int fingerId) { return Find(fingerId); }

void Input::NewFrame() {
  std::erase_if(touches, [](const Touch& t) {
    return t.phase == TouchPhase::ended || t.phase == TouchPhase::canceled;
  });
  for (Touch& t : touches) {
    t.deltaPosition = {0, 0};
    if (t.phase == TouchPhase::began || t.phase == TouchPhase::moved) t.phase = TouchPhase::stationary;
  }
  for (int id : pendingUp_)
    if (Touch* t = Find(id)) t->phase = TouchPhase::ended;
  pendingUp_.clear();
  swipes.clear();
  doubleTap = false;
  backKeyDown = false;
}

void Input::PointerDown(int fingerId, const Vector2& position) {
  if (Touch* t = Find(fingerId)) {  // a down without an up: start over
    t->position = position;
    t->deltaPosition = {0, 0};
    t->phase = TouchPhase::began;
    return;
  }
  touches.push_back({fingerId, position, {0, 0}, TouchPhase::began});
}

void Input::PointerMove(int fingerId, const Vector2& position) {
  Touch* t = Find(fingerId);
  if (!t || t->phase == TouchPhase::ended) return;
  t->deltaPosition += position - t->position;
  t->position = position;
  if (t->phase != TouchPhase::began) t->phase = TouchPhase::moved;
}

void Input::PointerUp(int fingerId, const Vector2& position) {
  Touch* t = Find(fingerId);
  if (!t) return;
  t->deltaPosition += position - t->position;
  t->position = position;
  if (t->phase == TouchPhase::began) {
    if (std::find(pendingUp_.begin(), pendingUp_.end(), fingerId) == pendingUp_.end())
      pendingUp_.push_back(fingerId);
  } else {
    t->phase = TouchPhase::ended;
  }
}

void Input::Reset() {
  touches.clear();
  swipes.clear();
  pendingUp_.clear();
  doubleTap = false;
  backKeyDown = false;
  screenWidth = 480;
  screenHeight = 800;
}

}  // namespace platform
