#pragma once
#include <memory>

#include "platform/Component.hpp"
#include "platform/Math.hpp"

namespace platform {

class Sprite;

enum class FillMethod { none, horizontal, vertical, radial360 };

// A picture on the canvas: sprite, tint and fill amount.
class Image : public Component {
 public:
  std::shared_ptr<Sprite> sprite;
  Color color{1, 1, 1, 1};
  FillMethod fillMethod = FillMethod::none;
  float fillAmount = 1;
};

}  // namespace platform
