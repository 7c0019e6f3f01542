#include "platform/desktop/FramePacer.hpp"

#include <algorithm>
#include <thread>

namespace platform::desktop {

FramePacer::FramePacer(int fps) : next_(Clock::now()), last_(Clock::now()) { SetFps(fps); }

void FramePacer::SetFps(int fps) {
  period_ = fps > 0 ? std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps))
                    : Clock::duration::zero();
}

float FramePacer::Wait() {
  if (period_ > Clock::duration::zero()) {
    next_ += period_;
    const Clock::time_point now = Clock::now();
    if (next_ < now - period_) next_ = now;  // far behind: no burst of catch-up frames
    // Sleep most of the way, then spin the last stretch for an even cadence.
    if (next_ - now > std::chrono::milliseconds(2))
      std::this_thread::sleep_until(next_ - std::chrono::milliseconds(1));
    while (Clock::now() < next_) std::this_thread::yield();
  }
  const Clock::time_point now = Clock::now();
  const float seconds = std::chrono::duration<float>(now - last_).count();
  last_ = now;
  return seconds;
}

}  // namespace platform::desktop
