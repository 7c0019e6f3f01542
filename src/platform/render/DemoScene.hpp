#pragma once
#include <vector>

#include "platform/Math.hpp"

namespace platform {
class Camera;
class Engine;
}  // namespace platform

namespace platform::render {

// A small test and benchmark scene, not game content: a ground strip with three
// lanes, a few coloured boxes, a camera behind and above, a warm light, fog and
// the curved-world bend.
struct DemoSceneOptions {
  float fogStart = 40;
  float fogEnd = 120;
  Color fogColor{0.72f, 0.83f, 0.95f, 1};
  float bendX = 0;
  float bendY = 1;
  bool laneBoxes = true;
  // Side props (houses, trees, coins) are added until the scene holds about this many triangles.
  long long targetTriangles = 0;
};

struct DemoBox {
  Vector3 center;
  Vector3 size;
  Color color;
};

struct DemoScene {
  Camera* camera = nullptr;
  std::vector<DemoBox> boxes;  // the lane boxes, near to far
  long long triangles = 0;     // in all meshes of the scene
};

DemoScene BuildDemoScene(Engine& engine, const DemoSceneOptions& options = {});

}  // namespace platform::render
