#pragma once
#include <memory>

#include "platform/Component.hpp"
#include "platform/Material.hpp"
#include "platform/Math.hpp"

// On the main camera during a balloon flight: the higher the runner, the
// nearer the fog and the fainter the distant city backdrop.
class ChangeHeightFog : public platform::Component {
 public:
  float maxHeight = 50;
  platform::Vector2 fogOrigin{70, 130};
  platform::Vector2 fogMinValue{0, 30};
  std::shared_ptr<platform::Material> matBGFakeCity;
  platform::Color colorOrigin{1, 1, 1, 1};

  // Fog and backdrop back to normal.
  void ResetValue();
  // Fog and backdrop for a runner at height `y`.
  void ApplyHeight(float y);
  void FixedUpdate() override;

 private:
  void SetBackdropAlpha(float alpha);
};
