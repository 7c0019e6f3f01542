/*
 * Checks the parts of the platform that stand between the scene and the screen: world bending,
 * camera projection, touch input, canvas layout and screenshot requests. Nothing is drawn; the
 * tests call the calculations directly and compare points, sizes and queues with worked values.
 * Input and RenderSettings hold static state shared by the whole program, so the fixture resets
 * them around its tests. Input also depends on call order: NewFrame closes one frame's events and
 * moves touches on to their next phase.
 */
#include <gtest/gtest.h>

#include "platform/Camera.hpp"
#include "platform/CurvedWorldController.hpp"
#include "platform/FrameCapture.hpp"
#include "platform/Input.hpp"
#include "platform/RenderSettings.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"
#include "support/EngineFixture.hpp"

using namespace platform;

TEST(CurvedWorld, BendGrowsWithTheSquareOfDistancePastTheBias) {
  struct Case {
    // Filled in the order enabled, x bend, y bend, x bias, y bias. An axis is offset by bend /
    // 1000 * (distance - bias)^2, with a positive y bend pushing downward.
    CurvedWorld bend;
    Vector3 point;
    Vector3 offset;
  };
  // Distance is measured along z from here, so z = 90 is 100 ahead. For the biased case, x gives
  // -2 / 1000 * 100^2 = -20 and y gives -1 / 1000 * 50^2 = -2.5.
  const Vector3 eye(0, 5, -10);
  const Case cases[] = {
      {{true, 0, 1, 0, 0}, {0, 0, 90}, {0, -10, 0}},        // 100 ahead: 1/1000 * 100^2
      {{true, 0, 1, 0, 0}, {0, 0, 190}, {0, -40, 0}},       // twice as far, four times the drop
      {{true, 2, 0, 0, 0}, {3, 1, 40}, {5, 0, 0}},          // sideways, independent of x and y
      {{true, -2, 1, 0, 50}, {0, 0, 90}, {-20, -2.5f, 0}},  // y bends only past its 50-unit bias
      {{true, 1, 1, 0, 0}, {0, 0, -20}, {0, 0, 0}},         // behind the camera: flat
      {{false, 1, 1, 0, 0}, {0, 0, 90}, {0, 0, 0}},         // switched off
  };
  for (const Case& k : cases) {
    const Vector3 o = k.bend.Offset(k.point, eye);
    EXPECT_NEAR(o.x, k.offset.x, 1e-3f);
    EXPECT_NEAR(o.y, k.offset.y, 1e-3f);
    EXPECT_NEAR(o.z, k.offset.z, 1e-3f);
  }
}

// Resets the static state before a test, so that it starts from defaults, and again afterwards, so
// that nothing it set leaks into later tests.
class RenderComponents : public EngineTest {
 protected:
  void SetUp() override {
    RenderSettings::Reset();
    Input::Reset();
  }
  void TearDown() override {
    RenderSettings::Reset();
    Input::Reset();
  }
};

TEST_F(RenderComponents, CurvedWorldControllerDrivesTheSettingsWhileActive) {
  GameObject* o = engine->CreateGameObject("Curved");
  auto* c = o->AddComponent<CurvedWorldController>();
  // Adding the component is enough to switch bending on; the fields edited next are checked only
  // after a frame has run.
  EXPECT_TRUE(RenderSettings::curvedWorld.enabled);
  c->bendY = 1.5f;
  c->biasX = 3;
  Frames(1);
  EXPECT_FLOAT_EQ(RenderSettings::curvedWorld.bendY, 1.5f);
  EXPECT_FLOAT_EQ(RenderSettings::curvedWorld.biasX, 3);
  o->SetActive(false);
  // Both switches of the active state take effect without a frame in between, and the bend set
  // earlier is still there on return.
  EXPECT_FALSE(RenderSettings::curvedWorld.enabled);
  o->SetActive(true);
  EXPECT_TRUE(RenderSettings::curvedWorld.enabled);
  EXPECT_FLOAT_EQ(RenderSettings::curvedWorld.bendY, 1.5f);
}

