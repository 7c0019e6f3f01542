// The 3D view drawn smaller than a wide screen and scaled up to fill it, with
// the interface's flat shapes in its blocks and its texts and sprites at the
// screen's size.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Camera.hpp"
#include "platform/RenderTexture.hpp"
#include "platform/Sprite.hpp"
#include "platform/render/DemoScene.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/ViewScaler.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectMask.hpp"
#include "platform/ui/RectTransform.hpp"
#include "render/RenderFixture.hpp"

using namespace platform;

namespace {

GameObject* AddImage(Engine& engine, GameObject* parent, Vector2 position, Vector2 size, const Color& color,
                     std::shared_ptr<Sprite> sprite = nullptr) {
  GameObject* o = engine.CreateGameObject("Image", parent);
  auto* rect = o->AddComponent<RectTransform>();
  rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
  rect->sizeDelta = size;
  rect->SetAnchoredPosition(position);
  auto* image = o->AddComponent<Image>();
  image->color = color;
  image->sprite = std::move(sprite);
  return o;
}

std::shared_ptr<Sprite> WhiteSprite() {
  return std::make_shared<Sprite>(2, 2, std::vector<std::uint8_t>(16, 255));
}

// A black screen with a canvas on it.
GameObject* BlackScreenCanvas(Engine& engine) {
  auto* camera = engine.CreateGameObject("Main Camera")->AddComponent<Camera>();
  camera->clearFlags = CameraClearFlags::solidColor;
  camera->backgroundColor = {0, 0, 0, 1};
  GameObject* canvas = engine.CreateGameObject("Canvas");
  canvas->AddComponent<Canvas>();
  return canvas;
}

}  // namespace

TEST(SceneSize, IsTheScreenDividedByTheSmallestWholeNumberWithinTheWidth) {
  struct Case {
    int width, height, maxWidth, wantWidth, wantHeight, wantScale;
  };
  const Case cases[] = {
      {480, 800, 540, 480, 800, 1},     // narrower than the limit: the screen's own size
      {540, 960, 540, 540, 960, 1},     // exactly the limit
      {1080, 1920, 540, 540, 960, 2},   // a phone: half in each direction
      {720, 1280, 540, 360, 640, 2},    // 1.33 is not a whole number: halved
      {1081, 1921, 540, 361, 641, 3},   // rounded up: the last blocks reach past the edge
      {1080, 2340, 540, 540, 1170, 2},  // a taller phone keeps its shape
      {1920, 1080, 540, 480, 270, 4},   // landscape
      {1080, 1920, 0, 1080, 1920, 1},   // no limit
      {8192, 4, 540, 512, 1, 16},       // never an empty view
  };
  for (const Case& c : cases) {
    const render::Renderer::Size size = render::Renderer::SceneSize(c.width, c.height, c.maxWidth);
    const std::string at = std::to_string(c.width) + "x" + std::to_string(c.height);
    EXPECT_EQ(size.width, c.wantWidth) << at << " at most " << c.maxWidth;
    EXPECT_EQ(size.height, c.wantHeight) << at << " at most " << c.maxWidth;
    EXPECT_EQ(size.scale, c.wantScale) << at << " at most " << c.maxWidth;
    EXPECT_GE(size.width * size.scale, c.width) << at << ": the blocks cover the screen";
    EXPECT_GE(size.height * size.scale, c.height) << at << ": the blocks cover the screen";
  }
}

TEST(SceneSize, InBlocksOfASideIsTheScreenDividedRoundedUp) {
  struct Case {
    int width, height, scale, wantWidth, wantHeight;
  };
  const Case cases[] = {
      {1080, 1920, 1, 1080, 1920}, {1080, 1920, 2, 540, 960},
      {1080, 1920, 3, 360, 640},   {1081, 1921, 4, 271, 481},  // rounded up
      {1080, 1920, 0, 1080, 1920},                             // never below the screen's pixels
  };
  for (const Case& c : cases) {
    const render::Renderer::Size size = render::Renderer::InBlocks(c.width, c.height, c.scale);
    EXPECT_EQ(size.width, c.wantWidth) << c.width << "x" << c.height << " in blocks of " << c.scale;
    EXPECT_EQ(size.height, c.wantHeight) << c.width << "x" << c.height << " in blocks of " << c.scale;
    EXPECT_EQ(size.scale, std::max(c.scale, 1)) << c.width << "x" << c.height << " in blocks of " << c.scale;
  }
}

