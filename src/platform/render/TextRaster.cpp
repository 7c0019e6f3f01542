/*
 * Turns a styled string into an OpenGL texture and keeps the result for reuse. Text passes through
 * tag parsing, a choice of face for each character, bidirectional ordering and line breaking; then
 * each run is drawn to an SDL surface, runs are joined into lines, and lines into one picture that
 * is uploaded. Measure and Get share the LayOut step, while Get adds drawing and the block cache.
 * Faces, opened fonts and blocks live in maps owned by TextRaster, and failures are stored there
 * too, so they aren't retried. Init must succeed before text is laid out, and drawing and eviction
 * need a current GL context.
 */
#include "platform/render/TextRaster.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <fribidi.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/Font.hpp"
#include "platform/Log.hpp"
#include "platform/ui/Text.hpp"

namespace platform::render {

namespace {

// Reads the length from the lead byte: C3 A9 gives (3 << 6) | 0x29 = U+00E9. A stray lead byte, or
// a sequence cut off by the end of the string, becomes U+FFFD and advances one byte, so the loop
// always moves on. The masks also remove the sign extension of a negative char.
std::u32string DecodeUtf8(const std::string& s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    char32_t cp = 0xFFFD;
    std::size_t n = 1;
    if (c < 0x80) {
      cp = c;
    } else if ((c >> 5) == 6 && i + 1 < s.size()) {
      cp = ((c & 0x1Fu) << 6) | (s[i + 1] & 0x3Fu);
      n = 2;
    } else if ((c >> 4) == 14 && i + 2 < s.size()) {
      cp = ((c & 0x0Fu) << 12) | ((s[i + 1] & 0x3Fu) << 6) | (s[i + 2] & 0x3Fu);
      n = 3;
    } else if ((c >> 3) == 30 && i + 3 < s.size()) {
      cp = ((c & 0x07u) << 18) | ((s[i + 1] & 0x3Fu) << 12) | ((s[i + 2] & 0x3Fu) << 6) | (s[i + 3] & 0x3Fu);
      n = 4;
    }
    out.push_back(cp);
    i += n;
  }
  return out;
}

// Inverse of DecodeUtf8, used to hand runs back to SDL_ttf. U+20AC, for instance, takes the
// three-byte branch and gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Decides where a line may break without a space. Hangul syllables lie outside these ranges, so
// Korean text breaks at spaces.
bool IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}
// Digits, spaces, ASCII signs and general punctuation: characters that can stay in the face of the
// text before them instead of splitting a run.
bool IsNeutral(char32_t c) {
  return c < 0x80 ? !((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) : (c >= 0x2000 && c <= 0x206F);
}

// Accepts an exact lower-case name or # with 3, 4, 6 or 8 hex digits, either one optionally in
// matching quotes. `out` is written only on success.
bool ParseColor(const std::string& value, Color& out) {
  static const std::map<std::string, Color> names = {{"white", {1, 1, 1, 1}},
                                                     {"black", {0, 0, 0, 1}},
                                                     {"red", {1, 0, 0, 1}},
                                                     {"green", {0, 0.5f, 0, 1}},
                                                     {"lime", {0, 1, 0, 1}},
                                                     {"blue", {0, 0, 1, 1}},
                                                     {"yellow", {1, 0.92f, 0.016f, 1}},
                                                     {"cyan", {0, 1, 1, 1}},
                                                     {"magenta", {1, 0, 1, 1}},
                                                     {"orange", {1, 0.65f, 0, 1}},
                                                     {"grey", {0.5f, 0.5f, 0.5f, 1}},
                                                     {"gray", {0.5f, 0.5f, 0.5f, 1}},
                                                     {"purple", {0.5f, 0, 0.5f, 1}},
                                                     {"brown", {0.65f, 0.16f, 0.16f, 1}}};
  std::string v = value;
  // The size test keeps a lone quote from counting as both the opening and the closing one.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    v = v.substr(1, v.size() - 2);
  if (auto it = names.find(v); it != names.end()) {
    out = it->second;
    return true;
  }
  if (v.empty() || v[0] != '#') return false;
  const std::string hex = v.substr(1);
  if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return false;
  // std::stoi throws on text that is not a number, so the digits are checked before a channel is
  // read.
  if (!std::all_of(hex.begin(), hex.end(),
                   [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
    return false;
  // Short forms double each digit: #f80 reads as ff, 88, 00, which is 1, 0.533, 0. Alpha is 1
  // unless a fourth channel is given.
  auto channel = [&](std::size_t i) {
    if (hex.size() <= 4) return std::stoi(std::string(2, hex[i]), nullptr, 16) / 255.0f;
    return std::stoi(hex.substr(i * 2, 2), nullptr, 16) / 255.0f;
  };
  out = {channel(0), channel(1), channel(2), (hex.size() == 4 || hex.size() == 8) ? channel(3) : 1.0f};
  return true;
}

}  // namespace

// Keeps a stack of open colours and collects plain bytes in `pending`, which is flushed whenever
// the colour changes. "a<color=red>b</color>c" gives three spans: a in base, b in red and tagged,
// c in base. Tags are ASCII, so cutting the bytes at them never splits a multi-byte character.
std::vector<TextSpan> ParseRichText(const std::string& utf8, const Color& base, bool richText) {
  std::vector<TextSpan> spans;
  // Joins neighbours of equal colour and origin, so an empty or redundant tag pair doesn't split
  // the text around it.
  auto push = [&](const std::string& part, const Color& c, bool tagged) {
    if (part.empty()) return;
    if (!spans.empty() && spans.back().tagged == tagged && spans.back().color == c)
      spans.back().text += DecodeUtf8(part);
    else
      spans.push_back({DecodeUtf8(part), c, tagged});
  };
  if (!richText) {
    push(utf8, base, false);
    return spans;
  }
  std::vector<Color> stack;
  std::string pending;
  std::size_t i = 0;
  while (i < utf8.size()) {
    if (utf8[i] == '<') {
      // A < that opens no valid tag is kept as one literal character and scanning resumes right
      // after it. In "<<color=red>" the first < stays as text and the second still starts the tag.
      const std::size_t close = utf8.find('>', i);
      if (close != std::string::npos) {
        const std::string tag = utf8.substr(i + 1, close - i - 1);
        Color c;
        if (tag.rfind("color=", 0) == 0 && ParseColor(tag.substr(6), c)) {
          // The text before the tag belongs to the colour in force until now, so it is flushed
          // before the new colour is pushed.
          push(pending, stack.empty() ? base : stack.back(), !stack.empty());
          pending.clear();
          stack.push_back(c);
          i = close + 1;
          continue;
        }
        // A closing tag with nothing open fails this test and stays visible as text.
        if (tag == "/color" && !stack.empty()) {
          push(pending, stack.back(), true);
          pending.clear();
          stack.pop_back();
          i = close + 1;
          continue;
        }
      }
    }
    pending.push_back(utf8[i]);
    ++i;
  }
  // A colour left open runs to the end of the string.
  push(pending, stack.empty() ? base : stack.back(), !stack.empty());
  return spans;
}

TextRaster::TextRaster() = default;

// Fonts are closed before TTF_Quit, since they belong to the library it shuts down. A font that
// failed to open is stored as null and skipped. Textures are left alone when the GL entry point
// was never loaded.
TextRaster::~TextRaster() {
  for (auto& [key, block] : blocks_)
    if (glDeleteTextures) glDeleteTextures(1, &block.texture);
  for (auto& [key, font] : fonts_)
    if (font) TTF_CloseFont(font);
  if (ready_) TTF_Quit();
  if (fontconfigUsed_) FcFini();
}

// Until this succeeds, Get and Measure give nothing and MissingGlyphs reports nothing. ready_ also
// tells the destructor whether there is a TTF_Init to undo.
bool TextRaster::Init(std::string* error) {
  if (TTF_Init() != 0) {
    if (error) *error = std::string("SDL_ttf: ") + TTF_GetError();
    return false;
  }
  ready_ = true;
  return true;
}

// A failed search is stored as a Face with an empty path, so each family and weight is searched
// and logged once. The pointer returned stays good because std::map never moves its entries, which
// lets a Chain hold it.
const TextRaster::Face* TextRaster::Resolve(const std::string& family, bool bold) {
  const std::string key = family + (bold ? "|b" : "|r");
  if (auto it = faces_.find(key); it != faces_.end()) return it->second.path.empty() ? nullptr : &it->second;
  Face face;
  if (FcInit()) {
    fontconfigUsed_ = true;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    // Both substitutions must come before FcFontMatch, which expects a pattern with the
    // configuration's rules and defaults filled in. The match is the closest font, not necessarily
    // one of the family asked for.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
      FcChar8* file = nullptr;
      int index = 0;
      // The string belongs to `match`, so the path is copied before the pattern is destroyed.
      if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
        face.path = reinterpret_cast<char*>(file);
      if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) face.index = index;
      FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
  }
  if (face.path.empty()) Log("velora: no font found for \"" + family + "\"");
  auto& stored = faces_[key] = face;
  return stored.path.empty() ? nullptr : &stored;
}

// One TTF_Font per file, face index and size, shared by every text that needs it and closed in the
// destructor. A null result is stored as well, so a broken file is tried and logged once per size.
TTF_Font* TextRaster::Open(const Face& face, int pixelSize) {
  const std::string key = face.path + "#" + std::to_string(face.index) + "@" + std::to_string(pixelSize);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  TTF_Font* font = TTF_OpenFontIndex(face.path.c_str(), pixelSize, face.index);
  if (!font) Log("velora: cannot open font " + face.path + ": " + TTF_GetError());
  fonts_[key] = font;
  return font;
}

namespace {

// Scales the width from font units to the drawn size, multiplying first to keep precision: width 2
// at font size 20 drawn at 30 pixels gives 2 * 30 / 20 = 3. A visible outline never rounds down to
// nothing; a transparent one is 0.
int OutlineOf(const Text& text, int pixelSize) {
  return text.outlineColor.a > 0 ? std::max(1, text.outlineWidth * pixelSize / std::max(text.fontSize, 1))
                                 : 0;
}

// Direction and script stay set on the shared font, so this has to run before every measurement
// and drawing, or a run would be shaped with the settings of the one before.
void SetShaping(TTF_Font* font, bool rtl, bool cjk) {
  TTF_SetFontDirection(font, rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
  TTF_SetFontScriptName(font, rtl ? "Arab" : cjk ? "Hani" : "Latn");
}

}  // namespace

// One code point with its chosen face and colour. Shaping happens later, on whole runs, so this
// carries no width or position.
struct TextRaster::Glyph {
  char32_t cp;
  Color color;
  int font;   // index into the face chain
  int level;  // bidirectional embedding level: odd runs right to left
};

// A stretch handed to SDL_ttf in one call. It has to keep one face, colour and level, because the
// call takes one font, one colour and one direction.
struct TextRaster::Run {
  std::string utf8;  // in logical order; a right-to-left run is shaped (and mirrored) right to left
  Color color;
  int font;
  bool rtl;
  // Looks at the first byte alone: 0xE2 leads the characters from U+2000 on, so a run that starts
  // there or higher is shaped as Hani unless it is right to left.
  bool cjk() const { return !utf8.empty() && static_cast<unsigned char>(utf8[0]) >= 0xE2; }
};

struct TextRaster::Layout {
  std::vector<std::vector<Run>> lines;  // each in drawing order, left to right
  int width = 0, height = 0;            // pixels of the whole block
  // lineSkip is the distance from one line's top to the next, lineHeight the height of a single
  // line's surface including its outline.
  int lineSkip = 0, lineHeight = 0, outline = 0;
};

// Measures the run as a whole, since kerning and joined letters make its width differ from the sum
// of its characters. The run's font must be open: LayOut picks a face that provides the character
// or falls back to face 0, which it has checked.
int TextRaster::RunWidth(Chain& chain, const Run& run, int outline) {
  TTF_Font* font = chain.At(run.font);
  SetShaping(font, run.rtl, run.cjk());
  int w = 0, h = 0;
  TTF_SizeUTF8(font, run.utf8.c_str(), &w, &h);
  return w + 2 * outline;  // an outlined run is drawn that much wider
}

// NOLINTNEXTLINE(readability-function-cognitive-complexity): over the bound, to be split
bool TextRaster::LayOut(const Text& text, int pixelSize, int wrapWidth, Chain& chain, Layout& layout) {
  // At(0) opens the first face here; the later steps take its line metrics and use it as the last
  // resort, so without it there is no layout.
  if (!ready_ || text.text.empty() || pixelSize <= 0 || chain.size() == 0 || !chain.At(0)) return false;
  const int outline = layout.outline = OutlineOf(text, pixelSize);

  // The text's own alpha is left out here and out of Get's key, so changing it alone needs no new
  // picture.
  const Color base{text.color.r, text.color.g, text.color.b, 1};
  // Starting with one paragraph keeps back() valid, and a trailing newline leaves an empty
  // paragraph that becomes a blank line.
  std::vector<std::vector<Glyph>> paragraphs(1);
  for (const TextSpan& span : ParseRichText(text.text, base, text.richText)) {
    const Color c = span.tagged ? span.color : base;
    for (char32_t cp : span.text) {
      if (cp == '\n') {
        paragraphs.emplace_back();
        continue;
      }
      if (cp == '\r') continue;
      int font = 0;
      const int previous = paragraphs.back().empty() ? -1 : paragraphs.back().back().font;
      // A space or digit after an Arabic letter stays in the Arabic face if that face has it, so
      // the run isn't cut at every gap.
      if (IsNeutral(cp) && previous >= 0 && chain.Provides(previous, cp)) {
        font = previous;
      } else {
        while (font + 1 < chain.size() && !chain.Provides(font, cp)) ++font;
        // The search stops at the last face whether or not it has the character, hence the second
        // test. A character that no face has goes to the first face.
        if (!chain.Provides(font, cp)) font = 0;
      }
      paragraphs.back().push_back({cp, c, font, 0});
    }
  }

  // Runs of glyphs [from, to) of one face, colour and level, in logical order.
  auto runsOf = [&](const std::vector<Glyph>& glyphs, std::size_t from, std::size_t to) {
    std::vector<Run> runs;
    int level = -1;
    for (std::size_t i = from; i < to; ++i) {
      const Glyph& g = glyphs[i];
      // The level is compared, not just its direction: levels 0 and 2 both read left to right but
      // are separate stretches in the bidirectional order.
      if (runs.empty() || runs.back().font != g.font || level != g.level || !(runs.back().color == g.color))
        runs.push_back({{}, g.color, g.font, (g.level & 1) != 0});
      level = g.level;
      AppendUtf8(runs.back().utf8, g.cp);
    }
    return runs;
  };
  auto width = [&](const std::vector<Run>& runs) {
    int total = 0;
    for (const Run& r : runs) total += RunWidth(chain, r, outline);
    return total;
  };

  // Lines: paragraphs broken at spaces and around CJK characters to fit the
  // width, each drawn in the order the bidirectional algorithm gives.
  for (auto& glyphs : paragraphs) {
    const auto n = static_cast<FriBidiStrIndex>(glyphs.size());
    std::vector<FriBidiChar> chars(glyphs.size());
    for (std::size_t i = 0; i < glyphs.size(); ++i) chars[i] = glyphs[i].cp;
    std::vector<FriBidiCharType> types(glyphs.size());
    std::vector<FriBidiBracketType> brackets(glyphs.size());
    std::vector<FriBidiLevel> levels(glyphs.size());
    // Each call feeds the next: bracket types need the character types, and the levels need both.
    fribidi_get_bidi_types(chars.data(), n, types.data());
    fribidi_get_bracket_types(chars.data(), n, types.data(), brackets.data());
    // The call below replaces this with the direction it resolves, which addLine then passes on to
    // the reordering.
    FriBidiParType direction = FRIBIDI_PAR_ON;  // from its first strong character
    // On failure every level becomes 0, so the paragraph is drawn plainly from left to right.
    if (n > 0 &&
        fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &direction, levels.data()) == 0)
      std::fill(levels.begin(), levels.end(), FriBidiLevel{0});
    for (std::size_t i = 0; i < glyphs.size(); ++i) glyphs[i].level = static_cast<unsigned char>(levels[i]);

    const std::size_t count = glyphs.size();
    // Spaces at the end of a line count neither towards its width nor towards what is drawn.
    auto trim = [&](std::size_t from, std::size_t to) {
      while (to > from && glyphs[to - 1].cp == ' ') --to;
      return to;
    };
    // k is the gap before glyph k and must be at least 1. The end is tested first, so glyphs[k] is
    // never read past the last glyph.
    auto breakable = [&](std::size_t k) {
      return k == count || glyphs[k - 1].cp == ' ' || IsCjk(glyphs[k - 1].cp) || IsCjk(glyphs[k].cp);
    };
    // Glyphs [from, to) as runs from left to right.
    auto addLine = [&](std::size_t from, std::size_t to) {
      // fribidi_reorder_line permutes the part of the map that belongs to the line, so the map
      // starts as the identity over the whole paragraph, and order[v] is the logical index drawn
      // at position v.
      std::vector<FriBidiStrIndex> order(count);
      for (std::size_t i = 0; i < count; ++i) order[i] = static_cast<FriBidiStrIndex>(i);
      // The reordering resets the levels of trailing white space in place, so it works on a copy
      // and the paragraph's levels stay whole for the next line.
      std::vector<FriBidiLevel> lineLevels = levels;
      if (to > from && fribidi_reorder_line(0, types.data(), static_cast<FriBidiStrIndex>(to - from),
                                            static_cast<FriBidiStrIndex>(from), direction, lineLevels.data(),
                                            nullptr, order.data()) == 0)
        for (std::size_t i = 0; i < count; ++i) order[i] = static_cast<FriBidiStrIndex>(i);
      std::vector<Run> runs;
      for (std::size_t v = from; v < to;) {  // visual positions: a run is logically contiguous
        // Gathers neighbours that are also logically adjacent at one level. With levels 0, 0, 1, 1
        // the order is 0, 1, 3, 2: positions 2 and 3 walk down from glyph 3 to 2, and glyphs [2,
        // 4) go on in logical order for SDL_ttf to shape right to left.
        const auto first = static_cast<std::size_t>(order[v]);
        const int step = (glyphs[first].level & 1) ? -1 : 1;
        std::size_t w = v + 1;
        while (w < to && static_cast<long>(order[w]) == static_cast<long>(order[w - 1]) + step &&
               glyphs[order[w]].level == glyphs[first].level)
          ++w;
        const auto last = static_cast<std::size_t>(order[w - 1]);
        std::vector<Run> piece = runsOf(glyphs, std::min(first, last), std::max(first, last) + 1);
        // runsOf returns logical order, so when a right-to-left stretch holds several faces or
        // colours, its last run belongs leftmost.
        if (step < 0) std::reverse(piece.begin(), piece.end());
        for (Run& run : piece) runs.push_back(std::move(run));
        v = w;
      }
      layout.width = std::max(layout.width, width(runs));
      layout.lines.push_back(std::move(runs));
    };
    // The loop below does nothing for an empty paragraph, so its blank line is added here and
    // keeps its height.
    if (count == 0) addLine(0, 0);
    std::size_t start = 0;
    while (start < count) {
      std::size_t end = count;
      // With no wrapping, or when all that remains fits, the rest becomes one line without trying
      // each break.
      if (wrapWidth > 0 && width(runsOf(glyphs, start, trim(start, count))) > wrapWidth) {
        // `best` is the furthest break that fits, `first` the nearest break of any width. Each
        // candidate is measured again from `start`, since shaped widths can't simply be added up.
        std::size_t best = start, first = count;
        for (std::size_t k = start + 1; k <= count; ++k) {
          if (!breakable(k)) continue;
          if (first == count) first = k;
          if (width(runsOf(glyphs, start, trim(start, k))) > wrapWidth) break;
          best = k;
        }
        // For "aaaa bb" in a width too small for "aaaa", the first break is at 5, so the line is
        // "aaaa" and the next starts at b. Either choice lies beyond `start`, so the loop always
        // advances.
        end = best > start ? best : first;  // an overlong word stands alone
      }
      addLine(start, trim(start, end));
      start = end;
    }
  }
  // Taken from the first face alone, so lines stay evenly spaced whichever fallback faces they
  // use.
  layout.lineSkip =
      std::max(1, static_cast<int>(std::lround(TTF_FontLineSkip(chain.At(0)) * text.lineSpacing)));
  layout.lineHeight = TTF_FontHeight(chain.At(0)) + 2 * outline;
  // The last line needs its full height, the others just the skip: three lines with skip 20 and
  // height 24 give 2 * 20 + 24 = 64. There is at least one line, so the subtraction can't wrap.
  layout.height = layout.lineSkip * static_cast<int>(layout.lines.size() - 1) + layout.lineHeight;
  return true;
}

// Repeats Get's size limit and font choice, so both lay the text out alike. The extent isn't
// cached, though the fonts opened for it are.
TextExtent TextRaster::Measure(const Text& text, int pixelSize, int wrapWidth) {
  pixelSize = std::min(pixelSize, kMaxPixelSize);
  Chain chain(*this, text.font ? text.font->family : "Noto Sans", text.font && text.font->bold, pixelSize);
  Layout layout;
  if (!LayOut(text, pixelSize, wrapWidth, chain, layout)) return {};
  return {layout.width, layout.height};
}

// NOLINTNEXTLINE(readability-function-cognitive-complexity): over the bound, to be split
const TextRaster::Block* TextRaster::Get(const Text& text, int pixelSize, int wrapWidth, std::int64_t frame) {
  // Tested before the cache is touched, so empty texts leave no entries.
  if (!ready_ || text.text.empty() || pixelSize <= 0) return nullptr;
  pixelSize = std::min(pixelSize, kMaxPixelSize);
  const std::string family = text.font ? text.font->family : "Noto Sans";
  const bool bold = text.font && text.font->bold;
  const int outline = OutlineOf(text, pixelSize);
  // The remainder picks the column: 4 gives 1, centred, and 5 gives 2, right.
  const int align = static_cast<int>(text.alignment) % 3;  // 0 left, 1 centre, 2 right
  char header[160];
  // Anything that changes the picture has to be part of this key; a new drawing setting left out
  // would return the picture of another text. The outline's alpha counts through `outline`, which
  // is 0 when it is transparent.
  std::snprintf(header, sizeof header, "%s|%d|%d|%d|%d|%d|%.3f|%.3f,%.3f,%.3f|%.3f,%.3f,%.3f|%d|",
                family.c_str(), bold, pixelSize, wrapWidth, align, outline, text.lineSpacing, text.color.r,
                text.color.g, text.color.b, text.outlineColor.r, text.outlineColor.g, text.outlineColor.b,
                text.richText);
  const std::string key = header + text.text;
  // An entry without a texture records a text that drew nothing, and answers null without laying
  // it out again.
  if (auto it = blocks_.find(key); it != blocks_.end()) {
    it->second.lastUsed = frame;
    return it->second.texture ? &it->second : nullptr;
  }
  // Entered before drawing, so each null return below leaves such an empty entry behind until
  // Evict ages it out.
  Block& block = blocks_[key];
  block.lastUsed = frame;

  Chain chain(*this, family, bold, pixelSize);
  Layout layout;
  if (!LayOut(text, pixelSize, wrapWidth, chain, layout)) return nullptr;

  // Draw each line's runs into one picture.
  std::vector<SDL_Surface*> lineSurfaces;
  int maxWidth = 0;
  for (const std::vector<Run>& runs : layout.lines) {
    std::vector<SDL_Surface*> pieces;
    std::vector<int>
        drops;  // how far below the line's top a piece starts: every face on the first's baseline
    int w = 0;
    for (const Run& r : runs) {
      TTF_Font* font = chain.At(r.font);
      SetShaping(font, r.rtl, r.cjk());
      const SDL_Color fill{
          static_cast<Uint8>(std::lround(r.color.r * 255)), static_cast<Uint8>(std::lround(r.color.g * 255)),
          static_cast<Uint8>(std::lround(r.color.b * 255)), static_cast<Uint8>(std::lround(r.color.a * 255))};
      // A run that can't be rendered or converted is skipped and the rest of the line is still
      // drawn.
      SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, r.utf8.c_str(), fill);
      if (!glyphs) continue;
      SDL_Surface* piece = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(glyphs);
      if (!piece) continue;
      if (outline > 0) {
        // The outline is a setting on the shared font, so it goes back to 0 straight after the rim
        // is drawn; otherwise later measurements and fills would come out wider.
        TTF_SetFontOutline(font, outline);
        const SDL_Color edge{static_cast<Uint8>(std::lround(text.outlineColor.r * 255)),
                             static_cast<Uint8>(std::lround(text.outlineColor.g * 255)),
                             static_cast<Uint8>(std::lround(text.outlineColor.b * 255)), 255};
        SDL_Surface* rim = TTF_RenderUTF8_Blended(font, r.utf8.c_str(), edge);
        TTF_SetFontOutline(font, 0);
        if (rim) {
          SDL_Surface* merged = SDL_ConvertSurfaceFormat(rim, SDL_PIXELFORMAT_RGBA32, 0);
          SDL_FreeSurface(rim);
          if (merged) {
            // The rim is larger by `outline` on every side, so the fill is blended over it at that
            // offset. If the rim fails, the plain fill is used.
            SDL_SetSurfaceBlendMode(piece, SDL_BLENDMODE_BLEND);
            SDL_Rect at{outline, outline, piece->w, piece->h};
            SDL_BlitSurface(piece, nullptr, merged, &at);
            SDL_FreeSurface(piece);
            piece = merged;
          }
        }
      }
      pieces.push_back(piece);
      // With ascents of 30 for the first face and 26 for this one, the piece starts 4 pixels down
      // and the baselines meet. A taller face gives a negative drop, and the blit clips what lies
      // above the line.
      drops.push_back(TTF_FontAscent(chain.At(0)) - TTF_FontAscent(font));
      w += piece->w;
    }
    // A surface can't be zero wide, so a blank line gets one column; the alignment step treats
    // that width as 0.
    SDL_Surface* line =
        SDL_CreateRGBSurfaceWithFormat(0, std::max(w, 1), layout.lineHeight, 32, SDL_PIXELFORMAT_RGBA32);
    if (line) {
      SDL_FillRect(line, nullptr, 0);
      int x = 0;
      for (std::size_t k = 0; k < pieces.size(); ++k) {
        SDL_Surface* piece = pieces[k];
        // Copies colour and alpha unchanged; blending onto the transparent line would alter soft
        // edges.
        SDL_SetSurfaceBlendMode(piece, SDL_BLENDMODE_NONE);
        SDL_Rect at{x, drops[k], piece->w, piece->h};
        SDL_BlitSurface(piece, nullptr, line, &at);
        x += piece->w;
      }
      maxWidth = std::max(maxWidth, w);
    }
    for (SDL_Surface* piece : pieces) SDL_FreeSurface(piece);
    // Stored even when null, so the index still gives the line's vertical place.
    lineSurfaces.push_back(line);
  }
  // No line drew anything, so there is no texture to make.
  if (maxWidth == 0 || lineSurfaces.empty()) {
    for (SDL_Surface* s : lineSurfaces) SDL_FreeSurface(s);
    return nullptr;
  }
  const int lineSkip = layout.lineSkip;
  const int height = layout.height;
  SDL_Surface* all = SDL_CreateRGBSurfaceWithFormat(0, maxWidth, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (all) {
    SDL_FillRect(all, nullptr, 0);
    for (std::size_t i = 0; i < lineSurfaces.size(); ++i) {
      SDL_Surface* line = lineSurfaces[i];
      if (!line) continue;
      const int used = line->w > 1 ? line->w : 0;
      const int x = align == 0 ? 0 : align == 1 ? (maxWidth - used) / 2 : maxWidth - used;
      SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_NONE);
      SDL_Rect at{x, static_cast<int>(i) * lineSkip, line->w, line->h};
      SDL_BlitSurface(line, nullptr, all, &at);
    }
    glGenTextures(1, &block.texture);
    // The texture stays bound to GL_TEXTURE_2D on return; the earlier binding isn't restored.
    glBindTexture(GL_TEXTURE_2D, block.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    SDL_LockSurface(all);
    // pitch is width * 4 for this format, so rows are tightly packed
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, all->w, all->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, all->pixels);
    // The box starts inside out, so x1 stays -1 when no pixel has any alpha and the ink fields
    // keep their zeros.
    int x0 = all->w, y0 = all->h, x1 = -1, y1 = -1;
    const auto* rgba = static_cast<const std::uint8_t*>(all->pixels);
    for (int y = 0; y < all->h; ++y)
      for (int x = 0; x < all->w; ++x)
        if (rgba[(static_cast<std::size_t>(y) * all->w + x) * 4 + 3] != 0) {
          x0 = std::min(x0, x);
          x1 = std::max(x1, x);
          y0 = std::min(y0, y);
          y1 = std::max(y1, y);
        }
    SDL_UnlockSurface(all);
    if (x1 >= 0) {
      // Ink in columns 5 to 9 of a picture 20 wide gives inkX 4 and inkWidth 11 - 4 = 7, one spare
      // column on each side. The limits keep the box inside the picture.
      block.inkX = std::max(x0 - 1, 0);
      block.inkY = std::max(y0 - 1, 0);
      block.inkWidth = std::min(x1 + 2, all->w) - block.inkX;
      block.inkHeight = std::min(y1 + 2, all->h) - block.inkY;
    }
    // No mipmaps are uploaded, and GL's default minifying filter needs them, so this must be set
    // for the texture to be usable.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    block.width = all->w;
    block.height = all->h;
    // Comes after the texture, width and height are set, because bytes() is computed from them and
    // Evict subtracts the same figure later.
    bytes_ += block.bytes();
    SDL_FreeSurface(all);
  }
  for (SDL_Surface* s : lineSurfaces) SDL_FreeSurface(s);
  return block.texture ? &block : nullptr;
}

// Resolves the faces in order of preference without opening them. Different names may resolve to
// the same file, so repeats are dropped. fonts_ runs parallel to faces_, and a chain that found no
// face has size 0, which LayOut turns down.
TextRaster::Chain::Chain(TextRaster& raster, const std::string& family, bool bold, int pixelSize)
    : raster_(raster), pixelSize_(pixelSize) {
  for (const std::string& name :
       {family, std::string("Noto Sans"), std::string("Noto Sans Arabic"), std::string("Noto Sans CJK JP")})
    if (const Face* face = raster.Resolve(name, bold))
      if (std::none_of(faces_.begin(), faces_.end(),
                       [face](const Face* f) { return f->path == face->path && f->index == face->index; }))
        faces_.push_back(face);
  fonts_.assign(faces_.size(), nullptr);
}

// `index` must be below size(). A face that can't be opened gives null each time, from the failure
// Open has stored.
TTF_Font* TextRaster::Chain::At(int index) {
  auto& font = fonts_[static_cast<std::size_t>(index)];
  if (!font) font = raster_.Open(*faces_[static_cast<std::size_t>(index)], pixelSize_);
  return font;
}

// A face that won't open provides nothing, so the search for a character passes over it.
bool TextRaster::Chain::Provides(int index, char32_t cp) {
  TTF_Font* font = At(index);
  return font && TTF_GlyphIsProvided32(font, cp);
}

// Lists each missing character once, in order of appearance. The size of 24 merely opens the
// fonts, as coverage doesn't depend on it, and the base colour has no effect on the result.
std::u32string TextRaster::MissingGlyphs(const std::string& utf8, const Font* font) {
  std::u32string missing;
  if (!ready_) return missing;
  Chain chain(*this, font ? font->family : "Noto Sans", font && font->bold, 24);
  for (const TextSpan& span : ParseRichText(utf8, {1, 1, 1, 1}, true))
    for (char32_t cp : span.text) {
      if (cp == '\n' || cp == '\r') continue;
      bool found = false;
      for (int k = 0; k < chain.size() && !found; ++k) found = chain.Provides(k, cp);
      if (!found && missing.find(cp) == std::u32string::npos) missing.push_back(cp);
    }
  return missing;
}

// Blocks go away here, so a pointer from Get must not be kept past this call unless its block was
// used in `frame`.
void TextRaster::Evict(std::int64_t frame) {
  // Gives back the texture and its share of bytes_; the caller still has to erase the entry.
  const auto drop = [this](const Block& block) {
    if (block.texture) glDeleteTextures(1, &block.texture);
    bytes_ -= block.bytes();
  };
  std::erase_if(blocks_, [&](const auto& entry) {
    // At frame 1000 a block last used at 700 is kept and one from 699 is dropped.
    if (frame - entry.second.lastUsed <= kKeepFrames) return false;
    drop(entry.second);
    return true;
  });
  if (bytes_ <= kMaxBytes) return;
  std::vector<decltype(blocks_)::iterator> unused;
  // Blocks used in this frame are spared, so bytes_ can remain above the limit when they alone
  // exceed it. Entries without a texture hold no bytes, so dropping them would gain nothing.
  for (auto it = blocks_.begin(); it != blocks_.end(); ++it)
    if (it->second.lastUsed < frame && it->second.texture) unused.push_back(it);
  std::sort(unused.begin(), unused.end(),
            [](const auto& a, const auto& b) { return a->second.lastUsed < b->second.lastUsed; });
  // Oldest first, stopping as soon as the total fits. Erasing from an unordered_map leaves the
  // other stored iterators valid.
  for (const auto& it : unused) {
    if (bytes_ <= kMaxBytes) break;
    drop(it->second);
    blocks_.erase(it);
  }
}

}  // namespace platform::render
