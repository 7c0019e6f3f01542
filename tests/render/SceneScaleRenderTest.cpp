// The 3D view drawn smaller than a wide screen and scaled up to fill it, under
// an interface drawn at the screen's size.
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "platform/Camera.hpp"
#include "platform/RenderTexture.hpp"
#include "platform/render/DemoScene.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "render/RenderFixture.hpp"

using namespace platform;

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

TEST_F(RenderTest, AHalfSizeViewLooksLikeTheFullOneUnderASharpInterface) {
  const render::DemoScene scene = render::BuildDemoScene(*engine);
  // A camera drawing into a texture first: the main view must still reach the screen after it.
  GameObject* live = engine->CreateGameObject("Live Camera");
  live->transform().localPosition = {0, 3, 10};
  auto* liveCamera = live->AddComponent<Camera>();
  liveCamera->targetTexture = std::make_shared<RenderTexture>(60, 80);
  // A white panel whose left edge falls inside a pixel pair of the half-size view.
  GameObject* canvas = engine->CreateGameObject("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* panel = engine->CreateGameObject("Panel", canvas);
  auto* rect = panel->AddComponent<RectTransform>();
  rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
  rect->sizeDelta = {100, 100};
  rect->SetAnchoredPosition({101, 500});
  panel->AddComponent<Image>()->color = {1, 1, 1, 1};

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
  // The interface is drawn at the screen's size: its edge is one pixel sharp.
  const int row = 800 - 550;
  EXPECT_LT(ColorDistance(half.At(101, row), {1, 1, 1, 1}), 0.01f);
  EXPECT_LT(ColorDistance(half.At(100, row), full.At(100, row)), 0.05f) << "left of the panel is the view";
  EXPECT_GT(ColorDistance(half.At(100, row), {1, 1, 1, 1}), 0.1f);
}
