#include "scenes/LanguageArt.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

namespace {

// The family that writes each language's script: Latin, Cyrillic and Vietnamese
// share one; Arabic, Japanese, Korean and Chinese have their own.
const char* const families[] = {
    "Noto Sans",        "Noto Sans",        "Noto Sans",        "Noto Sans",        "Noto Sans", "Noto Sans",
    "Noto Sans Arabic", "Noto Sans CJK JP", "Noto Sans CJK KR", "Noto Sans CJK SC", "Noto Sans"};

std::vector<std::shared_ptr<platform::Font>> Fonts(bool bold) {
  std::vector<std::shared_ptr<platform::Font>> fonts;
  for (const char* family : families) fonts.push_back(platform::Font::Create(family, bold));
  return fonts;
}

constexpr int width = 96, height = 64;

struct Rgb {
  std::uint8_t r, g, b;
};
constexpr Rgb white{255, 255, 255}, red{214, 40, 48}, blue{20, 60, 150}, navy{1, 33, 105},
    yellow{255, 206, 0}, black{20, 20, 20}, green{0, 122, 61}, gold{255, 200, 40};

// The colour of the flag at (x, y), both from 0 to 1, y downwards.
using Paint = std::function<Rgb(float x, float y)>;

float StarDistance(float x, float y, float cx, float cy, float r) {
  // a five-pointed star as the least of its points' wedges
  const float pi = 3.14159265f;
  const float angle = std::atan2(x - cx, cy - y), d = std::hypot(x - cx, y - cy);
  const float sector = 2 * pi / 5;
  const float a = std::fmod(std::abs(angle) + sector / 2, sector) - sector / 2;
  const float inner = r * 0.38f;
  const float edge = inner + (r - inner) * (1 - std::abs(a) / (sector / 2));
  return d - edge;
}

std::shared_ptr<platform::Sprite> Draw(const Paint& paint) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width * height * 4));
  // four samples a pixel smooth the edges
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      int sum[3] = {0, 0, 0};
      for (int s = 0; s < 4; ++s) {
        const int column = s % 2, row = s / 2;
        const Rgb c = paint((x + 0.25f + 0.5f * column) / width, (y + 0.25f + 0.5f * row) / height);
        sum[0] += c.r;
        sum[1] += c.g;
        sum[2] += c.b;
      }
      std::uint8_t* p = &rgba[static_cast<std::size_t>(y * width + x) * 4];
      for (int k = 0; k < 3; ++k) p[k] = static_cast<std::uint8_t>(sum[k] / 4);
      p[3] = 255;
    }
  return std::make_shared<platform::Sprite>(width, height, std::move(rgba));
}

Rgb Stripes(float t, Rgb a, Rgb b, Rgb c) { return t < 1 / 3.0f ? a : t < 2 / 3.0f ? b : c; }

bool Disc(float x, float y, float cx, float cy, float r) {
  return std::hypot((x - cx) * 1.5f, y - cy) < r;  // x spans 1.5 times y's length
}

}  // namespace

namespace LanguageArt {

std::vector<std::shared_ptr<platform::Font>> FontsA() { return Fonts(true); }
std::vector<std::shared_ptr<platform::Font>> FontsB() { return Fonts(false); }

std::vector<std::shared_ptr<platform::Sprite>> Flags() {
  const Paint paints[] = {
      // English: a blue field under a red cross on a white one
      [](float x, float y) {
        const float dx = std::abs(x - 0.5f) * 1.5f, dy = std::abs(y - 0.5f);
        const float diagonal = std::abs(dx - dy);
        if (std::min(dx, dy) < 0.07f) return red;
        if (std::min(dx, dy) < 0.13f || diagonal < 0.06f) return white;
        return navy;
      },
      [](float, float y) { return Stripes(y, white, blue, red); },           // Russian
      [](float x, float) { return Stripes(x, blue, white, red); },           // French
      [](float, float y) { return Stripes(y, black, red, gold); },           // German
      [](float, float y) { return y < 0.25f || y > 0.75f ? red : yellow; },  // Spanish
      [](float x, float y) {                                                 // Portuguese
        if (Disc(x, y, 0.4f, 0.5f, 0.2f)) return Disc(x, y, 0.4f, 0.5f, 0.13f) ? red : yellow;
        return x < 0.4f ? green : red;
      },
      [](float x, float y) {  // Arabic: a green field with a white sword-like bar
        return std::abs(y - 0.68f) < 0.04f && x > 0.2f && x < 0.8f ? white : green;
      },
      [](float x, float y) { return Disc(x, y, 0.5f, 0.5f, 0.3f) ? red : white; },  // Japanese
      [](float x, float y) {                                                        // Korean
        if (!Disc(x, y, 0.5f, 0.5f, 0.27f)) return white;
        const float wave = 0.5f + 0.08f * std::sin((x - 0.5f) * 1.5f * 11.0f);
        return y < wave ? red : blue;
      },
      [](float x, float y) {  // Chinese
        return StarDistance(x * 1.5f, y, 0.3f, 0.3f, 0.17f) < 0 ? yellow : red;
      },
      [](float x, float y) {  // Vietnamese
        return StarDistance(x * 1.5f, y, 0.75f, 0.52f, 0.3f) < 0 ? yellow : red;
      },
  };
  std::vector<std::shared_ptr<platform::Sprite>> flags;
  for (const Paint& paint : paints) flags.push_back(Draw(paint));
  return flags;
}

}  // namespace LanguageArt
