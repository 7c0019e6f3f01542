#pragma once
#include "platform/Component.hpp"
#include "platform/Math.hpp"

namespace platform {

// A directional light shining along its object's forward (+z). The renderer uses
// the first enabled one; the ambient fill is RenderSettings::ambientLight.
class Light : public Component {
 public:
  Color color{1.0f, 0.95f, 0.85f, 1};
  float intensity = 1;
};

}  // namespace platform
