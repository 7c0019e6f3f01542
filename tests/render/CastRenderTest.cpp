// The cast drawn offscreen: the seven runners and the chaser facing the camera,
// the ten boards below them, each in its own place and each its own picture.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Modules.hpp"
#include "platform/Camera.hpp"
#include "platform/Light.hpp"
#include "platform/MeshRenderer.hpp"
#include "platform/RenderSettings.hpp"
#include "platform/desktop/Window.hpp"
#include "render/RenderFixture.hpp"
#include "runner/ChangeMeshHoverboard.hpp"
#include "scenes/CharacterArt.hpp"

using namespace platform;

namespace {

// Doubles as the key for "nothing drawn here": Drawn skips pixels close to it, so a figure part of
// nearly this colour would go uncounted.
const Color background{0.93f, 0.95f, 0.98f, 1};

struct Cell {
  std::string name;
  Vector3 at;
};

// Fog is off and the clear colour is flat, so a pixel that differs from the background belongs to
// a drawn object.
class CastRender : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    RenderSettings::fog = false;
    GameObject* eye = engine->CreateGameObject("Main Camera");
    eye->tag = "MainCamera";
    eye->transform().localPosition = {0, 0.4f, 19};
    eye->transform().SetLocalEulerAngles({0, 180, 0});  // looking back at the figures' faces
    camera = eye->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::solidColor;
    camera->backgroundColor = background;
    GameObject* sun = engine->CreateGameObject("Sun");
    sun->transform().SetLocalEulerAngles({40, 160, 0});
    sun->AddComponent<Light>();
  }
  // The drawn pixels around a cell's place that are not background, and their mean colour.
  std::pair<int, Color> Drawn(const Picture& p, const Vector3& at, float halfWidth, float halfHeight) const {
    // The camera looks back along z, so larger world x lies further left on screen; that is why
    // the lower corner takes +halfWidth. The min and max below accept the corners in either order.
    const Vector3 lo = camera->WorldToScreenPoint(at + Vector3{halfWidth, -halfHeight, 0}, 480, 800);
    const Vector3 hi = camera->WorldToScreenPoint(at + Vector3{-halfWidth, halfHeight, 0}, 480, 800);
    int n = 0;
    Color sum{0, 0, 0, 0};
    for (int y = static_cast<int>(std::min(lo.y, hi.y)); y < static_cast<int>(std::max(lo.y, hi.y)); ++y)
      for (int x = static_cast<int>(std::min(lo.x, hi.x)); x < static_cast<int>(std::max(lo.x, hi.x)); ++x) {
        const Color c = p.AtScreen({x + 0.5f, y + 0.5f});
        if (ColorDistance(c, background) < 0.04f) continue;
        ++n;
        sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, 1};
      }
    // With no drawn pixel the zero sum is returned as it is, which avoids dividing by zero.
    return {n, n ? Color{sum.r / n, sum.g / n, sum.b / n, 1} : sum};
  }
  // Also saves the picture as a PNG when VELORA_RENDER_OUT names a folder; the checks do not
  // depend on it.
  Picture Shot(const std::string& name) {
    Picture p = Frame();
    if (const char* dir = std::getenv("VELORA_RENDER_OUT"))
      desktop::SavePng((std::filesystem::path(dir) / (name + ".png")).string(), p.width, p.height, p.rgba);
    return p;
  }
  Camera* camera = nullptr;
};

TEST_F(CastRender, EveryRunnerTheChaserAndEveryBoardAreDrawnEachInItsOwnColours) {
  // two rows of four figures, two rows of five boards; x runs right to left on screen
  std::vector<Cell> figures, boards;
  const char* codes[] = {"001", "002", "003", "004", "005", "006", "007", "chaser"};
  // For i = 5 the column is 1 and the row the lower one: x = 3.9 - 2.6 = 1.3, y = 0.4.
  for (int i = 0; i < 8; ++i) figures.push_back({codes[i], {3.9f - 2.6f * (i % 4), i < 4 ? 4.6f : 0.4f, 0}});
  const std::vector<SetupMeshHoverboard>& looks = CharacterArt::BoardLooks();
  // Fatal on purpose, since the loops below index looks up to 9.
  ASSERT_EQ(looks.size(), 10u);
  for (int i = 0; i < 10; ++i)
    boards.push_back({looks[i].id, {4.4f - 2.2f * (i % 5), i < 5 ? -2.9f : -5.4f, 0}});

  for (const Cell& f : figures) {
    GameObject* root = engine->CreateGameObject(f.name);
    // The root sits 1.6 below the cell's centre, so the window of 1.8 up and down that is measured
    // later runs from 0.2 below the root to 3.4 above it.
    root->transform().localPosition = f.at - Vector3{0, 1.6f, 0};
    CharacterArt::BuildFigure(*root, f.name);
  }
  for (std::size_t i = 0; i < boards.size(); ++i) {
    GameObject* board = engine->CreateGameObject(boards[i].name);
    board->transform().localPosition = boards[i].at;
    board->transform().SetLocalEulerAngles({70, 0, 0});  // its top toward the camera, nose down
    board->transform().localScale = {0.62f, 0.62f, 0.62f};
    board->AddComponent<MeshRenderer>(looks[i].mesh, looks[i].material);
  }
  const Picture picture = Shot("cast");

  std::vector<Color> means;
  for (const Cell& f : figures) {
    const auto [pixels, mean] = Drawn(picture, f.at, 1.2f, 1.8f);
    EXPECT_GT(pixels, 1500) << f.name << " is drawn";
    means.push_back(mean);
  }
  // Compares the 28 pairs of the eight figures by mean colour, so two figures built with the same
  // look would fail here.
  for (std::size_t a = 0; a < means.size(); ++a)
    for (std::size_t b = a + 1; b < means.size(); ++b)
      EXPECT_GT(ColorDistance(means[a], means[b]), 0.03f) << figures[a].name << " and " << figures[b].name;
  for (const Cell& b : boards) EXPECT_GT(Drawn(picture, b.at, 1, 1.1f).first, 300) << "board " << b.name;
}

}  // namespace
