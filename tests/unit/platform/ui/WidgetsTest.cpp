#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/CallTarget.hpp"
#include "platform/GameObject.hpp"
#include "platform/Input.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Modal.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Toggle.hpp"
#include "support/EngineFixture.hpp"

using namespace platform;

namespace {

// Stands where the page's gestures stand: after the event system, it counts
// the touches and swipes left to it.
struct Behind : Component {
  int touches = 0, swipes = 0;
  void Update() override {
    for (const Touch& t : Input::touches)
      if (t.phase == TouchPhase::began && !Input::Claimed(t.fingerId)) ++touches;
    for (std::size_t i = 0; i < Input::events.size(); ++i)
      if (Input::events[i].kind == InputEvent::Kind::swipe && !Input::EventClaimed(i)) ++swipes;
  }
};

// A 480 x 800 canvas with its event system and whatever a test puts on it.
class Widgets : public EngineTest {
 protected:
  Widgets() {
    canvas = engine->CreateGameObject("Canvas");
    canvas->AddComponent<Canvas>();
    events = canvas->AddComponent<EventSystem>();
    behind = engine->CreateGameObject("Page")->AddComponent<Behind>();
  }
  // A control of `size` whose lower left corner is at `at` (reference pixels).
  template <class T>
  T* Add(const std::string& name, Vector2 at, Vector2 size, GameObject* parent = nullptr) {
    GameObject* o = engine->CreateGameObject(name, parent ? parent : canvas);
    auto* rect = o->AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
    rect->sizeDelta = size;
    rect->SetAnchoredPosition(at);
    o->AddComponent<Image>();
    return o->AddComponent<T>();
  }
  Button* AddButton(const std::string& name, Vector2 at, GameObject* parent = nullptr) {
    auto* button = Add<Button>(name, at, {100, 60}, parent);
    button->onClick = [this, name] { clicks.push_back(name); };
    return button;
  }
  // A tap: down in one frame, up in the next.
  void Tap(Vector2 at) {
    Input::PointerDown(1, at);
    Frames(1);
    Input::PointerUp(1, at);
    Frames(1);
  }

  GameObject* canvas;
  EventSystem* events;
  Behind* behind;
  std::vector<std::string> clicks;
};

}  // namespace

TEST_F(Widgets, ATapClicksTheButtonItLiftsOnAndIsClaimed) {
  Button* button = AddButton("play", {100, 100});
  Frames(1);
  Input::PointerDown(1, {150, 130});
  Frames(1);
  EXPECT_TRUE(button->pressed());
  Input::PointerUp(1, {150, 130});
  Frames(1);
  EXPECT_FALSE(button->pressed());
  EXPECT_EQ(behind->touches, 0);  // the page behind never reads it as a gesture
  // lifted elsewhere: no click; a disabled button takes nothing
  Input::PointerDown(1, {150, 130});
  Frames(1);
  Input::PointerUp(1, {400, 700});
  Frames(1);
  // a click that goes down and up between two frames
  Input::PointerDown(1, {150, 130});
  Input::PointerUp(1, {150, 130});
  Frames(2);
  EXPECT_FALSE(button->pressed());
  button->interactable = false;
  Tap({150, 130});
  EXPECT_EQ(clicks, (std::vector<std::string>{"play", "play"}));
  EXPECT_EQ(behind->touches, 1);
}

TEST_F(Widgets, KeysMoveTheFocusAndPressTheFocusedButton) {
  AddButton("a", {0, 0});
  AddButton("b", {0, 100});
  AddButton("c", {0, 200})->interactable = false;  // skipped
  Frames(1);
  const std::pair<void (*)(), const char*> steps[] = {
      {Input::FocusNext, "a"}, {Input::FocusNext, "b"}, {Input::FocusNext, "a"}, {Input::FocusPrevious, "b"}};
  for (const auto& [key, focused] : steps) {
    key();
    Frames(1);
    EXPECT_EQ(events->focused()->gameObject().name, focused);
  }
  Input::Submit();
  Frames(1);
  EXPECT_EQ(clicks, std::vector<std::string>{"b"});
}

