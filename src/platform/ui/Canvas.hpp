#pragma once
#include "platform/Component.hpp"
#include "platform/Math.hpp"

namespace platform {

// Root of a screen-space UI tree laid out in reference pixels (480 x 800) and
// scaled to the window: the scale blends matching the width (0) and the height
// (1), and the canvas spans the whole window in reference pixels at that scale.
// Canvases draw over the 3D view in order of sortingOrder, children over
// parents and later siblings over earlier ones.
class Canvas : public Component {
 public:
  Vector2 referenceResolution{480, 800};
  float matchWidthOrHeight = 0.5f;
  int sortingOrder = 0;

  float ScaleFactor(int width, int height) const;
  // The canvas's size in reference pixels on a screen of width x height.
  Vector2 CanvasSize(int width, int height) const;
};

// Fades a UI subtree: its alpha multiplies every colour under it; an
// uninteractable group is left out of hit tests by the UI code.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

}  // namespace platform
