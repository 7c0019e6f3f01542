#include "platform/desktop/Run.hpp"

#include <algorithm>

#include "platform/Application.hpp"
#include "platform/Log.hpp"
#include "platform/desktop/AudioDevice.hpp"
#include "platform/desktop/FramePacer.hpp"
#include "platform/desktop/InputSystem.hpp"
#include "platform/desktop/Window.hpp"
#include "platform/render/RenderSystem.hpp"

namespace platform::desktop {

int Run(Engine& engine, const RunOptions& options) {
  Window window;
  if (!window.Open(options.width, options.height, options.title)) return exitNoWindow;
  InputSystem input(engine, window);
  render::RenderSystem renderer(engine, window);
  if (!renderer.ok()) return 1;
  // A frame may take the period of the frame cap, at most that of 60 a second.
  renderer.SetFrameBudget(1000.0f / static_cast<float>(options.fps > 0 ? std::min(options.fps, 60) : 60));
  const auto audio = AudioDevice::Open(&engine);  // null: silent, with one log line
  Log("velora: window " + std::to_string(window.width()) + "x" + std::to_string(window.height()) + " on " +
      window.videoDriver() + ", " + window.glRenderer());
  FramePacer pacer(options.fps);
  pacer.Wait();
  std::int64_t frames = 0;
  while (!window.quitRequested() && !Application::quitRequested &&
         (options.maxFrames < 0 || frames < options.maxFrames)) {
    const bool last = options.maxFrames >= 0 && frames + 1 == options.maxFrames;
    renderer.SetPresent(!(last && !options.screenshotPath.empty()));
    const float measured = pacer.Wait();
    engine.Frame(options.frameSeconds ? options.frameSeconds(measured) : measured);
    ++frames;
  }
  if (!options.screenshotPath.empty()) {
    // The back buffer still holds the last frame when it was not presented.
    const bool ok =
        options.maxFrames >= 0 && frames == options.maxFrames
            ? SavePng(options.screenshotPath, window.width(), window.height(), renderer.ReadPixels())
            : renderer.SaveScreenshot(options.screenshotPath);
    if (!ok) return 1;
  }
  return 0;
}

}  // namespace platform::desktop
