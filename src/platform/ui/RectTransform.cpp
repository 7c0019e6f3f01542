/*
 * Works out where UI objects lie on the screen, for canvases and the rectangles under them.
 * PlaceOnScreen climbs from an object to its outermost canvas, places that with PlaceCanvas and
 * comes back down with PlaceChild, each step building on its parent's matrix and rectangle. Hit
 * tests invert the final matrix and compare in the object's own space, so rotated and scaled
 * objects are tested exactly.
 */
#include "platform/ui/RectTransform.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/GameObject.hpp"
#include "platform/Input.hpp"
#include "platform/ui/Canvas.hpp"

namespace platform {

namespace {
glm::mat3 Translate(const Vector2& t) {
  glm::mat3 m(1.0f);
  m[2] = glm::vec3(t, 1);
  return m;
}
glm::mat3 RotateScale(float degrees, const Vector2& scale) {
  const float a = glm::radians(degrees), c = std::cos(a), s = std::sin(a);
  glm::mat3 m(1.0f);
  m[0] = glm::vec3(c * scale.x, s * scale.x, 0);
  m[1] = glm::vec3(-s * scale.y, c * scale.y, 0);
  return m;
}
}  // namespace

Vector2 RectTransform::anchoredPosition() const {
  const Vector3& p = transform().localPosition;
  return {p.x, p.y};
}

void RectTransform::SetAnchoredPosition(const Vector2& position) {
  // The position is the transform's own localPosition, so moving either moves both; z is kept.
  Vector3& p = transform().localPosition;
  p.x = position.x;
  p.y = position.y;
}

void RectTransform::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {0, 0};
  SetAnchoredPosition({0, 0});
}

bool RectTransform::ContainsScreenPoint(const Vector2& screen) const {
  UiPlacement placement;
  return PlaceOnScreen(gameObject(), Input::screenWidth, Input::screenHeight, placement) &&
         placement.Contains(screen);
}

Vector2 UiPlacement::ToScreen(const Vector2& local) const {
  const glm::vec3 p = toScreen * glm::vec3(local, 1);
  return {p.x, p.y};
}

bool UiPlacement::Contains(const Vector2& screen) const {
  // An object scaled to zero has no inverse and contains no point.
  if (std::abs(glm::determinant(toScreen)) < 1e-12f) return false;
  const glm::vec3 local = glm::inverse(toScreen) * glm::vec3(screen, 1);
  return local.x >= rectMin.x && local.x <= rectMax.x && local.y >= rectMin.y && local.y <= rectMax.y;
}

float Canvas::ScaleFactor(int width, int height) const {
  const float sw = static_cast<float>(width) / std::max(referenceResolution.x, 1.0f);
  const float sh = static_cast<float>(height) / std::max(referenceResolution.y, 1.0f);
  if (sw <= 0 || sh <= 0) return 1;
  const float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // Blending logarithms gives a geometric mean: a 960 x 800 window has ratios 2 and 1, so at 0.5
  // the scale is √2, about 1.41, not 1.5.
  return std::exp2(std::log2(sw) * (1 - t) + std::log2(sh) * t);
}

Vector2 Canvas::CanvasSize(int width, int height) const {
  const float s = ScaleFactor(width, height);
  return {static_cast<float>(width) / s, static_cast<float>(height) / s};
}

UiPlacement PlaceCanvas(const Canvas& canvas, int width, int height) {
  const float s = canvas.ScaleFactor(width, height);
  UiPlacement p;
  p.toScreen = glm::mat3(1.0f);
  p.toScreen[0][0] = s;
  p.toScreen[1][1] = s;
  p.rectMin = {0, 0};
  p.rectMax = canvas.CanvasSize(width, height);
  return p;
}

UiPlacement PlaceChild(const UiPlacement& parent, const GameObject& child) {
  const RectTransform* rt = child.GetComponent<RectTransform>();
  // An object without a RectTransform is laid out as a centred 100 x 100 rectangle.
  const Vector2 anchorMin = rt ? rt->anchorMin : Vector2(0.5f),
                anchorMax = rt ? rt->anchorMax : Vector2(0.5f);
  const Vector2 pivot = rt ? rt->pivot : Vector2(0.5f), sizeDelta = rt ? rt->sizeDelta : Vector2(100);
  const Vector2 span = parent.rectMax - parent.rectMin;
  const Vector2 aMin = parent.rectMin + anchorMin * span, aMax = parent.rectMin + anchorMax * span;
  // Anchors at one point make sizeDelta the size itself; anchors spanning a 480 wide parent with a
  // sizeDelta of -20 give 460.
  const Vector2 size = (aMax - aMin) + sizeDelta;
  const Transform& t = child.transform();
  const Vector2 pivotAt = aMin + (aMax - aMin) * pivot + Vector2(t.localPosition.x, t.localPosition.y);
  UiPlacement p;
  // Read from the right: scale and rotate about the pivot, move the pivot into place, then apply
  // the parent. Another order would swing the object around its parent's origin.
  p.toScreen = parent.toScreen * Translate(pivotAt) *
               RotateScale(t.localEulerAngles().z, {t.localScale.x, t.localScale.y});
  // The local origin is the pivot, so a 100 wide object with pivot 0.5 runs from -50 to 50.
  p.rectMin = -pivot * size;
  p.rectMax = (Vector2(1) - pivot) * size;
  return p;
}

bool PlaceOnScreen(const GameObject& object, int width, int height, UiPlacement& out) {
  std::vector<const GameObject*> chain;
  for (const GameObject* o = &object; o; o = o->parent()) {
    if (const Canvas* canvas = o->GetComponent<Canvas>()) {
      // The outermost canvas is the root; an inner one is laid out as a child.
      bool outer = true;
      for (const GameObject* up = o->parent(); up; up = up->parent())
        if (up->GetComponent<Canvas>()) outer = false;
      if (outer) {
        UiPlacement p = PlaceCanvas(*canvas, width, height);
        // The chain was gathered from the object upwards, so it is walked in reverse, parents
        // first. It is empty when the object is the root canvas itself.
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) p = PlaceChild(p, **it);
        out = p;
        return true;
      }
    }
    chain.push_back(o);
  }
  // Without a canvas above it the object has no place on the screen, and `out` is left untouched.
  return false;
}

}  // namespace platform
