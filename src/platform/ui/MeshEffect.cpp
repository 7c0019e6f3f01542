/*
 * Finds the mesh's extent along the gradient's axis, then overwrites each vertex's colour, alpha
 * included, by its place in that extent.
 */
#include "platform/ui/MeshEffect.hpp"

#include <algorithm>

namespace platform {

void Gradient::ModifyMesh(std::span<UiVertex> vertices) const {
  if (vertices.empty()) return;
  const bool vertical = gradientType == GradientType::vertical;
  const auto coordinate = [vertical](const UiVertex& v) { return vertical ? v.position.y : v.position.x; };
  float lowest = coordinate(vertices.front()), highest = lowest;
  for (const UiVertex& v : vertices) {
    lowest = std::min(lowest, coordinate(v));
    highest = std::max(highest, coordinate(v));
  }
  if (!(highest > lowest)) return;  // flat (or not finite): nothing to spread the colours over
  const Color start = startColor.ToColor(), end = endColor.ToColor();
  // From 0 to 50 with offset 0.2, a vertex at 40 gets 0.8 - 0.2 = 0.6, so 60% startColor.
  for (UiVertex& v : vertices)
    v.color = Color::Lerp(end, start,
                          std::clamp((coordinate(v) - lowest) / (highest - lowest) - offset, 0.0f, 1.0f));
}

}  // namespace platform
