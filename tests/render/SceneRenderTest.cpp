/*
 * Draws small scenes offscreen and compares the result with what the CPU side predicts. Tests
 * build on the demo scene, add their own objects or settings, run a frame, then either sample
 * pixels where the camera projects a world point or compare the renderer's counters between two
 * frames. Fog, bend and sky are global RenderSettings, so they must be set before the frame that
 * should show them; the fixture resets them around each test.
 */
#include <filesystem>
#include <memory>

#include "platform/Camera.hpp"
#include "platform/FrameCapture.hpp"
#include "platform/Material.hpp"
#include "platform/Mesh.hpp"
#include "platform/MeshRenderer.hpp"
#include "platform/ParticleSystem.hpp"
#include "platform/ParticleSystemRenderer.hpp"
#include "platform/RenderTexture.hpp"
#include "platform/render/DemoScene.hpp"
#include "render/RenderFixture.hpp"
#include "support/TempDir.hpp"

using namespace platform;

namespace {

// The screen row (from the top) of the horizon for a camera pitched down by `pitch` degrees.
int HorizonRow(const Camera& camera, float pitch, int height) {
  // A level direction seen by a camera pitched down lies above the picture's centre by tan(pitch)
  // / tan(half the field of view), in units of half the height. With a field of view of 60 and a
  // pitch of 15 that is about 0.46, so row 214 of 800; a pitch of 0 gives the middle row, 400.
  const float ndc = std::tan(glm::radians(pitch)) / std::tan(glm::radians(camera.fieldOfView * 0.5f));
  return static_cast<int>((1 - ndc) * 0.5f * height);
}

// The colour is stored in the box's own mesh, not in the material, so boxes of different colours
// can share one material.
GameObject* AddBox(Engine& engine, const Vector3& at, const Vector3& size, const Color& color,
                   std::shared_ptr<Material> material = nullptr) {
  auto mesh = std::make_shared<Mesh>();
  mesh->AddBox({0, 0, 0}, size, color, 4);
  GameObject* o = engine.CreateGameObject("Box");
  o->transform().localPosition = at;
  o->AddComponent<MeshRenderer>(mesh, std::move(material));
  return o;
}

// Loose limits rather than an exact colour, because lighting changes the shade of the red boxes
// tested with it.
bool Reddish(const Color& c) { return c.r > 0.45f && c.g < 0.3f && c.b < 0.3f; }

}  // namespace

TEST_F(RenderTest, DemoFrameHasDetailFogAtTheHorizonAndTheNearBoxAtItsPlace) {
  const render::DemoScene scene = render::BuildDemoScene(*engine);
  const Picture picture = Frame();

  EXPECT_GT(picture.DistinctColors(), 200u) << "a lit, fogged scene has many shades";
  // Just above and below the horizon the sky and the far, fully fogged ground are the fog colour.
  const int horizon = HorizonRow(*scene.camera, 15, picture.height);
  // Rows count downwards, so -4 samples the sky and 3 the ground.
  for (int dy : {-4, 3})
    for (int x : {10, 240, 470})
      EXPECT_LT(ColorDistance(picture.At(x, horizon + dy), RenderSettings::fogColor), 0.05f)
          << "x " << x << " row " << horizon + dy;
  // The red box is drawn where the camera projects its front face centre.
  const render::DemoBox& red = scene.boxes.front();
  // The camera looks along +z, so the face it sees is half the box's depth nearer, at a smaller z
  // than the centre.
  const Vector3 s = scene.camera->WorldToScreenPoint(red.center - Vector3(0, 0, red.size.z * 0.5f), 480, 800);
  const Color c = picture.AtScreen({s.x, s.y});
  EXPECT_TRUE(Reddish(c)) << c.r << " " << c.g << " " << c.b;
  EXPECT_NEAR(s.x, 240, 2) << "the box is in the centre lane";
  // The bottom of the picture is the near ground, not sky.
  EXPECT_GT(ColorDistance(picture.At(240, 795), RenderSettings::fogColor), 0.1f);
}

