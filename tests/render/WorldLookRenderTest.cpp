// The real main scene drawn offscreen: the track, its obstacles and the runner
// read, the fog melts into the sky at the horizon, the world bends.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/GameConfig.hpp"
#include "core/MainPageBase.hpp"
#include "core/Modules.hpp"
#include "core/SaveLoadData.hpp"
#include "platform/Camera.hpp"
#include "platform/Paths.hpp"
#include "platform/RenderSettings.hpp"
#include "platform/desktop/Window.hpp"
#include "render/RenderFixture.hpp"
#include "runner/CameraController.hpp"
#include "scenes/CharacterArt.hpp"
#include "scenes/GameScenes.hpp"
#include "track/BarrierController.hpp"
#include "track/LevelData.hpp"
#include "track/TerrainController.hpp"

using namespace platform;

namespace {

class WorldLookRender : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    Modules::RestoreInitialValues();
    SaveLoadData::Open({});
    SaveLoadData::khoaBiMat = "test-";
  }
  void TearDown() override {
    Modules::RestoreInitialValues();
    SaveLoadData::Close();
    SaveLoadData::khoaBiMat = GameConfig::Get().saveCipherKey;
    RenderTest::TearDown();
  }

  // Loads "Loading" and runs until the main scene stands, in the menu.
  void BootMainGame() {
    const std::filesystem::path track = DataRoot() / "track";
    if (!std::filesystem::exists(track / "segments.json") || !std::filesystem::exists(track / "scenes.json"))
      GTEST_SKIP() << "no segments or scenes in " << track << " (set VELORA_DATA)";
    std::vector<std::string> errors;
    ASSERT_TRUE(RegisterGameScenes(*engine, errors)) << (errors.empty() ? "" : errors.front());
    ASSERT_TRUE(engine->LoadScene("Loading"));
    for (int i = 0; i < 60 * 60 && engine->activeScene() != "MainGame"; ++i) Frames(1);
    ASSERT_EQ(engine->activeScene(), "MainGame");
    Frames(2);
    camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    if (!Modules::mainCharacter) {
      // no character prefab in this build yet: a plain figure where the runner stands
      GameObject* runner = engine->CreateGameObject("Runner");
      CharacterArt::BuildFigure(*runner, Modules::codeHeroUse);
      Modules::mainCharacter = runner;
    }
  }

  // Starts a run past the tutorial and plays `seconds` of it after the start animation.
  void Play(float seconds) {
    Modules::gameGuide = "NO";
    Modules::autoTapPlay = true;
    Modules::MainPage()->ResetGame();
    for (int i = 0; i < 5 * 60 && Modules::statusGame != StatusGame::play; ++i) Frames(1);
    Frames(static_cast<int>(seconds * 60));
  }

  Picture Shot(const std::string& name) {
    Picture p = Frame();
    if (const char* dir = std::getenv("VELORA_RENDER_OUT"))
      desktop::SavePng((std::filesystem::path(dir) / (name + ".png")).string(), p.width, p.height, p.rgba);
    return p;
  }

  Vector3 Screen(const Vector3& world) const { return camera->WorldToScreenPoint(world, 480, 800); }

  Camera* camera = nullptr;
};

// Colours that differ by more than `gap` in some channel count as different.
std::size_t Clusters(const std::vector<Color>& colors, float gap) {
  std::vector<Color> kept;
  for (const Color& c : colors) {
    bool near = false;
    for (const Color& k : kept) near = near || ColorDistance(c, k) < gap;
    if (!near) kept.push_back(c);
  }
  return kept.size();
}

}  // namespace

