/*
 * Keeps a list of the living cameras, picks the main one from it and projects world points to the
 * screen. The constructor and destructor maintain the list. Projection and fading both bend the
 * point around the camera's position first, so they agree on where an object appears.
 */
#include "platform/Camera.hpp"

#include <algorithm>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/GameObject.hpp"
#include "platform/Input.hpp"
#include "platform/RenderSettings.hpp"

namespace platform {

namespace {
std::vector<Camera*>& AllCameras() {
  // Built on first use, so a camera constructed during static initialisation finds it ready.
  static std::vector<Camera*> cameras;
  return cameras;
}
}  // namespace

float NearClearance::Opacity(float centerDistance, float radius) const {
  if (distance <= 0 || radius > maxRadius) return 1;
  // The gap runs from the sphere's near side to the clear distance: centre 3, radius 1, distance 1
  // leave 1, which with a fade of 2 gives opacity 0.5.
  const float gap = centerDistance - radius - distance;
  if (gap <= 0) return 0;
  return fade > 0 ? std::min(gap / fade, 1.0f) : 1;
}

Camera::Camera() { AllCameras().push_back(this); }
Camera::~Camera() { std::erase(AllCameras(), this); }

Camera* Camera::main() {
  Camera* first = nullptr;
  for (Camera* c : AllCameras()) {
    if (c->destroyed() || !c->isActiveAndEnabled()) continue;
    if (c->gameObject().tag == "MainCamera") return c;
    // Without a usable camera tagged "MainCamera", the earliest constructed usable one serves.
    if (!first) first = c;
  }
  return first;
}

Matrix4 Camera::viewMatrix() const {
  // The world is left-handed (+z forward); GL views look down -z, so mirror z.
  const Transform& t = transform();
  // The object's scale is left out, so it cannot stretch the view.
  const Matrix4 world = glm::translate(Matrix4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  return glm::scale(Matrix4(1.0f), Vector3(1, 1, -1)) * glm::inverse(world);
}

Matrix4 Camera::projectionMatrix(float aspect) const {
  return glm::perspective(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world, int width, int height) const {
  const Vector3 eye = transform().position();
  const Vector3 bent = RenderSettings::curvedWorld.Apply(world, eye);
  const Vector4 view = viewMatrix() * Vector4(bent, 1);
  const Vector4 clip =
      projectionMatrix(static_cast<float>(width) / static_cast<float>(std::max(height, 1))) * view;
  // Keeps the division finite for a point in the camera's own plane.
  const float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
  // x and y are pixels from the lower left corner; z is the depth, negative behind the camera.
  return {(clip.x / w * 0.5f + 0.5f) * width, (clip.y / w * 0.5f + 0.5f) * height, -view.z};
}

float Camera::Opacity(const Vector3& center, float radius) const {
  const Vector3 eye = transform().position();
  return nearClearance.Opacity(glm::length(RenderSettings::curvedWorld.Apply(center, eye) - eye), radius);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  return WorldToScreenPoint(world, Input::screenWidth, Input::screenHeight);
}

}  // namespace platform
