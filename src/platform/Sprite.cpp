/*
 * Copies the lower-left corner of a picture row by row into a new sprite with its own pixels.
 */
#include "platform/Sprite.hpp"

#include <algorithm>

namespace platform {

std::shared_ptr<Sprite> CropLowerLeft(const Sprite& picture, int width, int height) {
  const int w = std::min(width, picture.width), h = std::min(height, picture.height);
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  for (int row = 0; row < h; ++row) {
    // A picture 10 high cropped to 4 starts at source row 6, the top of the kept strip.
    const int source = picture.height - h + row;  // rows are stored top first
    std::copy_n(picture.pixels.begin() + static_cast<std::ptrdiff_t>(source) * picture.width * 4, w * 4,
                pixels.begin() + static_cast<std::ptrdiff_t>(row) * w * 4);
  }
  return std::make_shared<Sprite>(w, h, std::move(pixels));
}

}  // namespace platform