// A second of frames at a time decides, and a few long frames do not. The view
// refines only where the finer frames are foreseen to fit the budget with room
// to spare, from what that step cost when it was last taken; a view that had
// to coarsen again soon after refining is held for twice as long the next time.
TEST(ViewScaler, FollowsTheHeadroomBothWaysWithoutFlapping) {
  struct Stretch {
    int seconds;  // of 60 frames
    float ms;     // each frame at the side the view has then
    int wantScale;
  };
  // Blocks of 2 to start, 1 to 3; a budget of 16.7 ms, 14.2 of it with room to spare.
  const Stretch stretches[] = {
      {1, 16, 2},                // within the budget, no room for the guessed 1.4 times as much
      {1, 17.5f, 3},             // over it
      {2, 11, 3},                // the step saved a third: no room for 1.6 times as much
      {1, 8, 2},                 // room for it
      {1, 12, 2},    {1, 9, 1},  // the screen's own pixels
      {1, 20, 2},                // they cost 2.2 times as much: back, and held for two judgements
      {1, 9, 2},                 // the cost is known now: no room for 2.2 times as much
      {60, 8, 2},    {1, 6, 1},  // room for it
      {1, 13, 1},                // within the budget at the screen's size
      {5, 60, 3},                // a long stall: as coarse as the range goes
  };
  render::ViewScaler scaler;
  scaler.SetRange(2, 3);
  scaler.SetBudget(1000.0f / 60);
  int at = 0;
  for (const Stretch& s : stretches) {
    for (int i = 0; i < s.seconds * render::ViewScaler::kFramesJudged; ++i) scaler.Frame(s.ms);
    EXPECT_EQ(scaler.scale(), s.wantScale) << "stretch " << at << " of " << s.ms << " ms";
    ++at;
  }
  scaler.SetRange(2, 3);
  EXPECT_EQ(scaler.scale(), 3) << "the same range again changes nothing";
  scaler.SetBudget(0);
  EXPECT_EQ(scaler.scale(), 2) << "the budget taken away: the start";

  // A refinement that soon fails again and again is tried ever more rarely.
  render::ViewScaler flapping;
  flapping.SetRange(2, 3);
  flapping.SetBudget(1000.0f / 60);
  int refinements = 0;
  for (int second = 0; second < 600; ++second) {
    const int was = flapping.scale();
    const float ms =
        was == 1 ? 20.0f : 9.0f;  // refining costs 2.2 times; the cost is forgotten after a minute
    for (int i = 0; i < render::ViewScaler::kFramesJudged; ++i) flapping.Frame(ms);
    if (flapping.scale() < was) ++refinements;
  }
  EXPECT_LE(refinements, 10) << "about once a minute in ten minutes";

  struct Steady {
    const char* what;
    int start, coarsest;
    float budget;
    std::function<float(int)> ms;
    int wantScale;
  };
  const Steady steady[] = {
      {"one long frame in five", 2, 3, 1000.0f / 60, [](int i) { return i % 5 == 0 ? 100.0f : 12.0f; }, 2},
      {"no budget", 2, 3, 0, [](int) { return 100.0f; }, 2},
      {"a range of one side", 1, 1, 1000.0f / 60, [](int) { return 100.0f; }, 1},
      {"plenty of room", 2, 3, 1000.0f / 60, [](int) { return 2.0f; }, 1},
  };
  for (const Steady& c : steady) {
    render::ViewScaler s;
    s.SetRange(c.start, c.coarsest);
    s.SetBudget(c.budget);
    for (int i = 0; i < 600; ++i) s.Frame(c.ms(i));
    EXPECT_EQ(s.scale(), c.wantScale) << c.what;
  }
}

TEST_F(RenderTest, AHalfSizeViewLooksLikeTheFullOneUnderASharpInterface) {
  const render::DemoScene scene = render::BuildDemoScene(*engine);
  // A camera drawing into a texture first: the main view must still reach the screen after it.
  GameObject* live = engine->CreateGameObject("Live Camera");
  live->transform().localPosition = {0, 3, 10};
  auto* liveCamera = live->AddComponent<Camera>();
  liveCamera->targetTexture = std::make_shared<RenderTexture>(60, 80);
  // A white sprite whose left edge falls inside a pixel pair of the half-size view.
  GameObject* canvas = engine->CreateGameObject("Canvas");
  canvas->AddComponent<Canvas>();
  AddImage(*engine, canvas, {101, 500}, {100, 100}, {1, 1, 1, 1}, WhiteSprite());

  const Picture full = Frame();
  RenderSettings::sceneMaxWidth = 240;
  const Picture half = Frame();

  // The same picture, blockier only along edges: the red box where it was, the
  // fog at the horizon, the colours close on average.
  const render::DemoBox& red = scene.boxes.front();
  const Vector3 s = scene.camera->WorldToScreenPoint(red.center - Vector3(0, 0, red.size.z * 0.5f), 480, 800);
  EXPECT_LT(ColorDistance(half.AtScreen({s.x, s.y}), full.AtScreen({s.x, s.y})), 0.03f);
  double difference = 0;
  for (int y = 0; y < 800; ++y)
    for (int x = 0; x < 480; ++x) difference += ColorDistance(half.At(x, y), full.At(x, y));
  EXPECT_LT(difference / (480.0 * 800.0), 0.02);
  EXPECT_GT(half.DistinctColors(), 200u);
  // Each view pixel fills a 2 x 2 block of the screen (below the panel).
  int splitBlocks = 0;
  for (int y = 400; y < 800; y += 2)
    for (int x = 0; x < 480; x += 2)
      for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}, std::pair{1, 1}})
        if (ColorDistance(half.At(x, y), half.At(x + dx, y + dy)) > 0) ++splitBlocks;
  EXPECT_EQ(splitBlocks, 0);
  // A sprite is drawn at the screen's size: its edge is one pixel sharp.
  const int row = 800 - 550;
  EXPECT_LT(ColorDistance(half.At(101, row), {1, 1, 1, 1}), 0.01f);
  EXPECT_LT(ColorDistance(half.At(100, row), full.At(100, row)), 0.05f) << "left of the panel is the view";
  EXPECT_GT(ColorDistance(half.At(100, row), {1, 1, 1, 1}), 0.1f);
}

