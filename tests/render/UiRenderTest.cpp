/*
 * Draws small canvases of panels and texts and compares the pixels that come out with colours and
 * ink counts worked out from the layout. A test typically builds its scene with the helpers at the
 * top, adjusts the components on the objects they return, then draws a frame and samples the
 * picture. Components have to be set before the frame is drawn, because the picture shows the
 * scene as it stood then. Screen positions count upwards from the bottom left, on a window of 480
 * x 800. The measuring test and the rich text test draw no frame: they call the text rasteriser
 * and the tag parser directly.
 */
#include <algorithm>
#include <memory>
#include <string>

#include "platform/Camera.hpp"
#include "platform/Font.hpp"
#include "platform/Sprite.hpp"
#include "platform/render/TextRaster.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/MeshEffect.hpp"
#include "platform/ui/RectMask.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "render/RenderFixture.hpp"

using namespace platform;

namespace {

// A black screen with a canvas on it.
struct UiScene {
  GameObject* canvas;
};

// The camera clears to opaque black, so a pixel that reads {0, 0, 0, 1} is one where no interface
// colour landed. The checks for clipping, fills and cut corners rely on that.
UiScene MakeCanvas(Engine& engine) {
  GameObject* cam = engine.CreateGameObject("Main Camera");
  auto* camera = cam->AddComponent<Camera>();
  camera->clearFlags = CameraClearFlags::solidColor;
  camera->backgroundColor = {0, 0, 0, 1};
  GameObject* canvas = engine.CreateGameObject("Canvas");
  canvas->AddComponent<Canvas>();
  return {canvas};
}

// Both anchors and the pivot sit at the lower left, so the position is the panel's lower left
// corner measured from its parent's, and sizeDelta is its whole size. Position {40, 600} with size
// {200, 100} covers x 40 to 240 and y 600 to 700.
GameObject* AddPanel(Engine& engine, GameObject* parent, Vector2 position, Vector2 size, const Color& color) {
  GameObject* o = engine.CreateGameObject("Panel", parent);
  auto* rt = o->AddComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = {0, 0};
  rt->pivot = {0, 0};
  rt->sizeDelta = size;
  rt->SetAnchoredPosition(position);
  o->AddComponent<Image>()->color = color;
  return o;
}

// Placed by the same rule as a panel. The size 40 and the font are starting values: tests that
// need another size, font, alignment or wrapping change them on the returned object before
// drawing.
GameObject* AddText(Engine& engine, GameObject* parent, const std::string& s, Vector2 position,
                    Vector2 size) {
  GameObject* o = engine.CreateGameObject("Text", parent);
  auto* rt = o->AddComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = {0, 0};
  rt->pivot = {0, 0};
  rt->sizeDelta = size;
  rt->SetAnchoredPosition(position);
  auto* text = o->AddComponent<Text>();
  text->text = s;
  text->fontSize = 40;
  text->font = Font::Create("Noto Sans", true);
  return o;
}

// Adds the three colour channels and ignores alpha. White ink on black counts once a pixel is more
// than half lit, while pure red or green, with a sum of 1, does not count.
bool Bright(const Color& c) { return c.r + c.g + c.b > 1.5f; }

}  // namespace

