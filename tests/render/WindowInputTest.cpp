/*
 * Puts made-up SDL events on the event queue and checks what the window's pump makes of them in
 * the static Input state, then tests the size parser and a short run of the desktop loop. In the
 * input tests NewFrame comes before PumpEvents, as in a frame of the engine, so that the checks
 * see one frame's input alone. The last test lets the loop work with a window of its own and reads
 * the saved picture back from disk.
 */
#include <SDL2/SDL.h>

#include <optional>

#include "platform/Input.hpp"
#include "platform/desktop/Run.hpp"
#include "platform/render/DemoScene.hpp"
#include "render/RenderFixture.hpp"
#include "support/TempDir.hpp"

using namespace platform;

namespace {

// The zeroed struct leaves the repeat field at 0, so this reads as a first press and not as the
// keyboard's auto-repeat. No key-up follows: the press alone has to give the event.
void PushKey(SDL_Keycode key) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  SDL_PushEvent(&e);
}

void PushPadButton(SDL_GameControllerButton button) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERBUTTONDOWN;
  e.cbutton.button = static_cast<Uint8>(button);
  SDL_PushEvent(&e);
}

void PushMouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  // SDL_Event is a union, and motion and button events lay out their fields differently, so the
  // coordinates must go into the member that belongs to the type.
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    // An id other than SDL_TOUCH_MOUSEID marks a real mouse; SDL uses that one for mouse events it
    // makes out of touches.
    e.motion.which = 0;
  } else {
    e.button.x = x;
    e.button.y = y;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = 0;
  }
  SDL_PushEvent(&e);
}

}  // namespace

TEST_F(RenderTest, KeysAndPadButtonsBecomeSwipesDoubleTapsTheHeadStartAndTheBackKey) {
  using Kind = InputEvent::Kind;
  struct Case {
    SDL_Keycode key;
    std::optional<InputEvent> event;
  };
  auto swipe = [](SwipeDirection d) { return InputEvent{.kind = Kind::swipe, .direction = d}; };
  const Case cases[] = {{SDLK_LEFT, swipe(SwipeDirection::left)},
                        {SDLK_a, swipe(SwipeDirection::left)},
                        {SDLK_RIGHT, swipe(SwipeDirection::right)},
                        {SDLK_d, swipe(SwipeDirection::right)},
                        {SDLK_UP, swipe(SwipeDirection::up)},
                        {SDLK_w, swipe(SwipeDirection::up)},
                        {SDLK_DOWN, swipe(SwipeDirection::down)},
                        {SDLK_s, swipe(SwipeDirection::down)},
                        {SDLK_SPACE, InputEvent{.kind = Kind::doubleTap}},
                        {SDLK_h, InputEvent{.kind = Kind::headStart}},
                        {SDLK_ESCAPE, InputEvent{.kind = Kind::back}},
                        {SDLK_q, std::nullopt}};
  for (const Case& k : cases) {
    Input::NewFrame();
    PushKey(k.key);
    window_->PumpEvents();
    // A key without an action expects an empty list, so Q fails on any event. The others expect
    // exactly one, so an event given twice fails as well.
    const std::vector<InputEvent> expected = k.event ? std::vector{*k.event} : std::vector<InputEvent>{};
    EXPECT_EQ(Input::events, expected) << SDL_GetKeyName(k.key);
  }
  struct PadCase {
    SDL_GameControllerButton button;
    std::optional<InputEvent> event;
  };
  const PadCase pad[] = {{SDL_CONTROLLER_BUTTON_DPAD_LEFT, swipe(SwipeDirection::left)},
                         {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, swipe(SwipeDirection::right)},
                         {SDL_CONTROLLER_BUTTON_DPAD_UP, swipe(SwipeDirection::up)},
                         {SDL_CONTROLLER_BUTTON_DPAD_DOWN, swipe(SwipeDirection::down)},
                         {SDL_CONTROLLER_BUTTON_A, InputEvent{.kind = Kind::doubleTap}},
                         {SDL_CONTROLLER_BUTTON_X, InputEvent{.kind = Kind::headStart}},
                         {SDL_CONTROLLER_BUTTON_B, InputEvent{.kind = Kind::back}},
                         {SDL_CONTROLLER_BUTTON_Y, std::nullopt}};
  for (const PadCase& p : pad) {
    Input::NewFrame();
    PushPadButton(p.button);
    window_->PumpEvents();
    const std::vector<InputEvent> expected = p.event ? std::vector{*p.event} : std::vector<InputEvent>{};
    EXPECT_EQ(Input::events, expected) << SDL_GameControllerGetStringForButton(p.button);
  }
}

