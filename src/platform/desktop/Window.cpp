/*
 * Opens the game's window through SDL with an OpenGL context, turns its events into calls on
 * platform::Input, and reads and writes pictures as files. After Open, a frame goes through
 * PumpEvents, the caller's drawing, ReadPixels or SavePng if the picture is wanted, then Present,
 * which swaps the buffers. Mouse, touch, keys and controllers end in the same few gestures, with
 * pointer positions in drawable pixels from the lower left. Impl holds the SDL handles and
 * remembers which SDL subsystems this window started, so that Close shuts down just those.
 */
#include "platform/desktop/Window.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <sched.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>

#include "platform/Input.hpp"
#include "platform/Log.hpp"

namespace platform::desktop {

namespace {

// The mouse takes finger 0; touch ids are shifted up by one in PumpEvents so that the first finger
// does not share it.
constexpr int kMouseFinger = 0;
// Two thresholds give the stick hysteresis: a push past 0.6 fires once, and the axis must fall
// below 0.3 before it can fire again. With a single threshold, a stick trembling around it would
// send a swipe at each crossing.
constexpr float kStickFire = 0.6f, kStickRearm = 0.3f;

constexpr const char* kHowToPlay = "play on a desktop, or without a window: --headless";

// Mesa's software rasteriser draws with one thread per core by default; on a
// few cores the game's own thread then keeps one of them waiting, and every few
// frames one takes twice as long. Twice as many threads as cores share the work
// in smaller slices. Only that rasteriser reads the variable, when it starts
// (before the first context); a value the user set is kept.
void ChooseSoftwareRasterThreads() {
  if (std::getenv("LP_NUM_THREADS")) return;
  cpu_set_t usable;
  // The affinity mask counts the cores this process may use, which can be fewer than the machine
  // has. When the call fails, the hardware count stands in, and that may be 0 if unknown.
  int cores = sched_getaffinity(0, sizeof usable, &usable) == 0 ? CPU_COUNT(&usable) : 0;
  if (cores <= 0) cores = static_cast<int>(std::thread::hardware_concurrency());
  // 4 cores give 8 threads, 12 cores stop at 16, and an unknown count of 0 gives 2.
  setenv("LP_NUM_THREADS", std::to_string(std::clamp(2 * cores, 2, 16)).c_str(), 0);
}

}  // namespace

bool CheckDisplay() {
  // Being set is enough, even to an empty value. Whether the display really answers shows when
  // Open starts SDL's video.
  if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("SDL_VIDEODRIVER")) return true;
  Log(std::string("velora: no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset): ") +
      kHowToPlay);
  return false;
}

struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool quit = false;
  bool mouseDown = false;
  // False from Open to the first Present, which is what makes the window visible.
  bool shown = false;
  // Set when Open itself started the subsystem. One that was already running belongs to someone
  // else, such as another window, and Close leaves it alone.
  bool ownsVideo = false, ownsControllers = false;
  // Keyed by joystick instance id, which removal and axis events carry.
  std::map<SDL_JoystickID, SDL_GameController*> controllers;
  std::map<SDL_JoystickID, bool> stickArmedX, stickArmedY;
  int width = 0, height = 0;  // drawable pixels

  // On a high-density display the drawable has more pixels than the window has units, so the size
  // comes from the drawable and Input hears of it at once. Pointer positions are scaled by these
  // numbers, so this must run after each change of size.
  void UpdateSize() {
    SDL_GL_GetDrawableSize(window, &width, &height);
    Input::SetScreen(width, height);
  }
  // Window coordinates to screen pixels, origin lower left.
  Vector2 ToScreen(int x, int y) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    // With a 480x800 window on a 960x1600 drawable both scales are 2, and a click at (10, 20) from
    // the top left becomes (20, 1560) from the lower left. The max keeps a window of zero size
    // from dividing by zero.
    const float sx = static_cast<float>(width) / std::max(ww, 1),
                sy = static_cast<float>(height) / std::max(wh, 1);
    return {x * sx, static_cast<float>(height) - y * sy};
  }
  void Stick(SDL_JoystickID id, bool xAxis, float value) {
    // An axis seen for the first time starts armed. X and y are armed apart, so a diagonal push
    // can send one swipe for each.
    bool& armed = (xAxis ? stickArmedX : stickArmedY).try_emplace(id, true).first->second;
    // Values of 0.7, 0.5, 0.7, 0.2, 0.7 swipe at the first and the last: 0.5 is not low enough to
    // arm the axis again, 0.2 is.
    if (armed && std::abs(value) > kStickFire) {
      armed = false;
      if (xAxis)
        Input::Swipe(value < 0 ? SwipeDirection::left : SwipeDirection::right);
      else
        Input::Swipe(value < 0 ? SwipeDirection::up : SwipeDirection::down);  // SDL's y grows downwards
    } else if (std::abs(value) < kStickRearm) {
      armed = true;
    }
  }
  // Keys are matched by the symbol they produce, not by their place on the keyboard, so the
  // letters follow the user's layout.
  void Key(SDL_Keycode key, Uint16 modifiers) {
    switch (key) {
      case SDLK_TAB:
        if (modifiers & KMOD_SHIFT)
          Input::FocusPrevious();
        else
          Input::FocusNext();
        break;
      case SDLK_RETURN:
      case SDLK_KP_ENTER:
        Input::Submit();
        break;
      case SDLK_LEFT:
      case SDLK_a:
        Input::Swipe(SwipeDirection::left);
        break;
      case SDLK_RIGHT:
      case SDLK_d:
        Input::Swipe(SwipeDirection::right);
        break;
      case SDLK_UP:
      case SDLK_w:
        Input::Swipe(SwipeDirection::up);
        break;
      case SDLK_DOWN:
      case SDLK_s:
        Input::Swipe(SwipeDirection::down);
        break;
      case SDLK_SPACE:
        Input::DoubleTap();
        break;
      case SDLK_h:
        Input::HeadStart();
        break;
      case SDLK_ESCAPE:
      case SDLK_AC_BACK:
        Input::BackKey();
        break;
      default:
        break;
    }
  }
  // Acts on the press alone, so a held button gives one gesture, as a held key does.
  void Button(Uint8 button) {
    switch (button) {
      case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        Input::Swipe(SwipeDirection::left);
        break;
      case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        Input::Swipe(SwipeDirection::right);
        break;
      case SDL_CONTROLLER_BUTTON_DPAD_UP:
        Input::Swipe(SwipeDirection::up);
        break;
      case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        Input::Swipe(SwipeDirection::down);
        break;
      case SDL_CONTROLLER_BUTTON_A:
        Input::DoubleTap();
        break;
      case SDL_CONTROLLER_BUTTON_X:
        Input::HeadStart();
        break;
      case SDL_CONTROLLER_BUTTON_B:
      case SDL_CONTROLLER_BUTTON_BACK:
        Input::BackKey();
        break;
      default:
        break;
    }
  }
};

