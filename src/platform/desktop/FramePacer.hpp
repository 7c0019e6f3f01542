#pragma once
#include <chrono>

namespace platform::desktop {

// Holds frames to at most `fps` a second (vsync is off) and measures them.
// Between frames the thread sleeps: it wakes as early before the frame is due
// as the system has lately woken it late, so that on average frames begin on
// time without spinning.
class FramePacer {
 public:
  explicit FramePacer(int fps = 60);
  // Waits until the next frame is due; returns the seconds since the last call.
  float Wait();
  void SetFps(int fps);

 private:
  using Clock = std::chrono::steady_clock;
  Clock::duration period_;
  Clock::time_point next_;
  Clock::time_point last_;
  Clock::duration lead_ = std::chrono::microseconds(100);  // how early the sleep ends
};

}  // namespace platform::desktop
