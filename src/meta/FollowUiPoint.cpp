/*
 * Makes a 3D model appear at a point of the interface. Place builds the copy, hands it its
 * settings and runs LateUpdate once. LateUpdate then finds the anchor's rectangle on the screen,
 * turns the chosen point into a position on a plane in front of the camera and applies the spin.
 * Once the anchor is gone, the model destroys itself.
 */
#include "meta/FollowUiPoint.hpp"

#include <cmath>

#include "core/Modules.hpp"
#include "platform/Engine.hpp"
#include "platform/Input.hpp"
#include "platform/Time.hpp"
#include "platform/Transform.hpp"
#include "platform/ui/RectTransform.hpp"

void FollowUiPoint::LateUpdate() {
  const platform::GameObject* point = anchor.get();
  if (!point) {
    engine().Destroy(&gameObject());
    return;
  }
  const platform::Camera* view = camera.get();
  const int width = platform::Input::screenWidth, height = platform::Input::screenHeight;
  platform::UiPlacement placement;
  // With no camera, screen size or placement, the model keeps its last position and angle for this
  // frame.
  if (!view || width <= 0 || height <= 0 || !platform::PlaceOnScreen(*point, width, height, placement))
    return;
  const platform::Vector2 local{(placement.rectMin.x + placement.rectMax.x) / 2,
                                feet ? placement.rectMin.y : (placement.rectMin.y + placement.rectMax.y) / 2};
  const platform::Vector2 screen = placement.ToScreen(local);
  const platform::Transform& eye = view->transform();
  if (const platform::GameObject* shown = clip.get()) {
    // The clip test takes the rectangle's centre even with `feet`, where the model itself stands
    // at the lower edge.
    const platform::Vector2 centre = placement.ToScreen((placement.rectMin + placement.rectMax) * 0.5f);
    const auto* rect = shown->GetComponent<platform::RectTransform>();
    if (rect && !rect->ContainsScreenPoint(centre)) {
      // behind the camera, where nothing is drawn
      transform().SetPosition(eye.position() - eye.forward() * depth);
      // The spin is skipped too, so a hidden model comes back at the angle it had.
      return;
    }
  }
  // the point's place on the plane `depth` in front of the camera
  const float halfHeight = depth * std::tan(view->fieldOfView * 0.5f * 3.14159265f / 180);
  // Half the visible size at that depth: a field of view of 60 degrees and a depth of 8 give a
  // half height of about 4.62, and a 1080 by 1920 screen a half width of about 2.60.
  const float halfWidth = halfHeight * static_cast<float>(width) / static_cast<float>(height);
  // Maps 0..width to -1..1: 810 of 1080 gives 0.5, halfway from the middle to the right edge.
  const float x = (screen.x / static_cast<float>(width) * 2 - 1) * halfWidth;
  const float y = (screen.y / static_cast<float>(height) * 2 - 1) * halfHeight;
  transform().SetPosition(eye.position() + eye.forward() * depth + eye.right() * x + eye.up() * y);
  if (spin != 0) {
    platform::Vector3 angles = transform().localEulerAngles();
    angles.y = std::fmod(angles.y + spin * platform::Time::deltaTime, 360.0f);
    transform().SetLocalEulerAngles(angles);
  }
}

platform::GameObject* FollowUiPoint::Place(const platform::Prefab& model,
                                           const platform::Ref<platform::GameObject>& stage,
                                           const platform::Ref<platform::GameObject>& anchor,
                                           const platform::Ref<platform::Camera>& camera, float scale,
                                           const platform::Vector3& angles, bool feet, float spin,
                                           const platform::Ref<platform::GameObject>& clip) {
  if (!stage || !model.build) return nullptr;
  platform::GameObject* copy = stage->engine().Instantiate(model, stage.get());
  copy->transform().localScale = {scale, scale, scale};
  copy->transform().SetLocalEulerAngles(angles);
  auto* follow = copy->AddComponent<FollowUiPoint>();
  follow->anchor = anchor;
  follow->camera = camera;
  follow->feet = feet;
  follow->spin = spin;
  follow->clip = clip;
  // Run here so that the copy does not wait for its first LateUpdate to reach its place.
  follow->LateUpdate();
  Modules::SetLayer(copy, "KRV-Hero", true);
  return copy;
}