TEST_F(RenderTest, ImagesFillTheirRectanglesWithRoundingAndFills) {
  const UiScene ui = MakeCanvas(*engine);
  // At 480 x 800 one reference pixel is one screen pixel.
  AddPanel(*engine, ui.canvas, {40, 600}, {200, 100}, {0.2f, 0.6f, 1, 1});
  GameObject* rounded = AddPanel(*engine, ui.canvas, {260, 600}, {200, 100}, {1, 0.5f, 0, 1});
  rounded->GetComponent<Image>()->cornerRadius = 30;
  GameObject* bar = AddPanel(*engine, ui.canvas, {40, 400}, {400, 40}, {0, 1, 0, 1});
  bar->GetComponent<Image>()->fillMethod = FillMethod::horizontal;
  // A quarter of 400 is 100, so the bar should end at x 140; the samples at x 90 and x 200 lie on
  // either side of that.
  bar->GetComponent<Image>()->fillAmount = 0.25f;
  GameObject* dial = AddPanel(*engine, ui.canvas, {140, 100}, {200, 200}, {1, 1, 1, 1});
  dial->GetComponent<Image>()->fillMethod = FillMethod::radial360;
  dial->GetComponent<Image>()->fillAmount = 0.3f;  // clockwise from the top to past three o'clock
  const Picture p = Frame();

  EXPECT_LT(ColorDistance(p.AtScreen({140, 650}), {0.2f, 0.6f, 1, 1}), 0.02f);
  EXPECT_LT(ColorDistance(p.AtScreen({41, 601}), {0.2f, 0.6f, 1, 1}), 0.02f) << "square corner is filled";
  EXPECT_LT(ColorDistance(p.AtScreen({360, 650}), {1, 0.5f, 0, 1}), 0.02f);
  // The sample is 2 in from the corner on both axes. The rounding's centre is at {290, 630}, about
  // 39.6 away, which is beyond the radius of 30.
  EXPECT_LT(ColorDistance(p.AtScreen({262, 602}), {0, 0, 0, 1}), 0.02f)
      << "rounded corner shows the background";
  EXPECT_LT(ColorDistance(p.AtScreen({90, 420}), {0, 1, 0, 1}), 0.02f) << "inside the filled quarter";
  EXPECT_LT(ColorDistance(p.AtScreen({200, 420}), {0, 0, 0, 1}), 0.02f) << "past the fill";
  // A fill of 0.3 is 108 degrees clockwise from the top, about the centre {240, 200}. This sample
  // lies at about 34 degrees, inside the fill; the two below lie at 315 and about 146 degrees,
  // outside it.
  EXPECT_TRUE(Bright(p.AtScreen({280, 260})));   // top right of the dial
  EXPECT_FALSE(Bright(p.AtScreen({180, 260})));  // top left
  EXPECT_FALSE(Bright(p.AtScreen({280, 140})));  // bottom right
  // Counts the pixels that are neither black nor white within the dial's square. A hard edge would
  // give almost none; the upper limit, 1% of the square's 40000 pixels, keeps the smoothing to a
  // thin line.
  const int halfCovered =
      p.Count(140, 100, 340, 300, [](const Color& c) { return c.r > 0.1f && c.r < 0.9f; });
  EXPECT_GT(halfCovered, 60) << "the fill's slanted edge is smoothed";
  EXPECT_LT(halfCovered, 400);
}

TEST_F(RenderTest, GradientsColourCornersAndMasksClipTheirChildren) {
  const UiScene ui = MakeCanvas(*engine);
  GameObject* sky = AddPanel(*engine, ui.canvas, {40, 500}, {200, 200}, {1, 1, 1, 1});
  auto* gradient = sky->AddComponent<Gradient>();
  // Gradient channels run from 0 to 255, unlike the image colours, which run from 0 to 1.
  gradient->endColor = {255, 0, 0, 255};    // bottom
  gradient->startColor = {0, 0, 255, 255};  // top
  // a viewport of 200 x 100 whose child reaches 100 beyond its top and its right
  GameObject* view = AddPanel(*engine, ui.canvas, {260, 100}, {200, 100}, {0, 0, 0, 0});
  view->AddComponent<RectMask>();
  // The child spans x 260 to 560 and y 100 to 300, and the mask should leave x 260 to 460 and y
  // 100 to 200. The two clipped samples below lie inside the child and on the screen, so only the
  // mask can make them black.
  AddPanel(*engine, view, {0, 0}, {300, 200}, {0, 1, 0, 1});
  const Picture p = Frame();

  EXPECT_LT(ColorDistance(p.AtScreen({140, 502}), {1, 0, 0, 1}), 0.03f);
  EXPECT_LT(ColorDistance(p.AtScreen({140, 698}), {0, 0, 1, 1}), 0.03f);
  // Halfway up the panel both end colours weigh the same, which pins the blend as linear.
  EXPECT_LT(ColorDistance(p.AtScreen({140, 600}), {0.5f, 0, 0.5f, 1}), 0.03f);
  EXPECT_LT(ColorDistance(p.AtScreen({360, 150}), {0, 1, 0, 1}), 0.02f) << "inside the viewport";
  EXPECT_LT(ColorDistance(p.AtScreen({360, 250}), {0, 0, 0, 1}), 0.02f) << "above it: clipped";
  EXPECT_LT(ColorDistance(p.AtScreen({470, 150}), {0, 0, 0, 1}), 0.02f) << "right of it: clipped";
}

