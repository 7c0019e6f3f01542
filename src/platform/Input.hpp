#pragma once
#include <vector>

#include "platform/Math.hpp"

namespace platform {

enum class TouchPhase { began, moved, stationary, ended, canceled };

// One finger on the screen. Positions are screen pixels, origin at the lower
// left corner, y up.
struct Touch {
  int fingerId = 0;
  Vector2 position{0, 0};
  Vector2 deltaPosition{0, 0};  // since the previous frame
  TouchPhase phase = TouchPhase::began;
};

enum class SwipeDirection { left, right, up, down };

// One thing the player did. Every source of input (the window's mouse, touches,
// keys and game controllers, a replay file, the autopilot, tests) hands its
// events to Input::Apply, so they all take the same path into the game.
struct InputEvent {
  enum class Kind {
    touchDown,  // a finger goes down at `position`
    touchMove,
    touchUp,
    swipe,          // a swipe without a touch (arrow keys, a stick, a replay)
    doubleTap,      // the board's double tap without a touch (Space, a face button)
    headStart,      // the in-run head-start button
    back,           // the back key
    screen,         // the screen is now `width` x `height` pixels
    focusNext,      // the interface's focus to its next control (Tab)
    focusPrevious,  // and back (Shift+Tab)
    submit,         // press the focused control (Enter)
  };
  Kind kind = Kind::touchDown;
  int fingerId = 0;
  Vector2 position{0, 0};
  SwipeDirection direction = SwipeDirection::left;
  int width = 0, height = 0;

  bool operator==(const InputEvent&) const = default;
};

// What the player did this frame, as plain data. A touch that begins and ends
// within one frame is seen as began in that frame and ended in the next.
struct Input {
  static inline std::vector<Touch> touches;
  // Everything that came in since the frame began, in order (touches included).
  static inline std::vector<InputEvent> events;
  static inline int screenWidth = 480;
  static inline int screenHeight = 800;

  static int touchCount() { return static_cast<int>(touches.size()); }
  static const Touch* FindTouch(int fingerId);

  static void Apply(const InputEvent& event);
  static void PointerDown(int fingerId, const Vector2& position);
  static void PointerMove(int fingerId, const Vector2& position);
  static void PointerUp(int fingerId, const Vector2& position);
  static void Swipe(SwipeDirection direction);
  static void DoubleTap();
  static void HeadStart();
  static void BackKey();
  static void SetScreen(int width, int height);
  static void FocusNext();
  static void FocusPrevious();
  static void Submit();
  // A touch at the centre of the screen, or at `position`, that lifts in the same frame.
  static void Tap();
  static void Tap(const Vector2& position);

  // The interface takes a finger (until it lifts) or one of the frame's events,
  // so the page behind it no longer reads them as gestures.
  static void Claim(int fingerId);
  static bool Claimed(int fingerId);
  static void ClaimEvent(std::size_t index);
  static bool EventClaimed(std::size_t index);

  // Ends the frame's input: ended touches leave, began ones become stationary
  // until they move, and the events are cleared. The engine calls it after
  // every frame, so what arrives between frames belongs to the next one.
  static void NewFrame();
  // Back to program-start values.
  static void Reset();

 private:
  static inline std::vector<int> pendingUp_;  // fingers that ended in the frame they began
  static inline std::vector<int> claimedFingers_;
  static inline std::vector<std::size_t> claimedEvents_;
};

}  // namespace platform