Window::Window() : impl_(std::make_unique<Impl>()) {}
Window::~Window() { Close(); }

bool Window::isOpen() const { return impl_->window != nullptr; }
bool Window::quitRequested() const { return impl_->quit; }
int Window::width() const { return impl_->width; }
int Window::height() const { return impl_->height; }
std::string Window::videoDriver() const {
  // SDL returns null while video is not running, and a std::string must not be built from null.
  const char* name = SDL_GetCurrentVideoDriver();
  return name ? name : "";
}
void* Window::GetProcAddress(const char* name) { return SDL_GL_GetProcAddress(name); }

std::string Window::glRenderer() const {
  using GetString = const unsigned char* (*)(unsigned int);
  // The function is looked up at run time, so no OpenGL header or link is needed here. It needs a
  // current context; without one the result is empty.
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* text = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
  return text ? reinterpret_cast<const char*>(text) : "";
}

bool Window::Open(int width, int height, const std::string& title, bool openGlEs) {
  // An open window stays as it is: the size, title and context kind of this call are not applied.
  if (isOpen()) return true;
  if (!CheckDisplay()) return false;
  Impl& d = *impl_;
  // Must come before the first context is made, as the rasteriser reads the variable when it
  // starts.
  ChooseSoftwareRasterThreads();
  auto refuse = [](const std::string& why) {
    Log("velora: cannot open a window (" + why + "): " + kHowToPlay);
    return false;
  };
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return refuse(std::string("video: ") + SDL_GetError());
    d.ownsVideo = true;
    // SDL falls back to drawing nowhere when the display does not answer: an invisible game
    const std::string driver = SDL_GetCurrentVideoDriver();
    // A driver the user named is accepted even if it shows nothing; falling back to such a driver
    // unasked counts as a failure.
    if (!std::getenv("SDL_VIDEODRIVER") && (driver == "offscreen" || driver == "dummy")) {
      Close();
      // One of the two variables is set here: CheckDisplay passed and SDL_VIDEODRIVER is unset. So
      // when DISPLAY is missing, the second lookup is not null.
      const char* display = std::getenv("DISPLAY");
      return refuse(std::string("no display answers at ") +
                    (display ? display : std::getenv("WAYLAND_DISPLAY")));
    }
  }
  // The attributes are global to SDL and are read when the window and context are made, so
  // leftovers from an earlier window are cleared and all are set before SDL_CreateWindow.
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      openGlEs ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  // The major version is 3 for both, giving OpenGL ES 3.0 or OpenGL 3.3 core.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, openGlEs ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  d.window = SDL_CreateWindow(
      title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
      SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
  if (d.window) d.context = SDL_GL_CreateContext(d.window);
  if (!d.window || !d.context) {
    // The message is built before Close, whose own SDL calls could replace the text of
    // SDL_GetError. Close then frees the window if only the context failed, and the video
    // subsystem if it was started here.
    refuse(std::string(d.window ? "OpenGL 3.3: " : "window: ") + SDL_GetError());
    Close();
    return false;
  }
  SDL_GL_MakeCurrent(d.window, d.context);
  // Swaps do not wait for the display's refresh, so Present does not pace the caller.
  SDL_GL_SetSwapInterval(0);
  // A click that gives the window the focus is a tap like any other (SDL drops it by default).
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // A failure here is not fatal: the window opens without controllers. Those already plugged in
  // are announced by SDL as added devices, and PumpEvents opens them from there.
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
    d.ownsControllers = true;
  // The drawable may differ from the size asked for, so width and height are read back rather than
  // copied from the arguments.
  d.UpdateSize();
  d.quit = false;
  return true;
}

