#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace platform {
class Engine;
}

namespace platform::desktop {

struct RunOptions {
  int width = 480;
  int height = 800;
  std::string title = "Velora";
  int fps = 60;                 // frame cap; vsync is off
  std::int64_t maxFrames = -1;  // stop after this many frames; -1 runs until the window closes
  std::string screenshotPath;   // when set, the last frame is saved there as a PNG
  // Given each frame's measured length, the length the engine runs it with (a replay's).
  std::function<float(float measured)> frameSeconds;
};

// The exit code of a launch that cannot open its window (no display, or the
// display refuses one).
inline constexpr int exitNoWindow = 4;

// Opens the window, plugs input and drawing into the engine, and runs frames
// in real time until the window closes (or maxFrames). Returns the process
// exit code: 0, exitNoWindow, or 1 when no renderer could be made or the
// screenshot could not be written.
int Run(Engine& engine, const RunOptions& options);

}  // namespace platform::desktop