// Flat shapes go into the view's blocks, but never above a sprite drawn after
// them, never under one drawn before them, and never across a mask's edge.
TEST_F(RenderTest, FlatShapesAreDrawnInTheViewsBlocksWithoutChangingWhatCoversWhat) {
  GameObject* canvas = BlackScreenCanvas(*engine);
  // A red sprite under a green panel that covers it.
  AddImage(*engine, canvas, {60, 100}, {100, 100}, {1, 0, 0, 1}, WhiteSprite());
  AddImage(*engine, canvas, {51, 91}, {120, 120}, {0, 1, 0, 1});
  // A blue panel with odd edges, alone.
  AddImage(*engine, canvas, {301, 101}, {100, 100}, {0, 0, 1, 1});
  // A yellow panel cut by a mask whose edges are odd.
  GameObject* view = AddImage(*engine, canvas, {251, 301}, {40, 40}, {0, 0, 0, 0});
  view->AddComponent<RectMask>();
  AddImage(*engine, view, {-20, -20}, {80, 80}, {1, 1, 0, 1});
  // A white sprite over a grey panel.
  AddImage(*engine, canvas, {41, 501}, {200, 100}, {0.5f, 0.5f, 0.5f, 1});
  AddImage(*engine, canvas, {61, 521}, {100, 50}, {1, 1, 1, 1}, WhiteSprite());
  RenderSettings::sceneMaxWidth = 240;
  const Picture p = Frame();

  EXPECT_LT(ColorDistance(p.AtScreen({110, 150}), {0, 1, 0, 1}), 0.01f)
      << "the panel still covers the sprite";
  EXPECT_LT(ColorDistance(p.AtScreen({50.5f, 150}), {0, 0, 0, 1}), 0.01f) << "that panel is sharp";
  EXPECT_LT(ColorDistance(p.AtScreen({51.5f, 150}), {0, 1, 0, 1}), 0.01f) << "that panel is sharp";
  EXPECT_LT(ColorDistance(p.AtScreen({350, 150}), {0, 0, 1, 1}), 0.01f);
  EXPECT_LT(ColorDistance(p.AtScreen({300.5f, 150}), p.AtScreen({301.5f, 150})), 0.01f)
      << "the lone panel's left edge is one block";
  EXPECT_LT(ColorDistance(p.AtScreen({400.5f, 150}), p.AtScreen({401.5f, 150})), 0.01f)
      << "the lone panel's right edge is one block";
  EXPECT_LT(ColorDistance(p.AtScreen({250.5f, 320}), {0, 0, 0, 1}), 0.01f) << "cut exactly at the mask";
  EXPECT_LT(ColorDistance(p.AtScreen({251.5f, 320}), {1, 1, 0, 1}), 0.01f) << "cut exactly at the mask";
  EXPECT_LT(ColorDistance(p.AtScreen({291.5f, 320}), {0, 0, 0, 1}), 0.01f) << "cut exactly at the mask";
  EXPECT_LT(ColorDistance(p.AtScreen({60.5f, 540}), {0.5f, 0.5f, 0.5f, 1}), 0.01f) << "the sprite is sharp";
  EXPECT_LT(ColorDistance(p.AtScreen({61.5f, 540}), {1, 1, 1, 1}), 0.01f) << "the sprite is sharp";
  EXPECT_LT(ColorDistance(p.AtScreen({110, 540}), {1, 1, 1, 1}), 0.01f) << "the sprite is above its panel";
}

// In blocks of three the last row reaches past the top of the screen; a flat
// panel that lies on whole blocks is drawn exactly where it is at full size.
TEST_F(RenderTest, AFlatPanelOnWholeBlocksLandsOnTheSamePixels) {
  GameObject* canvas = BlackScreenCanvas(*engine);
  AddImage(*engine, canvas, {30, 600}, {90, 180}, {0.2f, 0.6f, 1, 1});
  AddImage(*engine, canvas, {300, 90}, {150, 30}, {1, 0.4f, 0, 0.6f});
  const Picture full = Frame();
  RenderSettings::sceneMaxWidth = 160;  // 160 x 267 blocks of 3 over 480 x 800
  const Picture blocks = Frame();
  int differ = 0;
  for (int y = 0; y < 800; ++y)
    for (int x = 0; x < 480; ++x)
      if (ColorDistance(full.At(x, y), blocks.At(x, y)) > 0.01f) ++differ;
  EXPECT_EQ(differ, 0);
}