TEST_F(RenderComponents, CameraProjectsTheWorldWithThePlusZForwardConvention) {
  GameObject* o = engine->CreateGameObject("Main Camera");
  o->tag = "MainCamera";
  auto* camera = o->AddComponent<Camera>();
  GameObject* other = engine->CreateGameObject("Other");
  other->AddComponent<Camera>();
  // The second camera is active as well but has no tag, so it must not become the main one.
  EXPECT_EQ(Camera::main(), camera);
  // A point straight ahead lands in the middle of the 480 x 800 screen, and z holds its distance
  // in front of the camera, which turns negative behind it.
  const Vector3 ahead = camera->WorldToScreenPoint({0, 0, 10}, 480, 800);
  EXPECT_NEAR(ahead.x, 240, 1e-3f);
  EXPECT_NEAR(ahead.y, 400, 1e-3f);
  EXPECT_NEAR(ahead.z, 10, 1e-4f);
  EXPECT_GT(camera->WorldToScreenPoint({1, 0, 10}, 480, 800).x, 240) << "+x is to the right";
  EXPECT_GT(camera->WorldToScreenPoint({0, 1, 10}, 480, 800).y, 400) << "+y is up";
  EXPECT_LT(camera->WorldToScreenPoint({0, 0, -10}, 480, 800).z, 0) << "behind";
  // The top edge of a 60-degree view at distance 10 is 10 * tan(30) up.
  EXPECT_NEAR(camera->WorldToScreenPoint({0, 10 * std::tan(glm::radians(30.0f)), 10}, 480, 800).y, 800,
              0.01f);
  // Turned 90 degrees about y, it looks along +x.
  o->transform().SetLocalEulerAngles({0, 90, 0});
  EXPECT_NEAR(camera->WorldToScreenPoint({10, 0, 0}, 480, 800).x, 240, 1e-3f);
  o->SetActive(false);
  EXPECT_NE(Camera::main(), camera);
}

TEST_F(RenderComponents, TouchPhasesFollowPointerCalls) {
  Input::NewFrame();
  Input::PointerDown(0, {10, 20});
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::touches[0].phase, TouchPhase::began);
  Input::NewFrame();
  EXPECT_EQ(Input::touches[0].phase, TouchPhase::stationary);
  Input::PointerMove(0, {15, 30});
  Input::PointerMove(0, {20, 40});
  EXPECT_EQ(Input::touches[0].phase, TouchPhase::moved);
  // Moves within one frame add up: from {10, 20} by way of {15, 30} to {20, 40} gives {10, 20},
  // not just the last move's {5, 10}.
  EXPECT_EQ(Input::touches[0].deltaPosition, (Vector2{10, 20}));
  Input::NewFrame();
  Input::PointerUp(0, {20, 40});
  EXPECT_EQ(Input::touches[0].phase, TouchPhase::ended);
  // An ended touch stays readable for the rest of its frame and is removed by the next NewFrame.
  Input::NewFrame();
  EXPECT_EQ(Input::touchCount(), 0);

  // A tap inside one frame is seen as began, then ended in the next frame.
  Input::PointerDown(3, {5, 5});
  // The release comes before any NewFrame, so the end is held back one frame; otherwise code that
  // polls once per frame would miss the began phase.
  Input::PointerUp(3, {5, 5});
  EXPECT_EQ(Input::FindTouch(3)->phase, TouchPhase::began);
  Input::NewFrame();
  EXPECT_EQ(Input::FindTouch(3)->phase, TouchPhase::ended);
  Input::NewFrame();
  EXPECT_EQ(Input::FindTouch(3), nullptr);

  // Every event of a frame is kept in order until the frame ends.
  using Kind = InputEvent::Kind;
  Input::PointerDown(1, {7, 8});
  Input::Swipe(SwipeDirection::up);
  Input::DoubleTap();
  Input::HeadStart();
  Input::BackKey();
  // The event keeps the width of 0 as it was given, while Input::screenWidth is raised to 1, as
  // both checks below show.
  Input::SetScreen(0, 600);
  const std::vector<InputEvent> expected{{.kind = Kind::touchDown, .fingerId = 1, .position = {7, 8}},
                                         {.kind = Kind::swipe, .direction = SwipeDirection::up},
                                         {.kind = Kind::doubleTap},
                                         {.kind = Kind::headStart},
                                         {.kind = Kind::back},
                                         {.kind = Kind::screen, .width = 0, .height = 600}};
  EXPECT_EQ(Input::events, expected);
  EXPECT_EQ(std::pair(Input::screenWidth, Input::screenHeight), std::pair(1, 600)) << "never an empty screen";
  Input::NewFrame();
  EXPECT_TRUE(Input::events.empty());
}

