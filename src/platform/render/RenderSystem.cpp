/*
 * Ties one Renderer to an engine and a window and runs it from the engine's frame callbacks.
 * BeginFrame feeds the length of the previous frame to the scaler, and EndFrame draws with the
 * resulting block size, answers screenshot requests and presents. A failed start leaves renderer_
 * null: the system stays registered, but drawing does nothing and screenshots report failure. A
 * registry keyed by engine lets free functions find the system.
 */
#include "platform/render/RenderSystem.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "platform/FrameCapture.hpp"
#include "platform/Log.hpp"
#include "platform/ViewCopy.hpp"
#include "platform/desktop/Window.hpp"
#include "platform/render/Renderer.hpp"

namespace platform::render {

namespace {
std::map<const Engine*, RenderSystem*>& Registry() {
  static std::map<const Engine*, RenderSystem*> registry;
  return registry;
}
}  // namespace

RenderSystem::RenderSystem(Engine& engine, desktop::Window& window) : engine_(engine), window_(window) {
  auto renderer = std::make_unique<Renderer>();
  if (!window.isOpen()) {
    error_ = "the window is not open";
  } else if (!renderer->Init(&desktop::Window::GetProcAddress, &error_)) {
    Log("velora: renderer: " + error_);
  } else {
    // Kept only after Init succeeded, so a non-null renderer_ always means a usable one. The
    // destructor makes the matching Serve(false) call under the same condition.
    renderer_ = std::move(renderer);
    ViewCopy::Serve(true);
  }
  engine_.AddSystem(this);
  Registry()[&engine_] = this;
}

RenderSystem::~RenderSystem() {
  if (renderer_) ViewCopy::Serve(false);
  engine_.RemoveSystem(this);
  // A later system for the same engine replaces the entry, so only the one still registered may
  // remove it.
  if (auto it = Registry().find(&engine_); it != Registry().end() && it->second == this) Registry().erase(it);
}

RenderSystem* RenderSystem::Of(const Engine& engine) {
  auto it = Registry().find(&engine);
  return it == Registry().end() ? nullptr : it->second;
}

int RenderSystem::width() const { return window_.width(); }
int RenderSystem::height() const { return window_.height(); }

void RenderSystem::Draw() {
  const int width = window_.width(), height = window_.height();
  if (!renderer_ || width <= 0 || height <= 0) return;
  // Blocks a pixel larger than the start only where the view starts in blocks.
  const int start = Renderer::SceneSize(width, height, RenderSettings::sceneMaxWidth).scale;
  // A start of 2 allows 2 to 3, while a start of 1 gives the range 1 to 1.
  scaler_.SetRange(start, start > 1 ? start + 1 : start);
  stats_ = renderer_->DrawFrame(engine_, width, height, scaler_.scale());
  lastRenderStats = stats_;
}

void RenderSystem::BeginFrame() {
  // False before the first frame and whenever no end was recorded, so no meaningless duration
  // reaches the scaler.
  if (frameEnd_ > frameStart_) {
    const float busy = std::chrono::duration<float, std::milli>(frameEnd_ - frameStart_).count();
    const int was = scaler_.scale();
    if (scaler_.Frame(busy)) {
      const int side = scaler_.scale();
      Log("velora: renderer: frames take " + std::to_string(std::lround(scaler_.median())) +
          " ms: the 3D view is drawn " +
          (side > 1 ? "in blocks of " + std::to_string(side) + " pixels"
                    : std::string("at the screen's size")) +
          (side > was ? " (over the budget)" : " (room for a finer view)"));
    }
  }
  frameStart_ = std::chrono::steady_clock::now();
  frameEnd_ = {};
}

void RenderSystem::EndFrame() {
  Draw();
  std::vector<ScreenshotRequest> requests = TakeScreenshotRequests();
  // Served before Present, because the back buffer's contents are undefined after a swap. The
  // callback runs on failure too, with false.
  for (ScreenshotRequest& request : requests) {
    const bool written = renderer_ && desktop::SavePng(request.path, width(), height(), ReadPixels());
    if (request.done) request.done(written);
  }
  if (present_) window_.Present();
  frameEnd_ = std::chrono::steady_clock::now();
}

void RenderSystem::Finish() {
  if (!renderer_) return;
  renderer_->Finish();
  // Moves the end only if the frame has already ended; BeginFrame resets it to the epoch.
  if (frameEnd_ > frameStart_) frameEnd_ = std::chrono::steady_clock::now();
}

void RenderSystem::SceneUnloaded() {
  if (renderer_) renderer_->SceneUnloaded();
}

std::vector<std::uint8_t> RenderSystem::ReadPixels() const {
  if (!renderer_) return {};
  return renderer_->ReadPixels(width(), height());
}

bool RenderSystem::SaveScreenshot(const std::string& path) {
  if (!renderer_) return false;
  Draw();
  return desktop::SavePng(path, width(), height(), ReadPixels());
}

bool Screenshot(Engine& engine, const std::string& path) {
  RenderSystem* system = RenderSystem::Of(engine);
  return system && system->SaveScreenshot(path);
}

}  // namespace platform::render