// A rounded panel is drawn as a plain middle inside a shaped ring: see-through,
// graded and shadowed, it must show no seam where the two meet, at the
// screen's pixels and in the blocks of a half-size view.
TEST_F(RenderTest, ARoundedSeeThroughPanelHasNoSeamBetweenItsMiddleAndItsEdge) {
  const UiScene ui = MakeCanvas(*engine);
  GameObject* panel = AddPanel(*engine, ui.canvas, {40, 200}, {400, 300}, {1, 1, 1, 1});
  auto* image = panel->GetComponent<Image>();
  image->cornerRadius = 24;
  image->shadowColor = {0, 0, 0, 0.5f};
  image->shadowSoftness = 6;
  image->shadowOffset = {0, -4};
  auto* gradient = panel->AddComponent<Gradient>();
  gradient->endColor = {255, 0, 0, 153};    // bottom, see-through
  gradient->startColor = {0, 0, 255, 153};  // top
  for (const int sceneMaxWidth : {0, 240}) {
    // 0 sets no limit, so the view has the screen's size; 240 halves the 480 wide screen and gives
    // blocks of 2 x 2 pixels. The setting is static and has to be in place before the frame is
    // drawn.
    RenderSettings::sceneMaxWidth = sceneMaxWidth;
    const Picture p = Frame();
    SCOPED_TRACE("3D view at most " + std::to_string(sceneMaxWidth) + " wide");

    const Color middle = p.AtScreen({240, 350});
    // The gradient runs vertically, so a whole row has one colour and each pixel can be compared
    // with the middle one.
    for (float x = 44; x <= 436; ++x)
      ASSERT_LT(ColorDistance(p.AtScreen({x, 350}), middle), 0.02f) << "across the row at x " << x;
    // Up the column the colour does change, so neighbours are compared instead. The gradient moves
    // a channel by 0.6 / 300 = 0.002 a pixel, or twice that between blocks, far below the 0.02
    // that a seam would have to exceed.
    for (float y = 204; y < 496; ++y)
      ASSERT_LT(ColorDistance(p.AtScreen({240, y}), p.AtScreen({240, y + 1})), 0.02f)
          << "up the column at y " << y;
    // An alpha of 153 / 255 is 0.6, so full red over black shows as 0.6. Ten pixels up, the
    // gradient is already about 3% towards blue, hence the wider tolerance.
    EXPECT_LT(ColorDistance(p.AtScreen({240, 210}), {0.6f, 0, 0, 1}), 0.04f) << "red at the bottom";
    EXPECT_LT(ColorDistance(p.AtScreen({240, 490}), {0, 0, 0.6f, 1}), 0.04f) << "blue at the top";
    // This point is about 31 from the rounding's centre at {64, 476}, past the radius of 24. The
    // shadow may reach it, but black on black leaves it black.
    EXPECT_LT(ColorDistance(p.AtScreen({42, 498}), {0, 0, 0, 1}), 0.02f) << "the rounded corner is cut";
  }
}

TEST_F(RenderTest, CanvasScalesReferencePixelsToTheWindowAndNestsAnchors) {
  const UiScene ui = MakeCanvas(*engine);
  // A full-width header anchored to the top, with a child centred in it.
  GameObject* header = engine->CreateGameObject("Header", ui.canvas);
  auto* rt = header->AddComponent<RectTransform>();
  // The anchors span the parent's full width, so a sizeDelta of 0 across adds nothing to it and
  // the header is 480 wide. The pivot on the top edge hangs it downwards, over y 700 to 800.
  rt->anchorMin = {0, 1};
  rt->anchorMax = {1, 1};
  rt->pivot = {0.5f, 1};
  rt->sizeDelta = {0, 100};
  header->AddComponent<Image>()->color = {0.5f, 0, 0.5f, 1};
  GameObject* badge = engine->CreateGameObject("Badge", header);
  // Anchors and pivot keep their defaults, which the checks below expect to centre the badge in
  // the header, at {240, 750}.
  badge->AddComponent<RectTransform>()->sizeDelta = {40, 40};
  badge->AddComponent<Image>()->color = {1, 1, 0, 1};
  badge->transform().localScale = {2, 2, 1};  // scaled about its pivot to 80 x 80
  const Picture p = Frame();
  EXPECT_LT(ColorDistance(p.AtScreen({5, 795}), {0.5f, 0, 0.5f, 1}), 0.02f);
  EXPECT_LT(ColorDistance(p.AtScreen({5, 695}), {0, 0, 0, 1}), 0.02f) << "header is 100 high";
  EXPECT_LT(ColorDistance(p.AtScreen({240 - 35, 750}), {1, 1, 0, 1}), 0.02f) << "scaled badge reaches 40 out";
  EXPECT_LT(ColorDistance(p.AtScreen({240 - 45, 750}), {0.5f, 0, 0.5f, 1}), 0.02f);
  // Hit testing has to follow the scale as drawing does: 35 out is inside the scaled half width of
  // 40, but would be outside the unscaled 20.
  EXPECT_TRUE(badge->GetComponent<RectTransform>()->ContainsScreenPoint({240 + 35, 750 - 35}));
  EXPECT_FALSE(badge->GetComponent<RectTransform>()->ContainsScreenPoint({240 + 45, 750}));
}

