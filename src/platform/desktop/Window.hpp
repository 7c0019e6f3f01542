#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::desktop {

// Whether there is a display to open a window on: DISPLAY or WAYLAND_DISPLAY,
// or a video driver named in SDL_VIDEODRIVER ("offscreen" draws without one).
// Without one, false with one log line that says so and how to play instead.
bool CheckDisplay();

// The game's window with an OpenGL 3.3 core context, on the display, or with
// SDL_VIDEODRIVER=offscreen drawn offscreen (EGL on Mesa), so frames can still
// be drawn and saved. Its events fill platform::Input.
class Window {
 public:
  Window();
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Opens a resizable window of width x height pixels; false on failure, with
  // one log line that says why and how to play instead. With openGlEs the context is OpenGL ES 3.0, as on
  // phones. The window stays hidden until its first Present.
  bool Open(int width, int height, const std::string& title, bool openGlEs = false);
  // Makes this window's context the current one (after another window's).
  void MakeCurrent();
  void Close();
  bool isOpen() const;

  // Reads the pending events into Input. Returns false once the user asked to
  // quit (window closed).
  bool PumpEvents();
  bool quitRequested() const;
  void Present();

  int width() const;  // drawable pixels
  int height() const;
  std::string videoDriver() const;
  std::string glRenderer() const;
  // For the GL loader.
  static void* GetProcAddress(const char* name);

  // RGBA, top row first, of the back buffer (read before Present).
  std::vector<std::uint8_t> ReadPixels() const;
  bool SavePng(const std::string& path) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Writes RGBA pixels (top row first) as a PNG file.
bool SavePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);
// Reads a PNG file into RGBA pixels (top row first); false when unreadable.
bool LoadPng(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgba);
// "480x800" → 480, 800. False for anything else, or a side outside 64..8192.
bool ParseSize(std::string_view text, int& width, int& height);

}  // namespace platform::desktop