TEST_F(RenderTest, BendMovesFarGeometryWhereTheCpuBendSays) {
  struct Case {
    float bendX, bendY;
  };
  // The unbent case must stay first: it sets flat, the position from which the later cases measure
  // their shift.
  const Case cases[] = {{0, 0}, {0, 1.5f}, {2, 0}, {-2, 0.8f}};
  // Fog starting at 300 leaves the box at z 70 its full colour, and without the lane boxes nothing
  // of theirs can cover it.
  render::BuildDemoScene(*engine,
                         {.fogStart = 300, .fogEnd = 400, .bendX = 0, .bendY = 0, .laneBoxes = false});
  Camera* camera = Camera::main();
  ASSERT_NE(camera, nullptr);
  const Vector3 far(0, 2, 70);
  AddBox(*engine, far, {3, 3, 1}, {0.95f, 0.1f, 0.1f, 1});
  Vector2 flat{};
  for (const Case& k : cases) {
    RenderSettings::curvedWorld = {true, k.bendX, k.bendY, 0, 0};
    const Picture picture = Frame();
    // The projection follows the bend now in force, so finding red at this point shows that the
    // drawn geometry moved as far as the CPU's answer did.
    const Vector3 s = camera->WorldToScreenPoint(far - Vector3(0, 0, 0.5f), 480, 800);
    if (k.bendX == 0 && k.bendY == 0) flat = {s.x, s.y};
    const Color c = picture.AtScreen({s.x, s.y});
    EXPECT_TRUE(Reddish(c)) << "bend " << k.bendX << "," << k.bendY << ": " << c.r << " " << c.g << " "
                            << c.b;
    if (k.bendX != 0) {
      EXPECT_GT(std::abs(s.x - flat.x), 30) << "the sway moves the box sideways";
    }
    if (k.bendY != 0) {
      EXPECT_LT(s.y, flat.y - 30) << "the bend drops the box";
    }
  }
}

TEST_F(RenderTest, FogBlendsBoxesIntoTheFogColourWithDistance) {
  render::BuildDemoScene(*engine, {.fogStart = 30, .fogEnd = 60, .bendY = 0, .laneBoxes = false});
  Camera* camera = Camera::main();
  struct Case {
    float z;
    float fogShare;  // expected share of fog colour at the box
  };
  // Fog runs from 30 to 60 units, so a share of 0.5 means a front face about 45 units from the
  // eye: (45 - 30) / 30. The distance is measured from the camera, not from z 0.
  const Case cases[] = {{15, 0}, {36, 0.5f}, {85, 1}};
  const Color boxColor{0.9f, 0.1f, 0.1f, 1};
  auto emissive = std::make_shared<Material>("Glow");
  emissive->emission = 1;  // shows its colour unlit, so only fog changes it
  std::vector<GameObject*> boxes;
  for (const Case& k : cases) boxes.push_back(AddBox(*engine, {0, 3, k.z}, {4, 4, 1}, boxColor, emissive));
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    // The boxes stand in line at the same x and y, so the nearer ones must be off or they would
    // hide the one being measured.
    for (std::size_t j = 0; j < boxes.size(); ++j) boxes[j]->SetActive(i == j);
    const Picture picture = Frame();
    const Vector3 front = boxes[i]->transform().position() - Vector3(0, 0, 0.5f);
    const Vector3 s = camera->WorldToScreenPoint(front, 480, 800);
    const float distance = glm::length(front - camera->transform().position());
    const float share = std::clamp((distance - 30) / 30, 0.0f, 1.0f);
    const Color expected = Color::Lerp(boxColor, RenderSettings::fogColor, share);
    EXPECT_LT(ColorDistance(picture.AtScreen({s.x, s.y}), expected), 0.06f) << "box at z " << cases[i].z;
    // Checks the table against the computed share, so that the three cases really cover no fog,
    // partial fog and full fog even if the demo camera moves.
    EXPECT_NEAR(share, cases[i].fogShare, 0.15f);
  }
}

