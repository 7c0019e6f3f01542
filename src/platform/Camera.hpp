#pragma once
#include <memory>

#include "platform/Component.hpp"
#include "platform/Math.hpp"

namespace platform {

class RenderTexture;

enum class CameraClearFlags { skybox, solidColor, depthOnly };

// Keeps small objects from passing through a camera: bounds of at most
// `maxRadius` that come nearer the eye than `distance` are not drawn, and fade
// in over the next `fade` units. Larger bounds (the ground, buildings) are the
// scenery the eye stands in and always drawn.
struct NearClearance {
  float distance = 0;  // 0: off
  float fade = 0;
  float maxRadius = 0;
  // How opaque, 0 to 1, bounds of `radius` are drawn whose centre is `centerDistance` from the eye.
  float Opacity(float centerDistance, float radius) const;
};

// A view of the scene: looks along its object's forward (+z), up is its +y.
// Cameras draw in order of `depth`; the UI is drawn over the last one that draws
// to the screen.
class Camera : public Component {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  CameraClearFlags clearFlags = CameraClearFlags::skybox;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
  float depth = 0;
  int cullingMask = ~0;  // bit per layer
  NearClearance nearClearance;
  std::shared_ptr<RenderTexture> targetTexture;

  // The enabled camera tagged "MainCamera", else the first enabled camera; null when none.
  static Camera* main();

  // World to view space, with the view looking down -z as OpenGL expects.
  Matrix4 viewMatrix() const;
  Matrix4 projectionMatrix(float aspect) const;
  // Screen pixels (origin lower left, y up) of a world point for a screen of
  // width x height, with the curved-world bend applied; z is the distance in
  // front of the camera (negative: behind).
  Vector3 WorldToScreenPoint(const Vector3& world, int width, int height) const;
  // Same with the screen size of Input.
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  // How opaque world bounds (centre, radius) are drawn by this camera (its near clearance).
  float Opacity(const Vector3& center, float radius) const;

  Camera();
  ~Camera() override;
};

}  // namespace platform
