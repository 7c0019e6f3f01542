#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.hpp"
#include "platform/RenderSettings.hpp"
#include "platform/render/ViewScaler.hpp"

namespace platform::desktop {
class Window;
}

namespace platform::render {

class Renderer;

// Draws the engine's scene into the window at the end of every frame, serves
// screenshot requests (platform::RequestScreenshot) and presents. Adds itself
// to the engine and removes itself when destroyed. Needs the window open.
// With a frame budget, the time each frame keeps it busy, from its start to
// the end of its present (or of a Finish after it), decides the size of the 3D
// view's blocks (ViewScaler).
class RenderSystem : public EngineSystem {
 public:
  RenderSystem(Engine& engine, desktop::Window& window);
  ~RenderSystem() override;
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  bool ok() const { return renderer_ != nullptr; }
  const std::string& error() const { return error_; }

  void BeginFrame() override;
  void EndFrame() override;
  void SceneUnloaded() override;

  // Draws the scene as it stands now without presenting.
  void Draw();
  // RGBA, top row first, of the last drawn frame (valid until the next Present).
  std::vector<std::uint8_t> ReadPixels() const;
  // Draws the scene now and writes it as a PNG.
  bool SaveScreenshot(const std::string& path);
  // Waits until the GPU has drawn everything sent so far (for timing); the
  // frame just ended counts as busy until then.
  void Finish();
  // Whether EndFrame swaps buffers (tests read the back buffer instead).
  void SetPresent(bool present) { present_ = present; }
  // The milliseconds a frame may take before the 3D view is coarsened; 0 never.
  void SetFrameBudget(float milliseconds) { scaler_.SetBudget(milliseconds); }
  const RenderStats& stats() const { return stats_; }
  int width() const;
  int height() const;

  // The render system drawing `engine`, or null.
  static RenderSystem* Of(const Engine& engine);

 private:
  Engine& engine_;
  desktop::Window& window_;
  std::unique_ptr<Renderer> renderer_;
  std::string error_;
  RenderStats stats_;
  bool present_ = true;
  ViewScaler scaler_;
  std::chrono::steady_clock::time_point frameStart_, frameEnd_;  // end: none while the frame runs
};

// Draws the current scene of `engine` and saves it as a PNG at `path`; false
// when the engine has no render system or the file cannot be written.
bool Screenshot(Engine& engine, const std::string& path);

}  // namespace platform::render
