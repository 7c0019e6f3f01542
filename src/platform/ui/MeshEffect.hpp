#pragma once
#include <cstdint>
#include <span>

#include "platform/Component.hpp"
#include "platform/Math.hpp"

namespace platform {

// A corner of a drawn image or text: where it lies in the object's own space
// (reference pixels, origin at its pivot) and its colour.
struct UiVertex {
  Vector2 position{0, 0};
  Color color{1, 1, 1, 1};
};

// A hook on how an Image or Text on the same object is drawn: while enabled,
// the renderer hands it the vertices of the object's mesh, coloured as the
// object would colour them, whenever it builds the mesh. A canvas group's fade
// applies afterwards.
class MeshEffect : public Component {
 public:
  virtual void ModifyMesh(std::span<UiVertex> vertices) const = 0;
};

// RGBA, each channel 0..255.
struct Color32 {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

enum class GradientType { vertical, horizontal };

// Colours the mesh from endColor at its lowest (or leftmost) vertex to
// startColor at its highest (or rightmost): t = (coordinate − lowest) /
// (highest − lowest) − offset, kept within 0 to 1. A flat mesh, whose highest
// and lowest coincide, is left as it is.
class Gradient : public MeshEffect {
 public:
  GradientType gradientType = GradientType::vertical;
  float offset = 0;
  Color32 startColor{255, 255, 255, 255};
  Color32 endColor{0, 0, 0, 255};

  void ModifyMesh(std::span<UiVertex> vertices) const override;
};

}  // namespace platform
