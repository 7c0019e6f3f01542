#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/ChildProcess.hpp"

struct _XDisplay;  // NOLINT(bugprone-reserved-identifier): Xlib's own name

// An Xvfb server on a free display number and a client of it that sends real
// input through XTest, as a player's mouse and a window manager do.
class XServer {
 public:
  XServer(int width, int height);
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  bool ok() const { return display_ != nullptr; }
  const std::string& name() const { return name_; }  // ":N", for DISPLAY

  // The top-level window titled `title`; 0 while there is none.
  std::uint64_t Find(const std::string& title) const;
  // The keyboard focus to a window, or to the root window with 0.
  void Focus(std::uint64_t window);
  void MovePointer(int x, int y);
  void Button(bool down);
  // What a window manager's close button sends: WM_DELETE_WINDOW.
  void Close(std::uint64_t window);
  // Waits until the server has handled every request sent, so their events are on their way.
  void Sync();

 private:
  std::optional<platform::ChildProcess> server_;
  std::string name_;
  _XDisplay* display_ = nullptr;
};
