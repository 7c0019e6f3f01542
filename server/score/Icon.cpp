/*
 * Paints the icon pixel by pixel into an RGBA buffer and has stb encode it as PNG into a string.
 * Later shapes overwrite earlier ones in c: sky, ground or road, lane marks, then the coin. The
 * rounded corners touch only the alpha.
 */
#include "Icon.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace score {
namespace {

using Colour = std::array<float, 3>;

Colour Mix(const Colour& a, const Colour& b, float t) {
  return {a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t};
}

void Append(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

}  // namespace

std::string IconPng() {
  constexpr int size = 256;
  const Colour skyTop{0.18f, 0.42f, 0.92f}, skyLow{0.45f, 0.85f, 0.95f};
  const Colour ground{0.30f, 0.75f, 0.35f}, road{0.32f, 0.30f, 0.36f}, line{1.0f, 1.0f, 1.0f};
  const Colour coin{1.0f, 0.82f, 0.12f}, coinRim{0.85f, 0.55f, 0.05f};
  constexpr float horizon = 110;
  std::vector<std::uint8_t> pixels(size * size * 4);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float fx = x + 0.5f, fy = y + 0.5f;
      Colour c = Mix(skyTop, skyLow, std::min(fy / horizon, 1.0f));
      if (fy > horizon) {
        // the road widens from a point on the horizon to the full width at the bottom
        const float depth = (fy - horizon) / (size - horizon);
        // In the bottom row fy is 255.5, so depth is about 0.997 and half about 127.6: even x = 0,
        // at offset -127.5, is road.
        const float half = 6 + depth * 122, offset = fx - size / 2.0f;
        c = std::abs(offset) < half ? road : ground;
        for (const float lane : {-1.0f / 3, 1.0f / 3})
          if (std::abs(offset - lane * half) < 1 + depth * 4 && std::fmod(depth * 40, 2.0f) < 1.2f) c = line;
      }
      // The coin reaches down to y = 112, past the horizon at 110, so it has to be painted after
      // the road.
      const float dx = fx - 128, dy = fy - 70, r = std::sqrt(dx * dx + dy * dy);
      if (r < 42) c = r > 34 ? coinRim : (std::abs(dx) < 6 && std::abs(dy) < 20 ? coinRim : coin);
      // rounded corners, transparent outside
      const float cx = std::clamp(fx, 32.0f, 224.0f), cy = std::clamp(fy, 32.0f, 224.0f);
      // At the corner pixel (0.5, 0.5) both axes are 31.5 from the clamped point, and 1984.5
      // exceeds 1024: transparent. Halfway along an edge only one axis differs, and 992.25 stays
      // inside.
      const bool inside = (fx - cx) * (fx - cx) + (fy - cy) * (fy - cy) <= 32 * 32;
      std::uint8_t* p = &pixels[(y * size + x) * 4];
      for (int k = 0; k < 3; ++k)
        p[k] = static_cast<std::uint8_t>(std::lround(std::clamp(c[k], 0.0f, 1.0f) * 255));
      p[3] = inside ? 255 : 0;
    }
  std::string png;
  stbi_write_png_to_func(Append, &png, size, size, 4, pixels.data(), size * 4);
  return png;
}

}  // namespace score