TEST_F(RenderTest, SmallMeshesSharingAMaterialShareOneDrawCall) {
  Camera* camera = render::BuildDemoScene(*engine, {.bendY = 0}).camera;
  (void)camera;
  auto unit = std::make_shared<Mesh>();
  unit->AddBox({0, 0, 0}, {0.8f, 0.8f, 0.8f}, {1, 1, 1, 1});
  auto red = std::make_shared<Material>("Red", Color{1, 0.2f, 0.2f, 1});
  auto blue = std::make_shared<Material>("Blue", Color{0.2f, 0.2f, 1, 1});
  for (int i = 0; i < 100; ++i) {
    GameObject* o = engine->CreateGameObject("Coin");
    // Ten to a row: i = 37 gives row 3, x = 7 - 4.5 = 2.5 and z = 10 + 6 = 16.
    const int row = i / 10;
    o->transform().localPosition = {static_cast<float>(i % 10) - 4.5f, 1, 10 + static_cast<float>(row) * 2};
    // The materials alternate from one object to the next, so sharing draw calls must not depend
    // on equal materials being created side by side.
    o->AddComponent<MeshRenderer>(unit, i % 2 ? red : blue);
  }
  Frame();
  // A copy, so the next frame's counters cannot alter this baseline.
  const RenderStats one = renderer->stats();
  for (int i = 0; i < 100; ++i) {
    GameObject* o = engine->CreateGameObject("Coin");
    const int row = i / 10;
    o->transform().localPosition = {static_cast<float>(i % 10) - 4.5f, 3, 10 + static_cast<float>(row) * 2};
    o->AddComponent<MeshRenderer>(unit, i % 2 ? red : blue);
  }
  Frame();
  const RenderStats two = renderer->stats();
  EXPECT_EQ(two.drawCalls, one.drawCalls) << "100 more boxes in the same two materials add no draw call";
  // A box has six faces of two triangles, so the second hundred adds 1200.
  EXPECT_EQ(two.triangles - one.triangles, 100 * 12);
  EXPECT_EQ(two.meshRenderers - one.meshRenderers, 100);
  EXPECT_LE(two.drawCalls, 6);
}

TEST_F(RenderTest, ObjectsBehindTheCameraOrPastTheFogAreCulled) {
  render::BuildDemoScene(*engine, {.fogStart = 40, .fogEnd = 120});
  Frame();
  // The demo scene has counts of its own, so the checks below use differences from this frame.
  const RenderStats before = renderer->stats();
  AddBox(*engine, {0, 1, -40}, {2, 2, 2}, {1, 1, 1, 1});  // behind
  AddBox(*engine, {0, 1, 400}, {2, 2, 2}, {1, 1, 1, 1});  // beyond the fog
  AddBox(*engine, {0, 1, 30}, {2, 2, 2}, {1, 1, 1, 1});   // in view
  Frame();
  const RenderStats after = renderer->stats();
  EXPECT_EQ(after.culled - before.culled, 2);
  // Three boxes were added but this counter rises by one: it leaves out the culled ones.
  EXPECT_EQ(after.meshRenderers - before.meshRenderers, 1);
}

