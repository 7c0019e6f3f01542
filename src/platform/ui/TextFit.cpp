/*
 * Chooses the pixel size and line breaking for a text in its box. FitText makes weaker demands in
 * turn, searching whole pixel sizes with answers from TextMeasure: one line, then wrapped lines
 * within the box, then width alone below the floor. TextFitter::Fit stores each result under a
 * string key and stamps it with the frame, which Evict compares to drop stale entries.
 */
#include "platform/ui/TextFit.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/Font.hpp"
#include "platform/ui/Text.hpp"

namespace platform {

namespace {

// The largest size in [low, high] for which `fits` holds, taking widths to
// grow with the size; low - 1 when none does.
template <class Fits>
int Largest(int low, int high, Fits fits) {
  int best = low - 1;
  while (low <= high) {
    // Rounds up: for sizes 14 to 23 the first try is 19. If it fits, the search goes on in 20 to
    // 23, otherwise in 14 to 18.
    const int mid = low + (high - low + 1) / 2;
    if (fits(mid)) {
      best = mid;
      low = mid + 1;
    } else {
      high = mid - 1;
    }
  }
  return best;
}

}  // namespace

TextFit FitText(const Text& text, Vector2 box, float scale, TextMeasure& measure) {
  const int full = std::max(1, static_cast<int>(std::lround(text.fontSize * scale)));
  // With fontSize 24, scale 1.5 and fitFloor 0.6, full is 36 and the floor is 21.6 rounded to 22.
  const int floor = std::clamp(
      static_cast<int>(std::lround(text.fontSize * std::clamp(text.fitFloor, 0.0f, 1.0f) * scale)), 1, full);
  const int width = std::max(1, static_cast<int>(std::floor(box.x)));
  const int height = std::max(1, static_cast<int>(std::floor(box.y)));
  const int wrapWidth = text.wrap ? width : 0;
  const auto oneLine = [&](int size) { return measure.Measure(text, size, 0).width <= width; };
  const auto wrapped = [&](int size) {
    const TextExtent extent = measure.Measure(text, size, width);
    return extent.width <= width && extent.height <= height;
  };

  if (oneLine(full)) return {full, wrapWidth};
  if (const int size = Largest(floor, full - 1, oneLine); size >= floor) return {size, wrapWidth};
  // Starts again from full, since wrapping may let a size fit that was too wide on one line.
  if (text.wrap)
    if (const int size = Largest(floor, full, wrapped); size >= floor) return {size, wrapWidth};
  // Past the floor only the width counts.
  const auto narrow = [&](int size) {
    return oneLine(size) || (text.wrap && measure.Measure(text, size, width).width <= width);
  };
  // Largest gives 0 when even size 1 is too wide; max keeps the size drawable.
  return {std::max(1, Largest(1, floor - 1, narrow)), wrapWidth, true};
}

TextFit TextFitter::Fit(const Text& text, Vector2 box, float scale, std::int64_t frame) {
  // everything FitText and the measure read
  char header[160];
  std::snprintf(header, sizeof header, "%s|%d|%d|%.3f|%d|%d|%.3f|%d|%.1f|%.1f|%.4f|",
                text.font ? text.font->family.c_str() : "", text.font && text.font->bold, text.fontSize,
                text.fitFloor, text.wrap, text.richText, text.lineSpacing,
                text.outlineColor.a > 0 ? text.outlineWidth : 0, box.x, box.y, scale);
  // The text goes last in the key, after the fields of its look and box.
  auto [it, added] = fits_.try_emplace(header + text.text);
  if (added) it->second.fit = FitText(text, box, scale, measure_);
  it->second.lastUsed = frame;
  return it->second.fit;
}

void TextFitter::Evict(std::int64_t frame) {
  constexpr std::int64_t kKeepFrames = 300;
  std::erase_if(fits_, [&](const auto& entry) { return frame - entry.second.lastUsed > kKeepFrames; });
}

}  // namespace platform
