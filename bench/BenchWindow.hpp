#pragma once
#include <cstdlib>
#include <map>
#include <utility>

#include "platform/desktop/Window.hpp"

// One window of each size for every benchmark of a process (480x800 unless
// asked), offscreen and silent unless the environment says otherwise. The
// window returned holds the current GL context. The windows stay open until the
// process ends.
inline platform::desktop::Window& SharedWindow(int width = 480, int height = 800) {
  static std::map<std::pair<int, int>, platform::desktop::Window*> windows;
  platform::desktop::Window*& window = windows[{width, height}];
  if (!window) {
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 0);
    window = new platform::desktop::Window;
    window->Open(width, height, "velora-bench");
  }
  window->MakeCurrent();
  return *window;
}