TEST_F(RenderTest, TextDrawsLatinArabicAndCjkWithColourTags) {
  const UiScene ui = MakeCanvas(*engine);
  struct Case {
    std::string text;
    float y;
  };
  const Case cases[] = {
      {"SCORE 0012345", 680}, {"مرحبا بالعالم", 560}, {"こんにちは世界", 440}, {"你好", 320}};
  for (const Case& k : cases) AddText(*engine, ui.canvas, k.text, {20, k.y}, {440, 80});
  AddText(*engine, ui.canvas, "<color=#FF2020>RED</color> plain", {20, 100}, {440, 80});
  const Picture p = Frame();
  for (const Case& k : cases) {
    // The lower limit catches a line that draws next to nothing. The upper one, half of the 440 x
    // 80 box, catches a filled block in place of letters.
    const int lit = p.Count(20, static_cast<int>(k.y), 460, static_cast<int>(k.y) + 80, Bright);
    EXPECT_GT(lit, 300) << k.text;
    EXPECT_LT(lit, 440 * 80 / 2) << k.text;
  }
  // The tag's FF2020 is about {1, 0.13, 0.13}, which passes as red and not as white. Finding white
  // as well shows that the closing tag restores the text's own colour.
  const auto red = [](const Color& c) { return c.r > 0.7f && c.g < 0.35f && c.b < 0.35f; };
  const auto white = [](const Color& c) { return c.r > 0.7f && c.g > 0.7f && c.b > 0.7f; };
  EXPECT_GT(p.Count(20, 100, 460, 180, red), 200);
  EXPECT_GT(p.Count(20, 100, 460, 180, white), 200);
}

// Only the inked part of a text's block is drawn: marks at the top of the line
// and at its bottom both show where they belong.
TEST_F(RenderTest, TextShowsMarksAtTheTopAndTheBottomOfItsLine) {
  const UiScene ui = MakeCanvas(*engine);
  // Quotes and underscores have their ink at opposite ends of the line. If the inked part were
  // centred by itself, without its offset in the block, both would land in the middle of their
  // boxes.
  AddText(*engine, ui.canvas, "'' ''", {20, 600}, {200, 80});
  AddText(*engine, ui.canvas, "__ __", {20, 400}, {200, 80});
  const Picture p = Frame();
  // The blocks are centred in their rectangles: the quotes high, the lines low.
  EXPECT_GT(p.Count(20, 640, 220, 680, Bright), 20);
  EXPECT_EQ(p.Count(20, 600, 220, 635, Bright), 0);
  EXPECT_GT(p.Count(20, 400, 220, 440, Bright), 20);
  EXPECT_EQ(p.Count(20, 445, 220, 480, Bright), 0);
}

TEST_F(RenderTest, LongTextWrapsToItsWidth) {
  const UiScene ui = MakeCanvas(*engine);
  GameObject* text =
      AddText(*engine, ui.canvas, "one two three four five six seven eight", {40, 300}, {200, 400});
  // Lines start at the top of the box, y 700, so the ink looked for below y 560 can only come from
  // later lines.
  text->GetComponent<Text>()->alignment = TextAnchor::upperLeft;
  const Picture p = Frame();
  EXPECT_EQ(p.Count(240, 300, 480, 700, Bright), 0) << "nothing past the right edge";
  // Several lines: lit pixels far down the rectangle.
  EXPECT_GT(p.Count(40, 300, 240, 560, Bright), 100);
  EXPECT_GT(p.Count(40, 640, 240, 700, Bright), 100);
}

