/*
 * Links each ViewCopy to the renderer through one process-wide list: Request raises a flag that
 * TakeRequest clears, and Deliver stores pixels that Take hands out once. Nothing here locks, so
 * callers must not overlap across threads.
 */
#include "platform/ViewCopy.hpp"

#include <algorithm>
#include <utility>

namespace platform {

namespace {
std::vector<ViewCopy*>& Copies() {
  static std::vector<ViewCopy*> copies;
  return copies;
}
std::uint64_t lastId = 0;
int servers = 0;
}  // namespace

ViewCopy::ViewCopy(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), id_(++lastId) {
  Copies().push_back(this);
}

ViewCopy::~ViewCopy() { std::erase(Copies(), this); }

std::vector<std::uint8_t> ViewCopy::Take() {
  std::vector<std::uint8_t> out;
  out.swap(delivered_);
  return out;
}

bool ViewCopy::served() { return servers > 0; }

const std::vector<ViewCopy*>& ViewCopy::All() { return Copies(); }

bool ViewCopy::TakeRequest() { return std::exchange(requested_, false); }

void ViewCopy::Deliver(std::vector<std::uint8_t> pixels) {
  // A 60 by 80 copy accepts exactly 19200 bytes; another size is dropped and leaves earlier pixels
  // in place.
  if (pixels.size() == static_cast<std::size_t>(width_) * height_ * 4) delivered_ = std::move(pixels);
}

void ViewCopy::Serve(bool serving) { servers += serving ? 1 : -1; }

}  // namespace platform
