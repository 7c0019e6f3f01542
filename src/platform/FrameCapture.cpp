/*
 * Queues screenshot requests in one function-local list until a caller takes them all.
 */
#include "platform/FrameCapture.hpp"

namespace platform {

namespace {
constexpr std::size_t kMaxPending = 8;
std::vector<ScreenshotRequest>& Pending() {
  static std::vector<ScreenshotRequest> pending;
  return pending;
}
}  // namespace

void RequestScreenshot(std::string path, std::function<void(bool)> done) {
  auto& pending = Pending();
  if (pending.size() >= kMaxPending) {
    if (pending.front().done) pending.front().done(false);
    pending.erase(pending.begin());
  }
  pending.push_back({std::move(path), std::move(done)});
}

std::vector<ScreenshotRequest> TakeScreenshotRequests() {
  std::vector<ScreenshotRequest> out;
  // The swap leaves the shared list empty, so each request is handed out once.
  out.swap(Pending());
  return out;
}

}  // namespace platform
