#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/Math.hpp"

namespace platform {

class Text;

// The pixels a text's lines cover as it is drawn.
struct TextExtent {
  int width = 0, height = 0;
};

// Lays a text out as it is drawn: its extent at `pixelSize` with its lines
// broken to `wrapWidth` pixels (0: only at '\n').
class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  virtual TextExtent Measure(const Text& text, int pixelSize, int wrapWidth) = 0;
};

// How a text is drawn in its box.
struct TextFit {
  int pixelSize = 0;
  int wrapWidth = 0;        // pixels; 0: lines break only at '\n'
  bool belowFloor = false;  // it overflowed even at its floor and was shrunk past it
};

// The one rule every text of the interface is fitted to its box by. The box
// is `box` pixels, at `scale` pixels a reference pixel. The text keeps its own
// size when it fits; otherwise it shrinks on one line down to its floor
// (Text::fitFloor of its size); then, when it may wrap and the box holds its
// lines, it wraps at the largest size down to the floor whose lines fit. A
// text that overflows even so is shrunk past the floor: it is never wider than
// its box.
TextFit FitText(const Text& text, Vector2 box, float scale, TextMeasure& measure);

// FitText with its answers kept while they are asked for, so a text is
// measured again only when it, its look or its box changes.
class TextFitter {
 public:
  explicit TextFitter(TextMeasure& measure) : measure_(measure) {}
  TextFit Fit(const Text& text, Vector2 box, float scale, std::int64_t frame);
  // Forgets the answers not asked for in the last 300 frames.
  void Evict(std::int64_t frame);

 private:
  struct Entry {
    TextFit fit;
    std::int64_t lastUsed = 0;
  };
  TextMeasure& measure_;
  std::unordered_map<std::string, Entry> fits_;
};

}  // namespace platform