TEST_F(RenderComponents, CanvasScaleBlendsWidthAndHeightMatch) {
  GameObject* o = engine->CreateGameObject("Canvas");
  auto* canvas = o->AddComponent<Canvas>();
  struct Case {
    int w, h;
    float match, scale;
  };
  // The scale is (w / 480)^(1 - match) * (h / 800)^match. For 960 x 800 that is 2 at match 0, 1 at
  // match 1, and sqrt(2 * 1) halfway.
  const Case cases[] = {{480, 800, 0.5f, 1},
                        {960, 1600, 0.5f, 2},
                        {960, 800, 0, 2},
                        {960, 800, 1, 1},
                        {960, 800, 0.5f, std::sqrt(2.0f)},
                        {720, 1600, 1, 2}};
  for (const Case& k : cases) {
    canvas->matchWidthOrHeight = k.match;
    EXPECT_NEAR(canvas->ScaleFactor(k.w, k.h), k.scale, 1e-4f) << k.w << "x" << k.h << " match " << k.match;
    // The canvas size is the screen size divided by the scale, so multiplying back must give the
    // pixels again.
    const Vector2 size = canvas->CanvasSize(k.w, k.h);
    EXPECT_NEAR(size.x * k.scale, k.w, 1e-2f);
    EXPECT_NEAR(size.y * k.scale, k.h, 1e-2f);
  }
}

TEST_F(RenderComponents, RectTransformsPlaceByAnchorsPivotAndPosition) {
  // Set on Input as well because ContainsScreenPoint takes no screen size, unlike PlaceOnScreen,
  // which is handed one.
  Input::screenWidth = 960;  // scale 2 at match 0.5
  Input::screenHeight = 1600;
  GameObject* root = engine->CreateGameObject("Canvas");
  root->AddComponent<Canvas>();
  // Bottom-right corner button, 100 x 60, 10 in from the edges.
  GameObject* button = engine->CreateGameObject("Button", root);
  auto* rt = button->AddComponent<RectTransform>();
  // Anchors and pivot all sit at the bottom-right corner, so the position is the gap between the
  // two corners. In canvas units the button spans x 370 to 470 and y 10 to 70, which doubles to
  // pixels 740 to 940 and 20 to 140.
  rt->anchorMin = rt->anchorMax = {1, 0};
  rt->pivot = {1, 0};
  rt->sizeDelta = {100, 60};
  rt->SetAnchoredPosition({-10, 10});
  UiPlacement p;
  ASSERT_TRUE(PlaceOnScreen(*button, 960, 1600, p));
  EXPECT_EQ(p.ToScreen(p.rectMin), (Vector2{(480 - 110) * 2, 20}));
  EXPECT_EQ(p.ToScreen(p.rectMax), (Vector2{(480 - 10) * 2, 140}));
  EXPECT_TRUE(rt->ContainsScreenPoint({900, 100}));
  EXPECT_FALSE(rt->ContainsScreenPoint({900, 150}));
  // A stretched child with a margin, rotated 90 degrees about its centre.
  GameObject* label = engine->CreateGameObject("Label", button);
  auto* lrt = label->AddComponent<RectTransform>();
  lrt->Stretch();
  // On a stretched rect this is added to the parent's size: 100 - 20 = 80 by 60 - 20 = 40. The
  // size is still reported unturned after the rotation.
  lrt->sizeDelta = {-20, -20};
  label->transform().SetLocalEulerAngles({0, 0, 90});
  ASSERT_TRUE(PlaceOnScreen(*label, 960, 1600, p));
  EXPECT_EQ(p.size(), (Vector2{80, 40}));
  // The label's local origin lands on the button's centre, (420, 40) in canvas units and (840, 80)
  // in pixels.
  const Vector2 center = p.ToScreen({0, 0});
  EXPECT_NEAR(center.x, (480 - 60) * 2, 1e-3f);
  EXPECT_NEAR(center.y, 80, 1e-3f);
  // Half the label's width, 40 units, becomes 80 pixels; after the quarter turn they run along y
  // instead of x.
  const Vector2 right = p.ToScreen({40, 0}) - center;  // turned to point up on screen
  EXPECT_NEAR(right.x, 0, 1e-3f);
  EXPECT_NEAR(right.y, 80, 1e-3f);
  // Objects outside a canvas have no placement.
  EXPECT_FALSE(PlaceOnScreen(*engine->CreateGameObject("Loose"), 960, 1600, p));
}

TEST(FrameCapture, HeadlessRequestsAreBoundedAndAnswered) {
  // Empties the shared queue first, so that requests left by other tests cannot count toward the
  // cap.
  TakeScreenshotRequests();
  int refused = 0;
  for (int i = 0; i < 10; ++i)
    RequestScreenshot("shot" + std::to_string(i) + ".png", [&](bool ok) { refused += !ok; });
  // Taking the requests also empties the queue, which keeps no callback that refers to the local
  // counter. Of ten requests, shot0 and shot1 are refused and shot2 to shot9 remain.
  const auto pending = TakeScreenshotRequests();
  EXPECT_EQ(refused, 2) << "the oldest ones beyond the cap are answered false";
  ASSERT_EQ(pending.size(), 8u);
  EXPECT_EQ(pending.front().path, "shot2.png");
  EXPECT_TRUE(TakeScreenshotRequests().empty());
}
