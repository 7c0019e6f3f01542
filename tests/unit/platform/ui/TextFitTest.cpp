/*
 * Checks how FitText picks a pixel size and wrap width for a text in a box, using a measurer with
 * simple arithmetic in place of a real font. Each table row gives a text, a box and a screen scale
 * with the size, wrap width and floor flag expected back. The result is then measured again to see
 * that its width stays inside the box.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ui/Text.hpp"
#include "platform/ui/TextFit.hpp"

using namespace platform;

namespace {

// Every character is half the size wide and a line is the size high; lines
// break at '\n' and, to a width, greedily at spaces.
struct HalfEm : TextMeasure {
  int calls = 0;
  TextExtent Measure(const Text& text, int size, int wrapWidth) override {
    ++calls;
    std::vector<std::string> lines;
    std::istringstream paragraphs(text.text);
    for (std::string paragraph; std::getline(paragraphs, paragraph);) {
      std::istringstream words(paragraph);
      std::string line;
      for (std::string word; words >> word;) {
        const std::string longer = line.empty() ? word : line + " " + word;
        // A line breaks only if it already holds a word, so a word wider than the limit keeps its
        // own line and no empty line comes before it. At size 20 and limit 90, "ABCDEFGH IJKLMNOP"
        // would be 17 * 20 / 2 = 170 wide and becomes two lines of 80.
        if (wrapWidth > 0 && !line.empty() && static_cast<int>(longer.size()) * size / 2 > wrapWidth) {
          lines.push_back(line);
          line = word;
        } else {
          line = longer;
        }
      }
      // The last line has no word after it to push it out. An empty paragraph adds an empty line
      // here, which still counts towards the height.
      lines.push_back(line);
    }
    int width = 0;
    for (const std::string& line : lines) width = std::max(width, static_cast<int>(line.size()) * size / 2);
    return {width, static_cast<int>(lines.size()) * size};
  }
};

}  // namespace

TEST(TextFit, ShrinksToTheFloorThenWrapsThenPastTheFloorOnlyToStayInside) {
  struct Case {
    const char* what;
    const char* text;
    bool wrap;
    Vector2 box;
    float scale;
    int size, wrapWidth;
    bool belowFloor;
  };
  // font size 20, floor 0.6: 12 pixels at scale 1
  const Case cases[] = {
      {"fits as it is", "SHOP", true, {100, 30}, 1, 20, 100, false},
      {"one word shrinks", "ABCDEFGHIJ", false, {80, 30}, 1, 16, 0, false},  // 10 × 16 / 2 = 80
      {"at the screen's scale", "ABCDEFGHIJ", false, {180, 68}, 2.25f, 36, 0, false},
      {"shrinking beats wrapping", "ABCDE FGHIJ", true, {80, 60}, 1, 14, 80, false},
      {"two lines at full size", "ABCDEFGH IJKLMNOP", true, {90, 44}, 1, 20, 90, false},
      {"wraps at the largest size whose lines fit", "ABCDEFGH IJKLMNOP", true, {90, 30}, 1, 15, 90, false},
      {"no room for two lines: past the floor", "ABCDEFGH IJKLMNOP", true, {90, 20}, 1, 11, 90, true},
      {"no wrap: past the floor", "ABCDEFGH IJKLMNOP", false, {90, 44}, 1, 10, 0, true},
  };
  for (const Case& c : cases) {
    Text text;
    text.text = c.text;
    text.fontSize = 20;
    text.wrap = c.wrap;
    HalfEm measure;
    // Shrinking on one line comes first: "ABCDE FGHIJ" is 11 * 14 / 2 = 77 wide at 14 and 82 at
    // 15, so a box of 80 gives 14, above the floor of 12. Two words of eight letters would need
    // size 10 to share a line in 90, so they wrap, and a height of 30 allows two lines of 15.
    const TextFit fit = FitText(text, c.box, c.scale, measure);
    EXPECT_EQ(fit.pixelSize, c.size) << c.what;
    EXPECT_EQ(fit.wrapWidth, c.wrapWidth) << c.what;
    EXPECT_EQ(fit.belowFloor, c.belowFloor) << c.what;
    EXPECT_LE(measure.Measure(text, fit.pixelSize, fit.wrapWidth).width, c.box.x) << c.what;
  }
}
