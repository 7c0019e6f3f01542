#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Math.hpp"
#include "platform/render/Gl.hpp"
#include "platform/ui/TextFit.hpp"

typedef struct _TTF_Font TTF_Font;  // NOLINT(bugprone-reserved-identifier): SDL_ttf's own name

namespace platform {
class Font;
class Text;
}  // namespace platform

namespace platform::render {

// One span of text in one colour, after the rich-text tags are read.
struct TextSpan {
  std::u32string text;
  Color color;
  bool tagged = false;  // coloured by a tag rather than the Text's colour
};

// Splits `<color=…>…</color>` tags off; unknown or broken tags stay as text.
std::vector<TextSpan> ParseRichText(const std::string& utf8, const Color& base, bool richText);

// Turns Text components into textures: fonts found through fontconfig, opened
// with SDL_ttf (HarfBuzz shaping), runs a face lacks drawn with fallback faces,
// Arabic runs right to left, lines broken to a width. Results are cached by
// everything that changes the picture and dropped when unused for a while, or
// sooner, least recently drawn first, while their pictures hold more than
// kMaxBytes: a counter showing a new value every frame leaves a few of its old
// values behind, not every one.
class TextRaster : public TextMeasure {
 public:
  struct Block {
    GLuint texture = 0;
    int width = 0, height = 0;  // pixels
    // The pixels that hold any ink, top row first, a pixel wider each side
    // for filtering; empty when the text shows nothing.
    int inkX = 0, inkY = 0, inkWidth = 0, inkHeight = 0;
    std::int64_t lastUsed = 0;
    std::size_t bytes() const { return texture ? static_cast<std::size_t>(width) * height * 4 : 0; }
  };

  TextRaster();
  ~TextRaster() override;
  TextRaster(const TextRaster&) = delete;
  TextRaster& operator=(const TextRaster&) = delete;

  bool Init(std::string* error);
  // Null when the text draws nothing. `wrapWidth` in pixels, 0 for no wrapping.
  const Block* Get(const Text& text, int pixelSize, int wrapWidth, std::int64_t frame);
  // The extent Get's block would have, without drawing it.
  TextExtent Measure(const Text& text, int pixelSize, int wrapWidth) override;
  // Drops the blocks unused for kKeepFrames, then, while the blocks hold more
  // than kMaxBytes, those least recently drawn before `frame`.
  void Evict(std::int64_t frame);
  // The bytes of the pictures held.
  std::size_t bytes() const { return bytes_; }
  static constexpr std::int64_t kKeepFrames = 300;
  static constexpr std::size_t kMaxBytes = 8u << 20;
  // The characters of `utf8` (tags read as a Text reads them) that neither the
  // font nor its fallbacks can draw; empty when every one is drawn.
  std::u32string MissingGlyphs(const std::string& utf8, const Font* font);

 private:
  struct Face {
    std::string path;
    int index = 0;
  };
  const Face* Resolve(const std::string& family, bool bold);
  TTF_Font* Open(const Face& face, int pixelSize);
  // The asked face, then fallbacks for other scripts; a fallback is opened
  // only when a text needs one of its glyphs.
  class Chain {
   public:
    Chain(TextRaster& raster, const std::string& family, bool bold, int pixelSize);
    int size() const { return static_cast<int>(faces_.size()); }
    TTF_Font* At(int index);
    bool Provides(int index, char32_t cp);

   private:
    TextRaster& raster_;
    int pixelSize_;
    std::vector<const Face*> faces_;
    std::vector<TTF_Font*> fonts_;
  };

  struct Glyph;
  struct Run;
  struct Layout;
  static constexpr int kMaxPixelSize = 512;
  static int RunWidth(Chain& chain, const Run& run, int outline);
  // Breaks the text into lines of runs, each run one face, colour and
  // direction; false when it draws nothing.
  bool LayOut(const Text& text, int pixelSize, int wrapWidth, Chain& chain, Layout& layout);

  bool ready_ = false;
  bool fontconfigUsed_ = false;
  std::map<std::string, Face> faces_;  // "family|bold" → file
  std::map<std::string, TTF_Font*> fonts_;
  std::unordered_map<std::string, Block> blocks_;
  std::size_t bytes_ = 0;  // of blocks_' pictures
};

}  // namespace platform::render
