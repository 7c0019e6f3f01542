/*
 * Starts a private Xvfb process and talks to it as an Xlib client that finds windows and sends
 * them input. The other methods use the connection unchecked, so callers test ok() first.
 */
#include "window/XServer.hpp"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <chrono>

XServer::XServer(int width, int height)
    : server_(platform::ChildProcess::Start(
          VELORA_XVFB, {"-displayfd", "1", "-screen", "0",
                        std::to_string(width) + "x" + std::to_string(height) + "x24", "-nolisten", "tcp"})) {
  if (!server_) return;
  // With -displayfd 1 the server picks a free number and prints it on standard output; without
  // that line the name stays empty and ok() is false.
  if (const std::optional<std::string> number = server_->ReadLine(std::chrono::seconds(30));
      number && !number->empty())
    name_ = ":" + *number;
  if (!name_.empty()) display_ = XOpenDisplay(name_.c_str());
}

XServer::~XServer() {
  // Closed before the server stops, since Xlib by default ends the whole process when its
  // connection breaks.
  if (display_) XCloseDisplay(display_);
  if (server_) server_->Stop();
}

std::uint64_t XServer::Find(const std::string& title) const {
  Window root = 0, parent = 0, *children = nullptr, found = 0;
  unsigned count = 0;
  if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) return 0;
  // Looks only at the root's direct children and stops at the first exact title.
  for (unsigned i = 0; i < count && !found; ++i) {
    char* name = nullptr;
    if (XFetchName(display_, children[i], &name) && name) {
      if (title == name) found = children[i];
      XFree(name);
    }
  }
  if (children) XFree(children);
  return found;
}

void XServer::Focus(std::uint64_t window) {
  XSetInputFocus(display_, window ? window : DefaultRootWindow(display_), RevertToPointerRoot, CurrentTime);
}
void XServer::MovePointer(int x, int y) { XTestFakeMotionEvent(display_, -1, x, y, CurrentTime); }
void XServer::Button(bool down) { XTestFakeButtonEvent(display_, 1, down ? True : False, CurrentTime); }
void XServer::Close(std::uint64_t window) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = window;
  e.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the message goes to the client that created the window, which decides
  // itself how to close.
  XSendEvent(display_, window, False, NoEventMask, &e);
}
void XServer::Sync() { XSync(display_, False); }