TEST_F(RenderTest, SmallObjectsNearTheEyeFadeOutAndLargeOnesStay) {
  Camera* camera = render::BuildDemoScene(*engine, {.fogStart = 300, .fogEnd = 400, .bendY = 0}).camera;
  camera->nearClearance = {5, 4, 2};  // gone within 5 units, whole from 9, for bounds up to radius 2
  auto emissive = std::make_shared<Material>("Glow");
  emissive->emission = 1;
  const Color red{0.95f, 0.05f, 0.05f, 1};
  struct Case {
    float side;  // the box's size: a side of 1 has bounds of radius 0.87, one of 4 of 3.5
    float gap;   // from its bounds to the eye
    float seen;  // the share of its colour drawn
  };
  // At a gap of 7 the share is (7 - 5) / 4 = 0.5. The last case is as near as the first, but its
  // radius of about 3.5 exceeds the limit of 2, so it stays whole.
  const Case cases[] = {{1, 3, 0}, {1, 7, 0.5f}, {1, 12, 1}, {4, 3, 1}};
  const Vector3 eye = camera->transform().position(), ahead = camera->transform().forward();
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "side " << k.side << " gap " << k.gap);
    // Half the diagonal of a cube is 0.866 times its side, so the gap is counted from the bounding
    // sphere and not from the centre: side 4 with gap 3 puts the centre about 6.46 units away.
    const Vector3 at = eye + ahead * (k.gap + k.side * 0.866f);
    const Vector3 s = camera->WorldToScreenPoint(at, 480, 800);
    // Read before the box exists, because a faded box is expected to mix with whatever lies behind
    // this point.
    const Color behind = Frame().AtScreen({s.x, s.y});
    GameObject* box = AddBox(*engine, at, {k.side, k.side, k.side}, red, emissive);
    const Color drawn = Frame().AtScreen({s.x, s.y});
    const Color expected = Color::Lerp(behind, red, k.seen);
    EXPECT_LT(ColorDistance(drawn, expected), 0.08f) << drawn.r << " " << drawn.g << " " << drawn.b;
    // Without this the next case would take the old box for its background.
    engine->Destroy(box);
  }
}

TEST_F(RenderTest, SkyRotationTurnsTheCloudsButNotTheHorizon) {
  const render::DemoScene scene = render::BuildDemoScene(*engine);
  auto sky = std::make_shared<Material>("Sky");
  sky->SetFloat("_Clouds", 1);
  RenderSettings::skybox = sky;
  const Picture a = Frame();
  // The same material remains installed as the skybox, so changing its value is enough for the
  // next frame.
  sky->SetFloat("_Rotation", 40);
  const Picture b = Frame();
  const int horizon = HorizonRow(*scene.camera, 15, a.height);
  int changed = 0;
  // Samples a band from 80 to 16 rows above the horizon, 22 rows of 120 points; the 50 changes
  // asked for are about 2% of them.
  for (int row = horizon - 80; row < horizon - 15; row += 3)
    for (int x = 0; x < 480; x += 4)
      if (ColorDistance(a.At(x, row), b.At(x, row)) > 0.05f) ++changed;
  EXPECT_GT(changed, 50) << "clouds moved";
  EXPECT_LT(ColorDistance(b.At(240, horizon - 3), RenderSettings::fogColor), 0.05f);
}

TEST_F(RenderTest, ScreenshotRequestWritesThePictureAsPng) {
  render::BuildDemoScene(*engine);
  TempDir dir;
  const std::string path = (dir.path / "shot.png").string();
  bool answered = false, written = false;
  // The callback writes to locals by reference, so it has to run while this test is still in
  // scope; the next frame is expected to answer it.
  RequestScreenshot(path, [&](bool ok) {
    answered = true;
    written = ok;
  });
  const Picture picture = Frame();
  ASSERT_TRUE(answered);
  ASSERT_TRUE(written);
  int w = 0, h = 0;
  std::vector<std::uint8_t> rgba;
  ASSERT_TRUE(desktop::LoadPng(path, w, h, rgba));
  EXPECT_EQ(w, 480);
  EXPECT_EQ(h, 800);
  // PNG is lossless, so the bytes must match exactly, including the row order.
  EXPECT_EQ(rgba, picture.rgba);
  const std::string direct = (dir.path / "direct.png").string();
  EXPECT_TRUE(render::Screenshot(*engine, direct));
  EXPECT_TRUE(std::filesystem::file_size(direct) > 1000);
}

