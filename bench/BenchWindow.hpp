#pragma once
#include <cstdlib>

#include "platform/desktop/Window.hpp"

// One 480x800 window for every benchmark of a process, offscreen and silent
// unless the environment says otherwise.
inline platform::desktop::Window& SharedWindow() {
  static platform::desktop::Window* window = [] {
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto* w = new platform::desktop::Window;
    w->Open(480, 800, "velora-bench");
    return w;
  }();
  return *window;
}