TEST_F(WorldLookRender, RunReadsTrackObstaclesAndRunnerAndFogsIntoTheSky) {
  BootMainGame();
  if (IsSkipped()) return;
  Play(1.9f);
  ASSERT_EQ(Modules::statusGame, StatusGame::play);
  const Picture p = Shot("run");

  EXPECT_GT(p.DistinctColors(), 800u) << "a lit, fogged, detailed scene";
  const Color fog = RenderSettings::fogColor;
  const Color sky = RenderSettings::skybox ? RenderSettings::skybox->GetColor("_HorizonColor", fog) : fog;
  EXPECT_LT(ColorDistance(sky, fog), 0.01f) << "the fog is the sky's horizon colour";

  // Above it the sky turns blue (clouds drift through, so the bluest pixel of the top rows counts).
  Color bluest = p.At(0, 0);
  for (int y = 0; y < 60; y += 3)
    for (int x = 0; x < 480; x += 4)
      if (p.At(x, y).b - p.At(x, y).r > bluest.b - bluest.r) bluest = p.At(x, y);
  EXPECT_GT(bluest.b - bluest.r, 0.08f);
  EXPECT_GT(ColorDistance(bluest, fog), 0.15f);

  // The runner stands in the lower third, in the middle, and is drawn there.
  const Vector3 runner = Modules::mainCharacter->transform().position();
  const Vector3 feet = Screen(runner), head = Screen(runner + Vector3(0, 3.2f, 0));
  EXPECT_NEAR(feet.x, 240, 40);
  EXPECT_GT(feet.y, 30);
  EXPECT_LT(head.y, 800 / 2.0f) << "the whole runner is low on the screen";
  EXPECT_LT(feet.y, 800 / 3.0f);
  const Vector3 chest = Screen(runner + Vector3(0, 1.6f, 0));
  const Color figure = p.AtScreen({chest.x, chest.y});
  const Vector3 beside = Screen(runner + Vector3(2.5f, 0.05f, 0));
  EXPECT_GT(ColorDistance(figure, p.AtScreen({beside.x, beside.y})), 0.12f)
      << "the figure stands out from the ground";

  // Obstacles in view are drawn in colours of their own, distinct from each other and the fog.
  std::vector<BarrierController*> barriers;
  for (GameObject* root : engine->roots()) root->GetComponentsInChildren(barriers);
  std::vector<Color> seen;
  for (BarrierController* b : barriers) {
    const Vector3 at = b->transform().position();
    if (at.z < 12 || at.z > 90 || std::abs(at.x) > 8) continue;
    GameObject* collider = b->gameObject().Find("Collider0");
    if (!collider || !collider->activeInHierarchy()) continue;
    const Vector3 c = collider->transform().position(), size = collider->transform().localScale;
    const Vector3 face = Screen({c.x, c.y, c.z - size.z * 0.5f});
    if (face.z <= 0 || face.x < 0 || face.x >= 480 || face.y < 0 || face.y >= 800) continue;
    const Color color = p.AtScreen({face.x, face.y});
    EXPECT_GT(ColorDistance(color, fog), 0.08f) << b->gameObject().name << " at z " << at.z;
    seen.push_back(color);
  }
  EXPECT_GE(seen.size(), 2u) << "obstacles ahead in view";
  EXPECT_GE(Clusters(seen, 0.15f), 2u) << "in more than one colour";

  // Without the content (obstacles, pickups, runner) and the distant city the ground shows: where
  // it leaves sight it is the fog colour, while the track 60 units ahead still reads.
  std::vector<GameObject*> hidden{Modules::mainCharacter.get(),
                                  TerrainController::Instance()->panelFakeCity.get()};
  for (const auto& segment : TerrainController::Instance()->listShowTerrain)
    for (std::size_t i = 0; segment && i < segment->gameObject().childCount(); ++i) {
      GameObject* part = segment->gameObject().GetChild(i);
      if (part->name != "GroundArt" && part->name != "TwoSide" && part->activeSelf()) hidden.push_back(part);
    }
  for (GameObject* o : hidden) o->SetActive(false);
  const Picture bare = Shot("run-bare");
  for (GameObject* o : hidden) o->SetActive(true);
  // The lanes curve away over a crest; where they leave sight they have melted into the fog.
  for (float x : {-5.0f, 0.0f, 5.0f}) {
    float crest = 0, top = -1;
    for (float z = 30; z < 220; z += 1) {
      const Vector3 s = Screen({x, 0.02f, z});
      if (s.y <= top) break;
      top = s.y;
      crest = z;
    }
    EXPECT_GT(crest, 100) << "the track is in view to at least 100 units ahead";
    EXPECT_LT(crest, 160);
    const Vector3 at{x, 0.02f, crest - 6};
    const float share =
        std::clamp((glm::length(at - camera->transform().position()) - RenderSettings::fogStartDistance) /
                       (RenderSettings::fogEndDistance - RenderSettings::fogStartDistance),
                   0.0f, 1.0f);
    EXPECT_GT(share, 0.75f) << "the crest lies deep in the fog";
    const Vector3 s = Screen(at);
    EXPECT_LT(ColorDistance(bare.AtScreen({s.x, s.y}), fog), (1 - share) * 0.6f + 0.04f) << "lane at x " << x;
  }
  // About 120 units of track are in view: 110 ahead is on screen, 60 ahead is still clear of the fog.
  const Vector3 far = Screen({0, 0, 110}), mid = Screen({0, 0.05f, 60});
  EXPECT_GT(far.y, 400) << "the far track is in the upper half";
  EXPECT_LT(far.y, 790);
  EXPECT_GT(ColorDistance(bare.AtScreen({mid.x, mid.y}), fog), 0.1f) << "the track at 60 units reads";

  // The world is bent: the far track drops on screen.
  EXPECT_TRUE(RenderSettings::curvedWorld.enabled);
  EXPECT_GT(RenderSettings::curvedWorld.bendY, 0);
  const Vector3 bent = Screen({0, 0, 110});
  const CurvedWorld saved = RenderSettings::curvedWorld;
  RenderSettings::curvedWorld.enabled = false;
  EXPECT_GT(Screen({0, 0, 110}).y - bent.y, 5) << "the bend drops the far track on screen";
  RenderSettings::curvedWorld = saved;
}

TEST_F(WorldLookRender, MenuShowsTheRunnerInFrontOfTheCameraBeforeTheRigTakesOver) {
  BootMainGame();
  if (IsSkipped()) return;
  Frames(30);
  ASSERT_EQ(Modules::statusGame, StatusGame::menu);
  auto* rig = camera->gameObject().GetComponent<CameraController>();
  ASSERT_NE(rig, nullptr);
  EXPECT_FALSE(rig->mesStartFollow) << "the rig waits for the menu camera move";
  const Picture p = Shot("menu");
  EXPECT_GT(p.DistinctColors(), 500u);
  const Vector3 runner = Modules::mainCharacter->transform().position();
  const Vector3 chest = Screen(runner + Vector3(0, 1.6f, 0));
  ASSERT_GT(chest.z, 0) << "the menu camera faces the runner";
  EXPECT_GT(chest.x, 80);
  EXPECT_LT(chest.x, 400);
  EXPECT_GT(chest.y, 80);
  EXPECT_LT(chest.y, 720);

  // a tap: the camera swings behind the runner and the rig follows from then on
  Play(1.4f);
  EXPECT_TRUE(rig->mesStartFollow);
  EXPECT_EQ(rig->objectFollow.get(), Modules::mainCharacter.get());
  const Vector3 behind = camera->transform().position() - runner;
  EXPECT_LT(behind.z, -5) << "behind the runner";
  EXPECT_GT(behind.y, 5) << "and above it";
  Shot("run-start");
}
