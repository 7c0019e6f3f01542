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

// What the player did this frame, as plain data. The desktop backend fills it
// from the mouse (one touch), the keyboard and game controllers; tests and
// headless drivers fill it through the same calls. A touch that begins and ends
// within one frame is seen as began in that frame and ended in the next.
struct Input {
  static inline std::vector<Touch> touches;
  // Swipes and double taps from keys and game controllers (arrows / WASD, Space).
  static inline std::vector<SwipeDirection> swipes;
  static inline bool doubleTap = false;
  static inline bool backKeyDown = false;  // the back key (Escape) went down this frame
  static inline int screenWidth = 480;
  static inline int screenHeight = 800;

  static int touchCount() { return static_cast<int>(touches.size()); }
  static const Touch* FindTouch(int fingerId);

  // Starts a frame: ended touches leave, began ones become stationary until
  // they move, and this frame's swipes, double tap and back key are cleared.
  static void NewFrame();
  static void PointerDown(int fingerId, const Vector2& position);
  static void PointerMove(int fingerId, const Vector2& position);
  static void PointerUp(int fingerId, const Vector2& position);
  static void Swipe(SwipeDirection direction) { swipes.push_back(direction); }
  static void DoubleTap() { doubleTap = true; }
  static void BackKey() { backKeyDown = true; }
  // Back to program-start values.
  static void Reset();

 private:
  static inline std::vector<int> pendingUp_;  // fingers that ended in the frame they began
};

}  // namespace platform
