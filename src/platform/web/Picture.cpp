/*
 * Turns PNG or JPEG bytes into an RGBA sprite with stb_image, checking the size in the header
 * before the pixels are decoded.
 */
#include "platform/web/Picture.hpp"

#include <climits>

// The decoder stays private to this file (static functions) and reads only PNG and JPEG.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
// A limit per side, besides the one on area: 16384 x 1024 is exactly kMaxPicturePixels and passes,
// one more row is refused.
#define STBI_MAX_DIMENSIONS 16384
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace platform {

std::shared_ptr<Sprite> DecodePicture(std::string_view bytes, int maxSide) {
  // stb_image takes the length as an int, so a longer input could not be passed on whole.
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) return nullptr;
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int length = static_cast<int>(bytes.size());
  int w = 0, h = 0, channels = 0;
  if (!stbi_info_from_memory(data, length, &w, &h, &channels)) return nullptr;
  if (w <= 0 || h <= 0 || static_cast<long long>(w) * h > kMaxPicturePixels) return nullptr;
  if (maxSide > 0 && (w > maxSide || h > maxSide)) return nullptr;
  // The 4 asks for RGBA whatever the source holds; channels still reports the source's own count.
  stbi_uc* pixels = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
  if (!pixels) return nullptr;
  // Copied because stb_image owns its buffer, which must go back through stbi_image_free.
  std::vector<std::uint8_t> rgba(pixels, pixels + static_cast<std::size_t>(w) * h * 4);
  stbi_image_free(pixels);
  return std::make_shared<Sprite>(w, h, std::move(rgba));
}

}  // namespace platform