TEST_F(RenderTest, CameraWithATargetTextureFillsItsPixels) {
  render::BuildDemoScene(*engine);
  GameObject* live = engine->CreateGameObject("Live Camera");
  live->transform().localPosition = {0, 3, 10};
  live->transform().SetLocalEulerAngles({10, 0, 0});
  auto* camera = live->AddComponent<Camera>();
  camera->clearFlags = CameraClearFlags::solidColor;
  // Black, so the red looked for in the middle cannot come from clearing the texture.
  camera->backgroundColor = {0, 0, 0, 1};
  camera->targetTexture = std::make_shared<RenderTexture>(60, 80);
  const Picture screen = Frame();
  const RenderTexture& t = *camera->targetTexture;
  ASSERT_EQ(t.pixels.size(), 60u * 80 * 4);
  EXPECT_EQ(t.frameDrawn, Time::frameCount);
  // It looks down the lane at the red box: red in the middle of its picture.
  const std::uint8_t* mid = &t.pixels[(40 * 60 + 30) * 4];
  // The sample is row 40, column 30 of the 60 x 80 picture.
  EXPECT_GT(mid[0], 110);
  EXPECT_LT(mid[1], 80);
  // The main camera still draws the screen.
  EXPECT_GT(screen.DistinctColors(), 200u);
}

TEST_F(RenderTest, PlayingParticlesDrawGlowingBillboards) {
  const render::DemoScene scene = render::BuildDemoScene(*engine, {.bendY = 0});
  GameObject* fx = engine->CreateGameObject("Sparks");
  fx->transform().localPosition = {0, 4, 12};
  fx->transform().SetLocalEulerAngles({-90, 0, 0});  // emits upwards
  auto* look = fx->AddComponent<ParticleSystemRenderer>();
  look->burst = 60;
  look->emissionRate = 0;
  look->startSpeed = 1;
  look->startColor = {1, 0.9f, 0.2f, 1};
  look->startSize = 0.8f;
  look->startLifetime = 2;
  auto* system = fx->AddComponent<ParticleSystem>();
  // Taken before Play, as the reference for the brightness the particles add.
  const Picture before = Frame();
  system->Play();
  const Picture after = Frame();
  EXPECT_GE(renderer->stats().particles, 50);
  const Vector3 s = scene.camera->WorldToScreenPoint({0, 4, 12}, 480, 800);
  int brighter = 0;
  for (int dy = -30; dy <= 30; dy += 3)
    for (int dx = -30; dx <= 30; dx += 3) {
      const Color a = before.AtScreen({s.x + dx, s.y + dy}), b = after.AtScreen({s.x + dx, s.y + dy});
      // Red and green are summed because the sparks are yellow; blue would tell little.
      if (b.r + b.g > a.r + a.g + 0.1f) ++brighter;
    }
  EXPECT_GT(brighter, 20);
  system->Stop();
  // These frames have to outlast the two-second lifetime, since stopping ends emission but leaves
  // living particles to age.
  for (int i = 0; i < 150; ++i) Frames(1);
  Frame();
  EXPECT_EQ(renderer->stats().particles, 0) << "stopped systems emit no more and old particles die";
}

TEST_F(RenderTest, AnOpenGlEs3ContextDrawsTheSamePicture) {
  render::BuildDemoScene(*engine);
  const Picture core = Frame();
  // Released before the second window opens, while the context that owns its GL objects is still
  // the current one.
  renderer.reset();
  Picture es;
  {
    desktop::Window window;
    ASSERT_TRUE(window.Open(480, 800, "velora-test-es", true));
    // Declared after the window so that it is destroyed first, while its context still exists.
    render::RenderSystem esRenderer(*engine, window);
    ASSERT_TRUE(esRenderer.ok()) << esRenderer.error();
    esRenderer.SetPresent(false);
    Frames(1);
    es = {window.width(), window.height(), esRenderer.ReadPixels()};
  }
  // The second window took over the current context, so the shared one must be made current again
  // before a renderer is built on it. Later tests in this process draw into the same window.
  window_->MakeCurrent();
  renderer = std::make_unique<render::RenderSystem>(*engine, *window_);
  ASSERT_EQ(es.rgba.size(), core.rgba.size());
  int differing = 0;
  for (int y = 0; y < core.height; y += 2)
    for (int x = 0; x < core.width; x += 2)
      if (ColorDistance(core.At(x, y), es.At(x, y)) > 0.03f) ++differing;
  // Every second pixel both ways is a quarter of the picture: 96000 samples at 480 x 800, so fewer
  // than 960 may differ.
  EXPECT_LT(differing, core.width * core.height / 4 / 100) << "under 1% of pixels differ";
}
