// The 3D view drawn smaller than a wide screen and scaled up to fill it, under
// an interface drawn at the screen's size.
#include <cmath>
#include <memory>

#include "platform/Camera.hpp"
#include "platform/RenderTexture.hpp"
#include "platform/render/DemoScene.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "render/RenderFixture.hpp"

using namespace platform;

TEST(SceneSize, IsAtMostTheWidestWidthInTheScreensShape) {
  struct Case {
    int width, height, maxWidth, wantWidth, wantHeight;
  };
  const Case cases[] = {
      {480, 800, 540, 480, 800},     // narrower than the limit: the screen's own size
      {540, 960, 540, 540, 960},     // exactly the limit
      {1080, 1920, 540, 540, 960},   // a phone: half in each direction
      {720, 1280, 540, 540, 960},    // a scale that is not a whole number
      {1080, 2340, 540, 540, 1170},  // a taller phone keeps its shape
      {1920, 1080, 540, 540, 304},   // landscape: 303.75 rounds to 304
      {1080, 1920, 0, 1080, 1920},   // no limit
      {8192, 4, 540, 540, 1},        // never an empty view
  };
  for (const Case& c : cases) {
    const render::Renderer::Size size = render::Renderer::SceneSize(c.width, c.height, c.maxWidth);
    EXPECT_EQ(size.width, c.wantWidth) << c.width << "x" << c.height << " at most " << c.maxWidth;
    EXPECT_EQ(size.height, c.wantHeight) << c.width << "x" << c.height << " at most " << c.maxWidth;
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

  // The same picture, softer only along edges: the red box where it was, the
  // fog at the horizon, the colours close on average.
  const render::DemoBox& red = scene.boxes.front();
  const Vector3 s = scene.camera->WorldToScreenPoint(red.center - Vector3(0, 0, red.size.z * 0.5f), 480, 800);
  EXPECT_LT(ColorDistance(half.AtScreen({s.x, s.y}), full.AtScreen({s.x, s.y})), 0.03f);
  double difference = 0;
  for (int y = 0; y < 800; ++y)
    for (int x = 0; x < 480; ++x) difference += ColorDistance(half.At(x, y), full.At(x, y));
  EXPECT_LT(difference / (480.0 * 800.0), 0.02);
  EXPECT_GT(half.DistinctColors(), 200u);
  // The interface is drawn at the screen's size: its edge is one pixel sharp.
  const int row = 800 - 550;
  EXPECT_LT(ColorDistance(half.At(101, row), {1, 1, 1, 1}), 0.01f);
  EXPECT_LT(ColorDistance(half.At(100, row), full.At(100, row)), 0.05f) << "left of the panel is the view";
  EXPECT_GT(ColorDistance(half.At(100, row), {1, 1, 1, 1}), 0.1f);
}
