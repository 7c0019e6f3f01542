/*
 * Builds a self-contained scene from a handful of options: global render settings, a camera, a
 * sun, a ground strip, optional lane boxes and filler props. Each mesh placed adds its triangles
 * to scene.triangles, and that running total decides whether props are added and when they stop,
 * so the ground and boxes must be counted first. Objects are created through the engine; the
 * returned DemoScene holds a plain pointer to the camera and copies of the box data.
 */
#include "platform/render/DemoScene.hpp"

#include <memory>

#include "platform/Camera.hpp"
#include "platform/Engine.hpp"
#include "platform/Light.hpp"
#include "platform/Material.hpp"
#include "platform/Mesh.hpp"
#include "platform/MeshRenderer.hpp"
#include "platform/RenderSettings.hpp"

namespace platform::render {

DemoScene BuildDemoScene(Engine& engine, const DemoSceneOptions& options) {
  DemoScene scene;
  // RenderSettings is static state, so these values outlast the call and apply to whatever else
  // reads them, not just to this scene.
  RenderSettings::fog = true;
  RenderSettings::fogStartDistance = options.fogStart;
  RenderSettings::fogEndDistance = options.fogEnd;
  RenderSettings::fogColor = options.fogColor;
  // The bend is switched on when either amount is non-zero; the default options have bendY at 1,
  // so it is on unless a caller sets both to 0.
  RenderSettings::curvedWorld = {options.bendX != 0 || options.bendY != 0, options.bendX, options.bendY, 0,
                                 0};

  GameObject* cameraObject = engine.CreateGameObject("Main Camera");
  cameraObject->tag = "MainCamera";
  cameraObject->transform().localPosition = {0, 7, -9};
  cameraObject->transform().SetLocalEulerAngles({15, 0, 0});
  scene.camera = cameraObject->AddComponent<Camera>();

  GameObject* light = engine.CreateGameObject("Sun");
  light->transform().SetLocalEulerAngles({50, -30, 0});
  light->AddComponent<Light>();

  // Ground: a long strip split along z so it bends, with lane markings.
  auto ground = std::make_shared<Mesh>();
  // The strip is 210 long and centred at z = 95, so it runs from -10, just behind the camera at
  // -9, to 200. Its 42 segments are 5 units each; with too few the bend would show as straight
  // facets.
  ground->AddPlane({0, 0, 95}, {18, 210}, {0.45f, 0.47f, 0.5f, 1}, 1, 42);
  for (float x : {-2.5f, 2.5f})
    ground->AddBox({x, 0.02f, 95}, {0.3f, 0.04f, 210}, {0.95f, 0.95f, 0.9f, 1}, 42);
  // The side strips are 2 wide and centred 10 from the middle, so they cover 9 to 11 and meet the
  // edge of the 18-wide ground. Their tops lie at y = 0.4, the height the trees are placed at
  // below.
  ground->AddBox({-10, 0.2f, 95}, {2, 0.4f, 210}, {0.3f, 0.6f, 0.3f, 1}, 42);
  ground->AddBox({10, 0.2f, 95}, {2, 0.4f, 210}, {0.3f, 0.6f, 0.3f, 1}, 42);
  engine.CreateGameObject("Ground")->AddComponent<MeshRenderer>(ground);
  scene.triangles += static_cast<long long>(ground->triangleCount());

  // Lane boxes, each its own object with a shared unit-box mesh.
  auto unit = std::make_shared<Mesh>();
  // With sides of length 1, an object's localScale is directly the size of its box in world units.
  unit->AddBox({0, 0, 0}, {1, 1, 1}, {1, 1, 1, 1});
  const struct {
    Vector3 center, size;
    Color color;
  } boxes[] = {{{0, 1.25f, 20}, {2.5f, 2.5f, 2.5f}, {0.9f, 0.15f, 0.12f, 1}},
               {{-5, 1.5f, 32}, {3, 3, 6}, {0.15f, 0.35f, 0.9f, 1}},
               {{5, 0.6f, 44}, {3.5f, 1.2f, 1}, {0.95f, 0.8f, 0.1f, 1}},
               {{0, 2, 60}, {3, 4, 10}, {0.2f, 0.75f, 0.3f, 1}},
               {{-5, 2, 85}, {3, 4, 12}, {0.8f, 0.3f, 0.8f, 1}}};
  auto material = std::make_shared<Material>("Boxes");
  for (const auto& b : boxes) {
    // Without lane boxes, scene.boxes stays empty and the triangle total holds the ground alone.
    if (!options.laneBoxes) break;
    GameObject* o = engine.CreateGameObject("Box");
    o->transform().localPosition = b.center;
    o->transform().localScale = b.size;
    auto* r = o->AddComponent<MeshRenderer>(unit, material);
    r->color = b.color;
    // Entries follow the order of the table above, which must stay sorted by z to keep the list
    // near to far.
    scene.boxes.push_back({b.center, b.size, b.color});
    scene.triangles += static_cast<long long>(unit->triangleCount());
  }

  // Side props up to the triangle target: houses, trees and coins.
  if (options.targetTriangles > scene.triangles) {
    auto house = std::make_shared<Mesh>();
    house->AddBox({0, 3, 0}, {5, 6, 6}, {0.85f, 0.6f, 0.45f, 1});
    house->AddBox({0, 6.5f, 0}, {5.4f, 1, 6.4f}, {0.6f, 0.25f, 0.2f, 1});
    for (int i = 0; i < 3; ++i)
      house->AddBox({-2.55f, 1.5f + 1.8f * i, 0}, {0.1f, 1, 4}, {0.3f, 0.4f, 0.55f, 1});
    auto tree = std::make_shared<Mesh>();
    tree->AddCylinder({0, 0, 0}, 0.3f, 2, 8, {0.45f, 0.3f, 0.15f, 1});
    tree->AddSphere({0, 3, 0}, 1.4f, 6, 10, {0.2f, 0.6f, 0.25f, 1});
    auto coin = std::make_shared<Mesh>();
    coin->AddCylinder({0, -0.1f, 0}, 0.6f, 0.2f, 14, {1, 0.82f, 0.2f, 1});
    auto props = std::make_shared<Material>("Props");
    auto gold = std::make_shared<Material>("Coins");
    gold->emission = 0.35f;
    // The total is tested before each prop, so the last one may overshoot the target by less than
    // its own mesh. The loop ends only because the meshes add triangles.
    for (int i = 0; scene.triangles < options.targetTriangles; ++i) {
      // There are 40 depth slots, from z = 6 to 126.9. From i = 40 on, houses and trees land on
      // earlier positions, which adds load without making the scene longer.
      const float z = 6.0f + static_cast<float>(i % 40) * 3.1f;
      const int kind = i % 5;
      GameObject* o = engine.CreateGameObject("Prop");
      std::shared_ptr<Mesh> mesh;
      if (kind == 0 || kind == 1) {
        mesh = house;
        o->transform().localPosition = {kind == 0 ? -14.0f : 14.0f, 0, z};
        o->transform().SetLocalEulerAngles({0, kind == 0 ? 0.0f : 180.0f, 0});
        o->AddComponent<MeshRenderer>(mesh, props);
      } else if (kind == 2 || kind == 3) {
        mesh = tree;
        o->transform().localPosition = {kind == 2 ? -10.5f : 10.5f, 0.4f, z + 1.5f};
        o->AddComponent<MeshRenderer>(mesh, props);
      } else {
        mesh = coin;
        // Every fifth prop is a coin, and successive coins step through the lanes: i = 4 gives x =
        // -5, i = 9 gives 0, i = 14 gives 5.
        o->transform().localPosition = {static_cast<float>((i / 5) % 3 - 1) * 5.0f, 1, z};
        o->transform().SetLocalEulerAngles({90, 0, 0});
        o->AddComponent<MeshRenderer>(mesh, gold);
      }
      scene.triangles += static_cast<long long>(mesh->triangleCount());
    }
  }
  return scene;
}

}  // namespace platform::render