void Window::MakeCurrent() {
  if (impl_->window) SDL_GL_MakeCurrent(impl_->window, impl_->context);
}

// Releases in the reverse order of Open: controllers before their subsystem, the context before
// its window, video last. The handles and flags are cleared on the way, so a second call, as from
// the destructor, finds nothing left to release. It also cleans up after an Open that failed
// halfway.
void Window::Close() {
  Impl& d = *impl_;
  for (auto& [id, controller] : d.controllers) SDL_GameControllerClose(controller);
  d.controllers.clear();
  if (d.context) SDL_GL_DeleteContext(d.context);
  if (d.window) SDL_DestroyWindow(d.window);
  d.context = nullptr;
  d.window = nullptr;
  d.shown = false;
  if (d.ownsControllers) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  if (d.ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  d.ownsControllers = d.ownsVideo = false;
}

// Drains the whole queue before returning, so a quit does not drop the events behind it. The
// result stays false after a quit until the window is opened anew.
bool Window::PumpEvents() {
  Impl& d = *impl_;
  if (!d.window) return false;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        d.quit = true;
        break;
      case SDL_WINDOWEVENT:
        // Later pointer events in the same queue are scaled with the new size, as the update
        // happens in event order.
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
          d.UpdateSize();
        // SDL sends SDL_QUIT only when the last window closes; with a second window open, this
        // event is the one that tells.
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) d.quit = true;
        break;
      case SDL_KEYDOWN:
        // Repeats from a held key are dropped, so holding an arrow gives one swipe.
        if (!e.key.repeat) d.Key(e.key.keysym.sym, e.key.keysym.mod);
        break;
      case SDL_MOUSEBUTTONDOWN:
        // SDL also reports touches as mouse events under SDL_TOUCH_MOUSEID. The finger events
        // below handle those, and taking both would count each touch twice.
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
          d.mouseDown = true;
          Input::PointerDown(kMouseFinger, d.ToScreen(e.button.x, e.button.y));
        }
        break;
      case SDL_MOUSEMOTION:
        // Moves count only while the left button is down, since Input sees the mouse as a finger
        // and a finger has no hover.
        if (e.motion.which != SDL_TOUCH_MOUSEID && d.mouseDown)
          Input::PointerMove(kMouseFinger, d.ToScreen(e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEBUTTONUP:
        // A release without a press seen here is ignored, so Input gets each mouse up after its
        // down.
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && d.mouseDown) {
          d.mouseDown = false;
          Input::PointerUp(kMouseFinger, d.ToScreen(e.button.x, e.button.y));
        }
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // The modulo brings SDL's 64-bit id into the range of an int, and adding 1 keeps clear of
        // the mouse: finger 0 becomes 1.
        const int id = 1 + static_cast<int>(e.tfinger.fingerId % 1000000);
        // Touch positions are fractions of the window from its top left. On a drawable 800 high, y
        // = 0.25 becomes 600 from the bottom.
        const Vector2 at(e.tfinger.x * d.width, (1 - e.tfinger.y) * d.height);
        if (e.type == SDL_FINGERDOWN)
          Input::PointerDown(id, at);
        else if (e.type == SDL_FINGERMOTION)
          Input::PointerMove(id, at);
        else
          Input::PointerUp(id, at);
        break;
      }
      case SDL_CONTROLLERDEVICEADDED:
        // Here the event carries a device index, while the removal event carries an instance id.
        // The map is filled under the instance id so that removal finds the controller.
        if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which))
          d.controllers[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))] = c;
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        if (auto it = d.controllers.find(e.cdevice.which); it != d.controllers.end()) {
          SDL_GameControllerClose(it->second);
          d.controllers.erase(it);
        }
        break;
      case SDL_CONTROLLERBUTTONDOWN:
        d.Button(e.cbutton.button);
        break;
      case SDL_CONTROLLERAXISMOTION:
        // The right stick and the triggers are ignored. Dividing by 32767 brings the value to
        // about -1 to 1, the scale of the stick thresholds.
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
          d.Stick(e.caxis.which, e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX, e.caxis.value / 32767.0f);
        break;
      default:
        break;
    }
  }
  return !d.quit;
}

