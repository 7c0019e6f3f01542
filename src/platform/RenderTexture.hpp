#pragma once
#include <cstdint>
#include <vector>

namespace platform {

// A picture a camera draws into instead of the screen. After each drawn frame
// the renderer copies it into `pixels` (RGBA, 8 bits a channel, top row first).
class RenderTexture {
 public:
  RenderTexture(int w, int h) : width(w), height(h) {}
  int width;
  int height;
  std::vector<std::uint8_t> pixels;
  std::int64_t frameDrawn = -1;  // Time::frameCount of the last copy
};

}  // namespace platform