// A text wider than its box is shrunk into it, one word on one line.
TEST_F(RenderTest, AWordWiderThanItsBoxIsShrunkIntoIt) {
  const UiScene ui = MakeCanvas(*engine);
  GameObject* word = AddText(*engine, ui.canvas, "HERAUSFORDERUNG", {140, 400}, {200, 60});
  word->GetComponent<Text>()->wrap = false;
  const Picture p = Frame();
  EXPECT_EQ(p.Count(0, 380, 139, 480, Bright), 0) << "nothing left of the box";
  EXPECT_EQ(p.Count(341, 380, 480, 480, Bright), 0) << "nothing right of the box";
  // Ink in the outer 30 pixels at both ends shows that the word is shrunk no further than its box
  // requires.
  EXPECT_GT(p.Count(140, 400, 170, 460, Bright), 20) << "the word reaches the box's left end";
  EXPECT_GT(p.Count(310, 400, 340, 460, Bright), 20) << "and its right end";
}

// Parentheses enclose what they hold in a right-to-left line as in a
// left-to-right one: a right-to-left run draws each one mirrored.
TEST_F(RenderTest, ParenthesesEncloseTheirWordsInRightToLeftText) {
  const UiScene ui = MakeCanvas(*engine);
  const char* const lines[] = {"(يلزم)", "(Need)"};
  for (int i = 0; i < 2; ++i) {
    GameObject* line = AddText(*engine, ui.canvas, lines[i], {20, 500 - 250.0f * i}, {440, 160});
    line->GetComponent<Text>()->fontSize = 80;
    line->GetComponent<Text>()->font = Font::Create("Noto Sans Arabic", true);
  }
  const Picture p = Frame();
  for (int i = 0; i < 2; ++i) {
    const int y0 = 500 - 250 * i, y1 = y0 + 160;
    // Starting values that stand for no ink: if nothing is lit, right stays at -1 and the
    // assertion after the scan ends the test before the widths are used.
    int left = 480, right = -1;
    for (int y = y0; y < y1; ++y)
      for (int x = 0; x < 480; ++x)
        if (Bright(p.AtScreen({x + 0.5f, y + 0.5f}))) left = std::min(left, x), right = std::max(right, x);
    ASSERT_GE(right, 0) << lines[i];
    // A mark in columns [x0, x1): how far its middle row reaches out past its
    // rows near the top, toward `side` (-1 left, 1 right).
    const auto bulge = [&](int x0, int x1, int side) {
      int top = -1, bottom = 800;
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
          if (Bright(p.AtScreen({x + 0.5f, y + 0.5f}))) top = std::max(top, y), bottom = std::min(bottom, y);
      // Finds the lit pixel of a row farthest towards the side. It starts from the opposite edge
      // of the columns, so a row without ink counts as reaching nowhere.
      const auto outer = [&](int y) {
        int reach = side < 0 ? x1 : x0;
        for (int x = x0; x < x1; ++x)
          if (Bright(p.AtScreen({x + 0.5f, y + 0.5f})))
            reach = side < 0 ? std::min(reach, x) : std::max(reach, x);
        return reach;
      };
      // Compares the middle row with one an eighth of the way down from the top. For a left "("
      // whose middle reaches x 22 and whose upper row reaches x 30, this gives -1 * (22 - 30) = 8;
      // a ")" in its place would give a negative number.
      return side * (outer((top + bottom) / 2) - outer(top - (top - bottom) / 8));
    };
    // An eighth of the line's inked width is taken as the columns of one mark. The ranges are half
    // open, so the right one ends at right + 1 to include the last lit column.
    const int mark = (right - left) / 8;
    EXPECT_GT(bulge(left, left + mark, -1), 2) << lines[i] << ": the left mark is \"(\"";
    EXPECT_GT(bulge(right + 1 - mark, right + 1, 1), 2) << lines[i] << ": the right mark is \")\"";
  }
}

