#pragma once
#include <functional>
#include <string>
#include <vector>

namespace platform {

// Requests for a picture of the next drawn frame, served by the renderer at the
// end of that frame. A headless engine draws nothing: requests then wait (at
// most a few are kept; older ones are answered false and dropped).
struct ScreenshotRequest {
  std::string path;                // PNG file to write
  std::function<void(bool)> done;  // told whether the file was written; may be empty
};

void RequestScreenshot(std::string path, std::function<void(bool)> done = {});
// The pending requests, handed over to the caller.
std::vector<ScreenshotRequest> TakeScreenshotRequests();

}  // namespace platform