TEST_F(RenderTest, TheMouseIsOneTouchWithScreenCoordinatesFromTheBottom) {
  // a frame of the engine: its input ends, the next frame's is read
  auto pump = [] {
    // The lambda gets by without a capture because window_ is a static member.
    Input::NewFrame();
    window_->PumpEvents();
  };
  PushMouse(SDL_MOUSEBUTTONDOWN, 100, 700);
  pump();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::touches[0].phase, TouchPhase::began);
  EXPECT_FLOAT_EQ(Input::touches[0].position.x, 100);
  EXPECT_FLOAT_EQ(Input::touches[0].position.y, 100);  // 800 - 700
  PushMouse(SDL_MOUSEMOTION, 160, 650);
  pump();
  EXPECT_EQ(Input::touches[0].phase, TouchPhase::moved);
  // Right by 160 - 100 = 60; up by 50, as y goes from 100 to 800 - 650 = 150.
  EXPECT_EQ(Input::touches[0].deltaPosition, (Vector2{60, 50}));
  // Nothing was pushed, yet the button is still down, so the touch stays and only its phase
  // changes.
  pump();
  EXPECT_EQ(Input::touches[0].phase, TouchPhase::stationary);
  PushMouse(SDL_MOUSEBUTTONUP, 160, 650);
  pump();
  EXPECT_EQ(Input::touches[0].phase, TouchPhase::ended);
  // An ended touch is reported for one frame and is gone in the next.
  pump();
  EXPECT_EQ(Input::touchCount(), 0);
  // Motion without a button held is no touch.
  PushMouse(SDL_MOUSEMOTION, 10, 10);
  pump();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST(WindowSize, ParsesWidthByHeight) {
  struct Case {
    const char* text;
    bool ok;
    int w, h;
  };
  const Case cases[] = {
      {"480x800", true, 480, 800}, {"1080X1920", true, 1080, 1920}, {"480", false, 0, 0},
      {"480x", false, 0, 0},       {"x800", false, 0, 0},           {"48x800", false, 0, 0},
      {"480x800x2", false, 0, 0},  {"-480x800", false, 0, 0},       {"480 x 800", false, 0, 0}};
  for (const Case& k : cases) {
    int w = 0, h = 0;
    EXPECT_EQ(desktop::ParseSize(k.text, w, h), k.ok) << k.text;
    // After a refusal nothing is expected of w and h.
    if (k.ok) {
      EXPECT_EQ(std::pair(w, h), std::pair(k.w, k.h)) << k.text;
    }
  }
}

TEST_F(RenderTest, TheDesktopLoopRunsFramesAndSavesTheLastOne) {
  renderer.reset();  // Run brings its own window and render system
  render::BuildDemoScene(*engine);
  TempDir dir;
  desktop::RunOptions options;
  options.maxFrames = 5;
  options.screenshotPath = (dir.path / "last.png").string();
  // The counter runs on across tests in the process, so only the difference tells how many frames
  // Run made.
  const std::int64_t before = Time::frameCount;
  EXPECT_EQ(desktop::Run(*engine, options), 0);
  EXPECT_EQ(Time::frameCount - before, 5);
  int w = 0, h = 0;
  std::vector<std::uint8_t> rgba;
  ASSERT_TRUE(desktop::LoadPng(options.screenshotPath, w, h, rgba));
  const Picture shot{w, h, rgba};
  EXPECT_EQ(std::pair(w, h), std::pair(480, 800));
  // A blank or single-coloured picture would pass the size check but not this one.
  EXPECT_GT(shot.DistinctColors(), 200u);
  // The static window_ outlives this test, so its context is made current again after Run has used
  // another window.
  window_->MakeCurrent();
}
