#pragma once
#include "platform/Component.hpp"

namespace platform {

// The scene object that carries the curved world. While it is active and
// enabled its four parameters drive RenderSettings::curvedWorld (copied when it
// is enabled and after every frame's updates); when it is disabled or its
// object deactivated the world is flat.
class CurvedWorldController : public Component {
 public:
  float bendX = 0;
  float bendY = 0;
  float biasX = 0;
  float biasY = 0;

  // Copies the parameters into the render settings now.
  void Apply() const;

  void OnEnable() override { Apply(); }
  void LateUpdate() override { Apply(); }
  void OnDisable() override;
};

}  // namespace platform
