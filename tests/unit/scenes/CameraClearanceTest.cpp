// The main camera through a hover-bike climb and a balloon flight with its
// landing, played by the autopilot in the real scenes: no small object of the
// world comes so near the eye that it covers much of the screen, and the in-run
// buttons never cover the runner.
#include <algorithm>
#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "app/Autopilot.hpp"
#include "app/SkipTutorial.hpp"
#include "core/Modules.hpp"
#include "items/HeroPickups.hpp"
#include "items/ItemInformation.hpp"
#include "platform/Camera.hpp"
#include "platform/Input.hpp"
#include "platform/Mesh.hpp"
#include "platform/MeshRenderer.hpp"
#include "platform/RenderSettings.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "runner/CharacterData.hpp"
#include "runner/HeroController.hpp"
#include "unit/scenes/GameScenesFixture.hpp"

using namespace platform;

namespace {

struct Screen {
  int width, height;
};
constexpr std::array<Screen, 2> kScreens{{{480, 800}, {1080, 1920}}};

// A rectangle of screen pixels, origin lower left.
struct Area {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  float size() const { return empty() ? 0 : (x1 - x0) * (y1 - y0); }
  Area Clip(const Screen& s) const {
    return {std::max(x0, 0.0f), std::max(y0, 0.0f), std::min(x1, static_cast<float>(s.width)),
            std::min(y1, static_cast<float>(s.height))};
  }
  bool Overlaps(const Area& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// Where the camera draws a mesh: the screen rectangle around its bounds' corners
// (bent as the renderer bends them); `straddles` when some corner is behind the
// near plane while the bounds are in view.
struct Projected {
  bool inView = false, straddles = false;
  Area area;
};

Projected Project(const Camera& camera, const MeshBounds& b, const Matrix4& world, const Screen& s) {
  const Vector3 eye = camera.transform().position();
  const Matrix4 view = camera.viewMatrix();
  const Matrix4 clip =
      camera.projectionMatrix(static_cast<float>(s.width) / static_cast<float>(s.height)) * view;
  Projected p;
  p.area = {1e9f, 1e9f, -1e9f, -1e9f};
  std::array<int, 6> outside{};
  for (int i = 0; i < 8; ++i) {
    const Vector3 local{i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y, i & 4 ? b.max.z : b.min.z};
    const Vector3 bent = RenderSettings::curvedWorld.Apply(Vector3(world * Vector4(local, 1)), eye);
    const Vector4 c = clip * Vector4(bent, 1);
    for (int axis = 0; axis < 3; ++axis) {
      outside[axis * 2] += c[axis] < -c.w;
      outside[axis * 2 + 1] += c[axis] > c.w;
    }
    if (-(view * Vector4(bent, 1)).z < camera.nearClipPlane) {
      p.straddles = true;
      continue;
    }
    const float x = (c.x / c.w * 0.5f + 0.5f) * s.width, y = (c.y / c.w * 0.5f + 0.5f) * s.height;
    p.area = {std::min(p.area.x0, x), std::min(p.area.y0, y), std::max(p.area.x1, x), std::max(p.area.y1, y)};
  }
  p.inView = std::none_of(outside.begin(), outside.end(), [](int n) { return n == 8; });
  return p;
}

bool Drawn(const MeshRenderer& r) {
  return r.enabled() && r.gameObject().activeInHierarchy() && r.mesh && !r.mesh->indices.empty();
}

bool Under(const GameObject& object, const GameObject* root) {
  for (const GameObject* up = &object; up; up = up->parent())
    if (up == root) return true;
  return false;
}

class CameraClearance : public GameScenesTest {
 protected:
  // the physics of a session, at the hero's gravity
  CameraClearance() {
    Physics::ResetSettings();
    Physics::Install(&physics_);
    engine->AddSystem(&physics_);
    if (const CharacterData* characters = CharacterData::Shipped())
      Physics::gravity = {0, -characters->gravity, 0};
  }
  ~CameraClearance() override { Physics::ResetSettings(); }

  // Objects this small are things in the world (pickups, the balloon, props), not its ground.
  static constexpr float kSmall = 6;
  // The rectangle around such an object, weighted by how opaque it is drawn, covers at most this
  // share of the screen. The obstacles the runner meets come to about a fifth by this measure; a
  // coin or the balloon passing through the camera covered all of it.
  static constexpr float kMostShare = 0.25f;

  // Looks at the frame just drawn, on each screen size.
  void Check(const std::string& when) {
    const Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    const Vector3 eye = camera->transform().position();
    std::vector<MeshRenderer*> renderers;
    for (GameObject* root : engine->roots()) root->GetComponentsInChildren(renderers);
    const GameObject* hero = Modules::mainCharacter.get();
    const auto* controller = hero ? hero->GetComponent<HeroController>() : nullptr;
    const GameObject* carried = controller ? controller->myHotAirBalloon.get() : nullptr;
    std::array<Area, kScreens.size()> runner;
    runner.fill({1e9f, 1e9f, -1e9f, -1e9f});
    for (const MeshRenderer* r : renderers) {
      if (!Drawn(*r)) continue;
      const Matrix4 world = r->transform().localToWorldMatrix();
      const MeshBounds bounds = r->mesh->bounds();
      const float scale = std::max(
          {glm::length(Vector3(world[0])), glm::length(Vector3(world[1])), glm::length(Vector3(world[2]))});
      const float radius = glm::length(bounds.max - bounds.min) * 0.5f * scale;
      const Vector3 center(world * Vector4(bounds.center(), 1));
      const bool ofRunner =
          hero && Under(r->gameObject(), hero) && !(carried && Under(r->gameObject(), carried));
      // further than this, bounds this small cover a small share of the screen at most
      if (!ofRunner && (radius > kSmall || glm::length(center - eye) > 10 * kSmall)) continue;
      const float opacity = camera->Opacity(center, radius);
      if (opacity <= 0) continue;
      for (std::size_t k = 0; k < kScreens.size(); ++k) {
        const Screen& s = kScreens[k];
        const Projected p = Project(*camera, bounds, world, s);
        if (!p.inView) continue;
        const float share =
            opacity * (p.straddles ? 1 : p.area.Clip(s).size() / static_cast<float>(s.width * s.height));
        if (share > most_.share)
          most_ = {share, r->gameObject().name + " at " + when + " on " + std::to_string(s.width)};
        if (ofRunner && !p.straddles) {
          Area& a = runner[k];
          a = {std::min(a.x0, p.area.x0), std::min(a.y0, p.area.y0), std::max(a.x1, p.area.x1),
               std::max(a.y1, p.area.y1)};
        }
      }
    }
    if (Modules::statusGame == StatusGame::play)
      for (std::size_t k = 0; k < kScreens.size(); ++k)
        if (!runner[k].empty()) CheckButtons(runner[k], kScreens[k], when);
  }

  // The runner's rectangle against every in-run button on screen.
  void CheckButtons(const Area& runner, const Screen& s, const std::string& when) {
    const GameObject* holder = Modules::containButtonBuy.get();
    if (!holder || !holder->activeInHierarchy()) return;
    for (std::size_t i = 0; i < holder->childCount(); ++i) {
      const GameObject& button = *holder->GetChild(i);
      UiPlacement at;
      if (!button.activeInHierarchy() || !PlaceOnScreen(button, s.width, s.height, at)) continue;
      const Vector2 a = at.ToScreen(at.rectMin), b = at.ToScreen(at.rectMax);
      const Area rect{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
      if (rect.empty()) continue;  // closed
      if (rect.Overlaps(runner) && covered_.empty()) {
        std::ostringstream out;
        out << button.name << " over the runner at " << when << " on " << s.width << "x" << s.height;
        covered_ = out.str();
      }
    }
  }

  struct Most {
    float share = 0;
    std::string what;
  } most_;
  std::string covered_;
  PhysicsWorld physics_{*engine};
};

}  // namespace

TEST_F(CameraClearance, NoPickupNorTheBalloonCoversTheScreenAndNoButtonTheRunnerThroughAClimbAndALanding) {
  GameObject* players = engine->CreateGameObject("Players");
  engine->DontDestroyOnLoad(players);
  players->AddComponent<Autopilot>();
  players->AddComponent<SkipTutorial>();
  Modules::autoTapPlay = true;
  BootToMenu(1);
  // one head start for the climb, one more and a score booster keep both buttons up
  Modules::totalHeadStart = 2;
  Modules::totalScoreBooster = 1;
  Modules::totalSkis = 0;  // every lane change is the autopilot's own

  enum class Phase { toPlay, climb, toBalloon, flight, landed } phase = Phase::toPlay;
  int frame = 0, phaseFrames = 0;
  bool climbed = false, flew = false;
  for (; frame < 60 * 60 && phase != Phase::landed; ++frame, ++phaseFrames) {
    Frames(1);
    ASSERT_NE(Modules::statusGame, StatusGame::over) << "the autopilot crashed at frame " << frame;
    const std::string when = "frame " + std::to_string(frame);
    Check(when);
    HeroController* hero =
        Modules::mainCharacter ? Modules::mainCharacter->GetComponent<HeroController>() : nullptr;
    switch (phase) {
      case Phase::toPlay:
        if (Modules::statusGame != StatusGame::play) phaseFrames = 0;
        if (Modules::allowUseHoverbike && hero && phaseFrames > 60) {
          Input::HeadStart();
          phase = Phase::climb;
          phaseFrames = 0;
        }
        break;
      case Phase::climb:
        climbed = climbed || (Modules::useCable && hero && hero->transform().position().y > 15);
        if (climbed && !HeroController::Lifted() && hero && hero->doneJumpHero) {
          phase = Phase::toBalloon;
          phaseFrames = 0;
        }
        break;
      case Phase::toBalloon:
        if (phaseFrames == 60 && hero) {
          // a balloon at the runner's feet, taken as its collider would take it
          GameObject* balloon = engine->CreateGameObject("BalloonPickup");
          balloon->transform().SetPosition(hero->transform().position());
          balloon->AddComponent<ItemInformation>()->typeItem = TypeItems::balloon;
          hero->gameObject().GetComponent<HeroPickups>()->Take(*balloon->GetComponent<ItemInformation>());
          phase = Phase::flight;
          phaseFrames = 0;
        }
        break;
      case Phase::flight:
        flew = flew || Modules::statusGame == StatusGame::flyScene;
        // the balloon left on the track is gone 3 s after the landing
        if (flew && Modules::statusGame == StatusGame::play && hero && !hero->myHotAirBalloon &&
            phaseFrames > 0)
          phase = Phase::landed;
        break;
      case Phase::landed:
        break;
    }
  }
  ASSERT_TRUE(climbed) << "a hover-bike climb";
  ASSERT_TRUE(flew) << "a balloon flight";
  ASSERT_EQ(phase, Phase::landed);
  // the balloon stays on the track for 3 s after the landing
  for (int i = 0; i < 200; ++i, ++frame) {
    Frames(1);
    Check("frame " + std::to_string(frame) + " after the landing");
  }
  EXPECT_LE(most_.share, kMostShare) << most_.what;
  EXPECT_EQ(covered_, "");
}
