#include "scenes/WorldLook.hpp"

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "core/Modules.hpp"
#include "platform/Animator.hpp"
#include "platform/Camera.hpp"
#include "platform/CurvedWorldController.hpp"
#include "platform/Light.hpp"
#include "platform/Material.hpp"
#include "platform/Mesh.hpp"
#include "platform/MeshRenderer.hpp"
#include "platform/RenderSettings.hpp"
#include "runner/CameraController.hpp"
#include "track/ChangeHeightFog.hpp"
#include "track/CurvedController.hpp"
#include "track/FakeCityLift.hpp"
#include "track/RotateSkyBox.hpp"
#include "track/ThemeSky.hpp"
#include "ui/PageMainGame.hpp"

using platform::Color;
using platform::GameObject;
using platform::Vector3;

namespace {

// The sky of each theme: an evening downtown, a bright midday harbour, a purple night line.
// The fog takes the horizon colour, so the far track melts into it.
const std::map<std::string, SkyLook>& SkyLooks() {
  static const std::map<std::string, SkyLook> looks = {
      {"downtown",
       {.top = {0.12f, 0.32f, 0.88f, 1},
        .horizon = {0.94f, 0.84f, 0.76f, 1},
        .light = {1.0f, 0.93f, 0.80f, 1},
        .lightIntensity = 0.95f,
        .ambient = {0.50f, 0.50f, 0.58f, 1},
        .backdrop = {0.98f, 0.86f, 0.80f, 1}}},
      {"harbour",
       {.top = {0.16f, 0.46f, 0.95f, 1},
        .horizon = {0.80f, 0.88f, 0.96f, 1},
        .light = {1.0f, 0.98f, 0.94f, 1},
        .lightIntensity = 1.0f,
        .ambient = {0.55f, 0.57f, 0.62f, 1},
        .backdrop = {0.84f, 0.92f, 1.0f, 1}}},
      {"nightline",
       {.top = {0.10f, 0.06f, 0.30f, 1},
        .horizon = {0.58f, 0.44f, 0.72f, 1},
        .light = {0.80f, 0.80f, 1.0f, 1},
        .lightIntensity = 0.8f,
        .ambient = {0.38f, 0.36f, 0.54f, 1},
        .backdrop = {0.58f, 0.46f, 0.76f, 1}}},
  };
  return looks;
}

// Camera poses: behind and above the runner for the run, in front of it for the menu.
constexpr Vector3 runPoint{0, 9.6f, -13.0f};
constexpr Vector3 runAngle{18, 0, 0};
constexpr Vector3 menuPoint{3.4f, 4.0f, 9.5f};
constexpr Vector3 menuAngle{10, -158, 0};
constexpr Vector3 swingPoint{8.0f, 6.5f, -2.0f};
constexpr Vector3 swingAngle{14, -92, 0};
constexpr float menuMoveSeconds = 1.0f;
constexpr float skylineDepth = 320;  // ahead of the runner

void AddCameraAnimator(GameObject& camera, const platform::Ref<PageMainGame>& page) {
  auto* animator = camera.AddComponent<platform::Animator>();
  animator->AddState({"CameraMenu", 0, false, "", {{0, menuPoint, menuAngle}}, {}});
  animator->AddState({"CameraMenuStart",
                      menuMoveSeconds,
                      false,
                      "CameraMenuRun",
                      {{0, menuPoint, menuAngle},
                       {menuMoveSeconds * 0.45f, swingPoint, swingAngle},
                       {menuMoveSeconds, runPoint, runAngle}},
                      {{menuMoveSeconds, [page] {
                          // the tap's move ends by starting the run
                          if (page) page->StartMainGame();
                        }}}});
  animator->AddState({"CameraMenuRun", 0, false, "", {{0, runPoint, runAngle}}, {}});
  // a reset and a tap in one frame (a run started from another page): the reset first
  animator->AddTransition("CameraMenu", "TriReset", "CameraMenu");
  animator->AddTransition("CameraMenu", "TriPlay", "CameraMenuStart");
  animator->AddTransition("", "TriReset", "CameraMenu");
}

// A cheap skyline far ahead: flat, hazy silhouettes in rows, drawn without fog.
std::shared_ptr<platform::Mesh> BuildSkyline() {
  auto mesh = std::make_shared<platform::Mesh>();
  std::uint32_t state = 0x9e3779b9u;
  auto next = [&](float a, float b) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return a + (b - a) * static_cast<float>(state % 10000) / 9999.0f;
  };
  // hazy greys, tinted by the theme's backdrop colour
  const Color tones[] = {{0.80f, 0.76f, 0.78f, 1}, {0.72f, 0.70f, 0.76f, 1}, {0.66f, 0.66f, 0.72f, 1}};
  struct Row {
    float z, haze, low, high;
  };
  const Row rows[] = {{15, 0.72f, 10, 34}, {-15, 0.58f, 6, 24}};
  for (const Row& row : rows)
    for (float x = -330; x < 330;) {
      const float w = next(6, 18), h = next(row.low, row.high);
      const Color c = Color::Lerp(tones[static_cast<int>(next(0, 2.99f))], {1, 1, 1, 1}, row.haze);
      // a flat face toward the runner, its foot deep enough that the curved horizon always hides it
      const float z = row.z + next(-6, 6);
      mesh->AddQuad({x, -80, z}, {x, h, z}, {x + w, h, z}, {x + w, -80, z}, c);
      if (next(0, 1) < 0.25f)  // a spire now and then
        mesh->AddQuad({x + w * 0.4f, h, z}, {x + w * 0.4f, h + 12, z}, {x + w * 0.6f, h + 12, z},
                      {x + w * 0.6f, h, z}, c);
      x += w + next(-2, 3);
    }
  return mesh;
}

}  // namespace

