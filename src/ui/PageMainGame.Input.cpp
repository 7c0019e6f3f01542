// The gesture recogniser of the main page: swipes steer the runner, a double
// tap rides the board, the back key opens the page's dialog.
#include "ui/PageMainGame.hpp"

#include <cmath>

#include "core/Modules.hpp"
#include "platform/Time.hpp"
#include "platform/ui/RectTransform.hpp"
#include "runner/HeroController.hpp"
#include "ui/ButtonItemBuy.hpp"

using platform::Input;
using platform::SwipeDirection;
using platform::Vector2;

namespace {

HeroController* Hero() {
  platform::GameObject* hero = Modules::mainCharacter.get();
  return hero ? hero->GetComponent<HeroController>() : nullptr;
}

// Reference pixels (480 × 800) to screen pixels; a zero screen size counts as the reference.
float ScaleX() { return Input::screenWidth > 0 ? static_cast<float>(Input::screenWidth) / 480.0f : 1.0f; }
float ScaleY() { return Input::screenHeight > 0 ? static_cast<float>(Input::screenHeight) / 800.0f : 1.0f; }

}  // namespace

void PageMainGame::InputButtonDown(const Vector2& point) {
  if (glm::distance(oldTap, point) <= 10 * ScaleX()) {
    UseBoard();
    oldTap = {-1000, -1000};
  } else {
    oldTap = point;
    Invoke("ResetDoubleTap", 0.25f, [this] { ResetDoubleTap(); });
  }
  startPos = point;
  firstSwipe = true;
  tapped_ = true;
}

void PageMainGame::InputButtonStay(const Vector2& point) {
  if (!firstSwipe) return;
  const float dx = std::abs(point.x - startPos.x), dy = std::abs(point.y - startPos.y);
  SwipeDirection direction;
  if (dx > dy) {
    if (dx <= minSwipeDistX * ScaleX()) return;
    direction = point.x > startPos.x ? SwipeDirection::right : SwipeDirection::left;
  } else {
    if (dy <= minSwipeDistY * ScaleY()) return;
    direction = point.y > startPos.y ? SwipeDirection::up : SwipeDirection::down;  // screen y grows upward
  }
  static const char* names[] = {"left", "right", "up", "down"};
  Swipe(direction, oldSwipe.empty());
  oldSwipe = names[static_cast<int>(direction)];
  firstSwipe = false;
  tapped_ = false;
}

void PageMainGame::InputButtonUp() {
  oldSwipe.clear();
  firstSwipe = false;
}

void PageMainGame::ResetDoubleTap() { oldTap = {-1000, -1000}; }

void PageMainGame::Swipe(SwipeDirection direction, bool checkMoreMove) {
  HeroController* hero = Hero();
  if (!hero) return;
  ++swipes;
  hero->Swipe(ToHeroAction(direction), checkMoreMove);
}

void PageMainGame::UseBoard() {
  HeroController* hero = Hero();
  if (!hero || Modules::statusGame != StatusGame::play) return;
  ++boards;
  hero->UseSkis();
}

ButtonItemBuy* PageMainGame::ItemButtonAt(const Vector2& point) const {
  // outside play the buttons are inert: a touch on them is the page's
  platform::GameObject* holder = Modules::containButtonBuy.get();
  if (Modules::statusGame != StatusGame::play || !holder || !holder->activeInHierarchy()) return nullptr;
  for (std::size_t i = 0; i < holder->childCount(); ++i) {
    platform::GameObject* child = holder->GetChild(i);
    if (child->destroyed() || !child->activeInHierarchy()) continue;
    auto* rect = child->GetComponent<platform::RectTransform>();
    if (rect && rect->ContainsScreenPoint(point)) return child->GetComponent<ButtonItemBuy>();
  }
  return nullptr;
}

void PageMainGame::OnTap() {
  if (Modules::statusGame == StatusGame::menu) {
    ClickPlayGame(true);
  } else if (Modules::showScorePlay) {
    ReturnToMenu();  // the run was booked: back to the menu
  }
}

void PageMainGame::Update() {
  if (platform::Time::timeScale == 0) {  // paused: no gesture outlives the pause
    InputButtonUp();
    tapped_ = false;
    pressed_ = nullptr;
    return;
  }
  if (mesAniStart) UpdateAniStart();
  // touches and events the interface took (a dialog in front, a button) are not gestures
  if (!Input::touches.empty() && !Input::Claimed(Input::touches.front().fingerId)) {
    const platform::Touch& touch = Input::touches.front();
    // a touch that begins on an item button is the button's: a press when it ends on it
    if (touch.phase == platform::TouchPhase::began) pressed_ = ItemButtonAt(touch.position);
    if (ButtonItemBuy* button = pressed_.get()) {
      if (touch.phase == platform::TouchPhase::ended) {
        pressed_ = nullptr;
        if (ItemButtonAt(touch.position) == button) button->ButtonClick();
      } else if (touch.phase == platform::TouchPhase::canceled) {
        pressed_ = nullptr;
      }
    } else {
      switch (touch.phase) {
        case platform::TouchPhase::began:
          InputButtonDown(touch.position);
          break;
        case platform::TouchPhase::moved:
        case platform::TouchPhase::stationary:
          InputButtonStay(touch.position);
          break;
        case platform::TouchPhase::ended:
        case platform::TouchPhase::canceled:
          InputButtonStay(touch.position);
          if (tapped_) OnTap();
          tapped_ = false;
          InputButtonUp();
          break;
      }
    }
  }
  // keys, game controllers, replays and the autopilot use the same entry points,
  // in the order they came; each swipe counts as a fresh touch
  for (std::size_t i = 0; i < Input::events.size(); ++i) {
    if (Input::EventClaimed(i)) continue;
    const platform::InputEvent& event = Input::events[i];
    switch (event.kind) {
      case platform::InputEvent::Kind::swipe:
        Swipe(event.direction, true);
        break;
      case platform::InputEvent::Kind::doubleTap:
        if (Modules::statusGame == StatusGame::play)
          UseBoard();
        else
          OnTap();
        break;
      case platform::InputEvent::Kind::headStart:
        ButtonHeadStartClick();
        break;
      case platform::InputEvent::Kind::back:
        BackKey();
        break;
      default:
        break;  // touches are read above from their state
    }
  }
}
