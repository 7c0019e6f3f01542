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
    if (const Clock::time_point wake = next_ - lead_; wake > now) {
      std::this_thread::sleep_until(wake);
      // The lead follows how late the system wakes us, an eighth of the way a
      // frame; a wake-up stalled by a busy machine counts for at most 2 ms.
      constexpr Clock::duration kLongest = std::chrono::milliseconds(2);
      const Clock::duration late = std::clamp<Clock::duration>(Clock::now() - wake, {}, kLongest);
      lead_ += (late - lead_) / 8;
    }
  }
  const Clock::time_point now = Clock::now();
  const float seconds = std::chrono::duration<float>(now - last_).count();
  last_ = now;
  return seconds;
}

}  // namespace platform::desktop