// What the fitting rule measures is what is drawn.
TEST_F(RenderTest, ATextMeasuresAsItsDrawnBlock) {
  render::TextRaster raster;
  ASSERT_TRUE(raster.Init(nullptr));
  struct Case {
    const char* text;
    int wrapWidth;
    bool outline;
  };
  const Case cases[] = {{"SCORE 0012345", 0, true},
                        {"<color=green>Rate</color> and review.", 0, true},
                        {"المنافس\n(يلزم إعادة التشغيل) 300", 0, false},
                        {"one two three four five six", 120, false},
                        {"こんにちは世界、こんにちは", 150, true}};
  for (const Case& c : cases) {
    Text text;
    text.text = c.text;
    text.fontSize = 30;
    text.font = Font::Create("Noto Sans", true);
    if (c.outline) text.outlineColor = {0, 0, 0, 1};
    const render::TextRaster::Block* block = raster.Get(text, 30, c.wrapWidth, 1);
    ASSERT_NE(block, nullptr) << c.text;
    // The block is read after this call, so measuring must leave a block already handed out valid.
    // The sizes have to match exactly, with outline, tags, line breaks and wrapping included.
    const TextExtent extent = raster.Measure(text, 30, c.wrapWidth);
    EXPECT_EQ(extent.width, block->width) << c.text;
    EXPECT_EQ(extent.height, block->height) << c.text;
  }
}

// A counter showing a new value every frame keeps only a few old values'
// pictures: the cache holds at most its bound in bytes besides what the frame
// draws, and a label drawn every frame keeps its picture.
TEST_F(RenderTest, ACountingTextKeepsItsTexturesWithinTheBound) {
  const UiScene ui = MakeCanvas(*engine);
  GameObject* label = AddText(*engine, ui.canvas, "COINS", {20, 650}, {440, 100});
  auto* counter = AddText(*engine, ui.canvas, "", {0, 200}, {480, 300})->GetComponent<Text>();
  counter->fontSize = 200;  // some 0.4 MB a value
  long long most = 0;
  for (int value = 1000; value < 1060; ++value) {
    counter->text = std::to_string(value);
    // Each value needs a frame of its own, since only a drawn value gets a picture. The peak is
    // kept because the total can fall again when old pictures are dropped.
    Frames(1);
    most = std::max(most, renderer->stats().textBytes);
  }
  // Without this the limit below would also hold for a cache that never filled. The 2 << 20 added
  // there allows 2 MiB for what the current frame draws.
  EXPECT_GT(most, static_cast<long long>(render::TextRaster::kMaxBytes) / 2) << "the bound is reached";
  EXPECT_LE(most, static_cast<long long>(render::TextRaster::kMaxBytes) + (2 << 20));
  const Picture p = Frame();
  EXPECT_GT(p.Count(20, 650, 460, 750, Bright), 300) << label->GetComponent<Text>()->text;
  EXPECT_GT(p.Count(0, 200, 480, 500, Bright), 3000) << counter->text;
}

TEST(RichText, ColourTagsSplitSpans) {
  using render::ParseRichText;
  const Color base{1, 1, 1, 1};
  struct Case {
    std::string input;
    std::size_t spans;
    bool secondTagged;
  };
  const Case cases[] = {{"plain", 1, false},
                        {"a <color=#ff0000>b</color> c", 3, true},
                        {"<color=red>x</color>", 1, false},
                        {"<color=#12>broken</color>", 1, false},  // bad colour stays text
                        {"<b>bold</b>", 1, false},                // unknown tags stay text
                        {"<color=#00FF0080>half</color>", 1, false}};
  for (const Case& k : cases) {
    // A tag in the middle splits the text in three, here "a ", "b" and " c", with the second one
    // tagged. Text wholly inside a tag gives one span, so no empty spans are made around it. The
    // size is asserted before spans[1] is read.
    const auto spans = ParseRichText(k.input, base, true);
    ASSERT_EQ(spans.size(), k.spans) << k.input;
    if (k.spans > 1) {
      EXPECT_EQ(spans[1].tagged, k.secondTagged) << k.input;
    }
  }
  const auto red = ParseRichText("<color=red>x</color>", base, true);
  EXPECT_TRUE(red[0].tagged);
  EXPECT_EQ(red[0].color, (Color{1, 0, 0, 1}));
  // A colour that can't be read leaves the opening and the closing tag in the text, as one span.
  EXPECT_EQ(ParseRichText("<color=#12>broken</color>", base, true)[0].text, U"<color=#12>broken</color>");
  // With eight digits the last two are the alpha: 80 in hexadecimal is 128, about 0.5.
  EXPECT_FLOAT_EQ(ParseRichText("<color=#00FF0080>half</color>", base, true)[0].color.a, 128 / 255.0f);
  // With the last argument false, even a valid tag is kept as plain text.
  EXPECT_EQ(ParseRichText("<color=red>x</color>", base, false)[0].text, U"<color=red>x</color>");
}