namespace WorldLook {

void Build(platform::Engine& engine, GameObject& mainCamera, GameObject& panelFakeCity) {
  (void)engine;
  mainCamera.tag = "MainCamera";
  auto* camera = mainCamera.AddComponent<platform::Camera>();
  camera->fieldOfView = 60;
  camera->nearClipPlane = 0.5f;
  camera->farClipPlane = 600;
  camera->clearFlags = platform::CameraClearFlags::skybox;

  AddCameraAnimator(mainCamera, mainCamera.GetComponent<PageMainGame>());
  auto* rig = mainCamera.AddComponent<CameraController>();
  rig->originPoint = runPoint;
  rig->originAngle = runAngle;
  rig->timeFollow = 0.2f;
  // Pickups, the balloon and props up to a small car's size fade out from 9 units before the eye
  // and are gone at 5: the camera, 16 units from the runner, never passes through them.
  rig->nearClearance = {5, 4, 4.5f};
  mainCamera.transform().localPosition = menuPoint;
  mainCamera.transform().SetLocalEulerAngles(menuAngle);

  // sky, fog and light; the theme under the runner picks their colours
  auto sky = std::make_shared<platform::Material>("Sky");
  sky->SetColor("_CloudColor", {1, 0.97f, 0.95f, 1});
  sky->SetFloat("_Clouds", 0.55f);
  platform::RenderSettings::skybox = sky;
  platform::RenderSettings::fog = true;
  mainCamera.AddComponent<RotateSkyBox>()->myMatSky = sky;
  GameObject* sun = mainCamera.engine().CreateGameObject("Sun");
  sun->transform().SetLocalEulerAngles({48, -32, 0});
  auto* light = sun->AddComponent<platform::Light>();

  // the distant city, faded out by the height fog during balloon flights
  auto backdrop = std::make_shared<platform::Material>("BGFakeCity");
  backdrop->emission = 1;
  backdrop->fog = false;
  platform::Engine& e = panelFakeCity.engine();
  GameObject* skyline = e.CreateGameObject("Skyline", &panelFakeCity);
  skyline->transform().localPosition = {0, 0, skylineDepth};
  skyline->AddComponent<platform::MeshRenderer>(BuildSkyline(), backdrop);
  auto* lift = mainCamera.AddComponent<FakeCityLift>();
  lift->panel = &panelFakeCity;
  lift->restY = panelFakeCity.transform().localPosition.y;
  lift->depth = skylineDepth;
  auto* fog = mainCamera.AddComponent<ChangeHeightFog>();
  fog->matBGFakeCity = backdrop;
  fog->ResetValue();
  fog->SetEnabled(false);

  // the curved world; a child of the camera so it wakes with it (the settings dialog switches it)
  GameObject* curved = e.CreateGameObject("CurvedWorld", &mainCamera);
  auto* bend = curved->AddComponent<platform::CurvedWorldController>();
  bend->bendX = 0;
  bend->bendY = 0.5f;
  bend->biasX = 6;
  bend->biasY = 0;
  auto* drift = curved->AddComponent<CurvedController>();
  drift->minXBend = -0.35f;
  drift->maxXBend = 0.35f;
  drift->minYBend = 0.35f;
  drift->maxYBend = 0.6f;
  drift->minXBias = 0;
  drift->maxXBias = 15;
  drift->minYBias = 0;
  drift->maxYBias = 12;
  drift->speedXBend = drift->speedYBend = {-0.002f, 0.002f};  // slow: a bound is met after 10 s or so

  auto* themes = mainCamera.AddComponent<ThemeSky>();
  themes->looks = SkyLooks();
  themes->startTheme = "downtown";
  themes->sky = sky;
  themes->sun = light;
  themes->fog = fog;
  themes->Apply(SkyLooks().at(themes->startTheme));

  if (auto* page = mainCamera.GetComponent<PageMainGame>()) {
    page->cameraController = rig;
    page->changeHeightFog = fog;
  }
}

}  // namespace WorldLook
