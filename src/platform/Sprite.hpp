#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

// A picture for the UI: RGBA pixels, 8 bits a channel, top row first. Code that
// edits `pixels` calls MarkChanged() so the renderer uploads them again.
class Sprite {
 public:
  Sprite() = default;
  Sprite(int w, int h, std::vector<std::uint8_t> rgba) : width(w), height(h), pixels(std::move(rgba)) {}

  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;

  std::uint64_t version() const { return version_; }
  void MarkChanged() { ++version_; }

 private:
  std::uint64_t version_ = 0;
};

// At most `width` x `height` pixels of a picture, taken from its lower-left corner.
std::shared_ptr<Sprite> CropLowerLeft(const Sprite& picture, int width, int height);

}  // namespace platform