TEST_F(Widgets, ADialogInFrontTakesEveryTouchAndKey) {
  AddButton("behind", {100, 100});
  GameObject* dialog = engine->CreateGameObject("Dialog", canvas);
  dialog->AddComponent<RectTransform>()->Stretch();
  dialog->AddComponent<Modal>();
  Button* close = AddButton("close", {300, 600}, dialog);
  close->onClick = [&] {
    clicks.push_back("close");
    dialog->SetActive(false);
  };
  AddButton("ok", {300, 500}, dialog);
  Frames(1);
  Tap({150, 130});                     // on the button behind the dialog
  Tap({20, 20});                       // on nothing
  Input::Swipe(SwipeDirection::down);  // arrows and a d-pad move the focus in the dialog
  Frames(1);
  Input::Swipe(SwipeDirection::down);
  Frames(1);
  EXPECT_EQ(events->focused()->gameObject().name, "ok");
  Input::DoubleTap();  // a face button presses it
  Frames(1);
  Tap({350, 630});
  EXPECT_EQ(clicks, (std::vector<std::string>{"ok", "close"}));
  EXPECT_EQ(behind->touches + behind->swipes, 0);
  // closed: the button behind works again, arrows and touches are the page's again
  Tap({150, 130});
  Tap({20, 20});
  Input::Swipe(SwipeDirection::left);
  Frames(1);
  EXPECT_EQ(clicks.back(), "behind");
  EXPECT_EQ(behind->touches, 1);
  EXPECT_EQ(behind->swipes, 1);
}

TEST_F(Widgets, SlidersFollowTheFingerAndStepWithArrowsTogglesFlip) {
  auto* slider = Add<Slider>("sensitivity", {40, 300}, {400, 40});
  auto* toggle = Add<Toggle>("music", {40, 400}, {100, 60});
  std::vector<bool> flips;
  toggle->onValueChanged = [&](bool on) { flips.push_back(on); };
  GameObject* dialog = canvas;  // arrows move controls only inside a dialog
  dialog->AddComponent<Modal>();
  Frames(1);
  Input::PointerDown(1, {140, 320});  // a quarter along
  Frames(1);
  EXPECT_FLOAT_EQ(slider->value(), 0.25f);
  Input::PointerMove(1, {600, 320});  // past the end: held at the top
  Frames(1);
  EXPECT_FLOAT_EQ(slider->value(), 1);
  Input::PointerUp(1, {600, 320});
  Frames(1);
  Input::FocusNext();
  Frames(1);
  ASSERT_EQ(events->focused(), slider);
  for (auto direction : {SwipeDirection::left, SwipeDirection::left, SwipeDirection::right}) {
    Input::Swipe(direction);
    Frames(1);
  }
  EXPECT_NEAR(slider->value(), 0.9f, 1e-5f);
  Input::Swipe(SwipeDirection::down);  // up and down leave a slider
  Frames(1);
  EXPECT_EQ(events->focused(), toggle);
  Input::Submit();
  Frames(1);
  Tap({90, 430});
  EXPECT_EQ(flips, (std::vector<bool>{true, false}));
}

TEST_F(Widgets, AScrollListGivesWayPastItsEndsAndSpringsBackAndADragOnARowScrolls) {
  GameObject* view = engine->CreateGameObject("View", canvas);
  auto* rect = view->AddComponent<RectTransform>();
  rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
  rect->sizeDelta = {300, 300};
  auto* list = view->AddComponent<ScrollRect>();
  GameObject* content = engine->CreateGameObject("Content", view);
  list->content = content->AddComponent<RectTransform>();
  for (int i = 0; i < 10; ++i) {
    Button* row = AddButton("row" + std::to_string(i), {0, 0}, content);
    row->gameObject().GetComponent<RectTransform>()->sizeDelta = {0, 52};
  }
  Frames(1);
  EXPECT_FLOAT_EQ(list->maxPosition(), 10 * 52 + 9 * 8 - 300);
  // a drag that starts on a row scrolls the list instead of pressing the row
  Input::PointerDown(1, {150, 150});
  Frames(1);
  Input::PointerMove(1, {150, 100});  // downwards: past the top
  Frames(1);
  EXPECT_LT(list->position(), 0);
  EXPECT_GT(list->position(), -50);  // it gives way less than the finger went
  Input::PointerUp(1, {150, 100});
  Frames(60);
  EXPECT_FLOAT_EQ(list->position(), 0);  // sprung back
  EXPECT_TRUE(clicks.empty());
  // the focus moving onto a row below the view scrolls it into view
  for (int i = 0; i < 8; ++i) {
    Input::FocusNext();
    Frames(1);
  }
  EXPECT_EQ(events->focused()->gameObject().name, "row7");
  EXPECT_FLOAT_EQ(list->position(), 8 * 52 + 7 * 8 - 300);
  Tap({150, 20});  // the bottom of the view is the row in view there
  EXPECT_EQ(clicks, std::vector<std::string>{"row7"});
}