void Window::Present() {
  Impl& d = *impl_;
  if (!d.window) return;
  // The swap comes before the window is first shown, so the finished frame is there when it
  // appears.
  SDL_GL_SwapWindow(d.window);
  // hidden until it has a picture: a window never shows an empty frame
  if (!d.shown) SDL_ShowWindow(d.window);
  d.shown = true;
}

// Needs this window's context to be current, and reads before Present, as the back buffer's
// content is undefined after a swap. Returns an empty vector when a function cannot be found or
// the size is zero.
std::vector<std::uint8_t> Window::ReadPixels() const {
  using ReadPixelsFn = void (*)(int, int, int, int, unsigned int, unsigned int, void*);
  using PixelStoreFn = void (*)(unsigned int, int);
  auto readPixels = reinterpret_cast<ReadPixelsFn>(SDL_GL_GetProcAddress("glReadPixels"));
  auto pixelStore = reinterpret_cast<PixelStoreFn>(SDL_GL_GetProcAddress("glPixelStorei"));
  const int w = impl_->width, h = impl_->height;
  if (!readPixels || !pixelStore || w <= 0 || h <= 0) return {};
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(w) * h * 4), out(rows.size());
  // Rows are written without padding, which the stride below counts on.
  pixelStore(0x0D05 /* GL_PACK_ALIGNMENT */, 1);
  readPixels(0, 0, w, h, 0x1908 /* GL_RGBA */, 0x1401 /* GL_UNSIGNED_BYTE */, rows.data());
  const std::size_t stride = static_cast<std::size_t>(w) * 4;
  // OpenGL gives the bottom row first. Copying row h - 1 - y to row y turns the picture over: with
  // h = 800, the last row read becomes row 0.
  for (int y = 0; y < h; ++y)
    std::copy_n(rows.data() + (h - 1 - y) * stride, stride, out.data() + y * stride);
  // Alpha left by blending would make parts of the saved picture see-through, so every fourth byte
  // is set to opaque.
  for (std::size_t i = 3; i < out.size(); i += 4) out[i] = 255;
  return out;
}

bool Window::SavePng(const std::string& path) const {
  return desktop::SavePng(path, impl_->width, impl_->height, ReadPixels());
}

bool SavePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
  // An empty buffer, as ReadPixels returns on failure, ends here, as does one too short for the
  // size. The product is taken in size_t so that large sides do not overflow int.
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) return false;
  // The surface borrows the pixels without copying them, so rgba must outlive it; freeing the
  // surface leaves them alone. The const_cast is there because SDL takes a plain pointer, though
  // saving only reads.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), width,
                                                            height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return false;
  const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  if (!ok) Log("velora: cannot write " + path + ": " + IMG_GetError());
  SDL_FreeSurface(surface);
  return ok;
}

bool LoadPng(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgba) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return false;
  // Whatever layout the file has, the copy is in RGBA byte order, as rgba promises. The outputs
  // stay untouched on failure, since they are set only after this succeeds.
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!surface) return false;
  width = surface->w;
  height = surface->h;
  rgba.resize(static_cast<std::size_t>(width) * height * 4);
  SDL_LockSurface(surface);
  // Copied row by row because a surface's pitch may be wider than width * 4.
  for (int y = 0; y < height; ++y)
    std::copy_n(
        static_cast<const std::uint8_t*>(surface->pixels) + static_cast<std::size_t>(y) * surface->pitch,
        static_cast<std::size_t>(width) * 4, rgba.data() + static_cast<std::size_t>(y) * width * 4);
  SDL_UnlockSurface(surface);
  SDL_FreeSurface(surface);
  return true;
}

// The outputs are written only when the whole text is good, so a caller's defaults survive a
// refusal.
bool ParseSize(std::string_view text, int& width, int& height) {
  const std::size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return false;
  int w = 0, h = 0;
  const auto a = std::from_chars(text.data(), text.data() + x, w);
  const auto b = std::from_chars(text.data() + x + 1, text.data() + text.size(), h);
  // Each number must use up its side of the x: "480x800px" stops before "px" and fails, as do
  // "480x" with no digits and a number too large for int.
  if (a.ec != std::errc() || a.ptr != text.data() + x || b.ec != std::errc() ||
      b.ptr != text.data() + text.size())
    return false;
  if (w < 64 || h < 64 || w > 8192 || h > 8192) return false;
  width = w;
  height = h;
  return true;
}

}  // namespace platform::desktop
