// The window on an X display of its own, driven by real X input: the events
// take the whole way through SDL's X11 driver and the desktop layer into
// platform::Input, as a player's mouse does.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/Input.hpp"
#include "platform/desktop/Window.hpp"
#include "window/XServer.hpp"

using namespace platform;

namespace {

constexpr int screenW = 640, screenH = 480;

// The input the window hands over, frame by frame, until `done` holds of it or a long while has passed.
template <typename Done>
std::vector<InputEvent> PumpUntil(desktop::Window& window, Done done) {
  std::vector<InputEvent> seen;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done(seen) && std::chrono::steady_clock::now() < until) {
    Input::NewFrame();
    window.PumpEvents();
    seen.insert(seen.end(), Input::events.begin(), Input::events.end());
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return seen;
}

bool Has(const std::vector<InputEvent>& events, InputEvent::Kind kind) {
  for (const InputEvent& e : events)
    if (e.kind == kind) return true;
  return false;
}

}  // namespace

// On a desktop whose window manager focuses a window when it is clicked, the
// player's first click on the game's window both focuses it and is a tap.
TEST(WindowFirstClick, TheClickThatFocusesTheWindowIsATap) {
  XServer x(screenW, screenH);
  ASSERT_TRUE(x.ok()) << "no Xvfb display";
  setenv("DISPLAY", x.name().c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  Input::Reset();
  desktop::Window window;
  ASSERT_TRUE(window.Open(200, 200, "Velora first click"));
  window.Present();  // maps it, centred on the screen
  std::uint64_t id = 0;
  for (int i = 0; i < 2000 && !(id = x.Find("Velora first click")); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_NE(id, 0u);

  // the focus elsewhere and the pointer over the window's centre, no button held
  x.Focus(0);
  x.MovePointer(screenW / 2, screenH / 2);
  x.Sync();
  int frames = 0;
  EXPECT_FALSE(
      Has(PumpUntil(window, [&frames](const auto&) { return ++frames > 10; }), InputEvent::Kind::touchDown));

  // a click-to-focus window manager on a click: the focus, then the button
  x.Focus(id);
  x.Button(true);
  x.Button(false);
  x.Sync();
  const std::vector<InputEvent> seen =
      PumpUntil(window, [](const auto& events) { return Has(events, InputEvent::Kind::touchUp); });
  ASSERT_TRUE(Has(seen, InputEvent::Kind::touchDown));
  ASSERT_TRUE(Has(seen, InputEvent::Kind::touchUp));
  for (const InputEvent& e : seen)
    if (e.kind == InputEvent::Kind::touchDown || e.kind == InputEvent::Kind::touchUp) {
      EXPECT_NEAR(e.position.x, window.width() / 2.0f, 1.5f);
      EXPECT_NEAR(e.position.y, window.height() / 2.0f, 1.5f);
    }
  window.Close();
}
