#pragma once
#include <chrono>

namespace platform::desktop {

// Holds frames to at most `fps` a second (vsync is off) and measures them.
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
};

}  // namespace platform::desktop
