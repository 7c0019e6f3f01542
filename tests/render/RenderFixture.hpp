#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "platform/Input.hpp"
#include "platform/Math.hpp"
#include "platform/RenderSettings.hpp"
#include "platform/desktop/Window.hpp"
#include "platform/render/RenderSystem.hpp"
#include "support/EngineFixture.hpp"

// A drawn frame: RGBA, top row first.
struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;

  platform::Color At(int x, int rowFromTop) const {
    x = std::clamp(x, 0, width - 1);
    rowFromTop = std::clamp(rowFromTop, 0, height - 1);
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(rowFromTop) * width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
  }
  // At a screen point (origin lower left, y up), as Camera and the UI give them.
  platform::Color AtScreen(const platform::Vector2& s) const {
    return At(static_cast<int>(std::floor(s.x)), height - 1 - static_cast<int>(std::floor(s.y)));
  }
  std::size_t DistinctColors() const {
    std::set<std::uint32_t> seen;
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
      seen.insert(rgba[i] | (rgba[i + 1] << 8) | (rgba[i + 2] << 16));
    return seen.size();
  }
  // Pixels in a screen rectangle for which `pred` holds.
  template <class Pred>
  int Count(int x0, int y0, int x1, int y1, Pred pred) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (pred(AtScreen({x + 0.5f, y + 0.5f}))) ++n;
    return n;
  }
};

inline float ColorDistance(const platform::Color& a, const platform::Color& b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// A headless engine drawn into one offscreen window per test process, shared
// by every suite built on this fixture.
class RenderTest : public EngineTest {
 protected:
  // The window stays open until the process ends: closing it unloads the GL
  // driver, whose own small leaks LeakSanitizer could then no longer name.
  static void SetUpTestSuite() {
    if (window_) return;
    auto window = std::make_unique<platform::desktop::Window>();
    if (window->Open(480, 800, "velora-test")) window_ = window.release();
  }
  void SetUp() override {
    ASSERT_NE(window_, nullptr) << "no window (SDL_VIDEODRIVER=offscreen expected)";
    ASSERT_EQ(window_->width(), 480);
    ASSERT_EQ(window_->height(), 800);
    platform::RenderSettings::Reset();
    platform::Input::Reset();
    renderer = std::make_unique<platform::render::RenderSystem>(*engine, *window_);
    ASSERT_TRUE(renderer->ok()) << renderer->error();
    renderer->SetPresent(false);
  }
  void TearDown() override {
    renderer.reset();
    platform::RenderSettings::Reset();
  }
  // Runs one frame and reads what it drew.
  Picture Frame() {
    Frames(1);
    return {window_->width(), window_->height(), renderer->ReadPixels()};
  }

  static inline platform::desktop::Window* window_ = nullptr;
  std::unique_ptr<platform::render::RenderSystem> renderer;
};
