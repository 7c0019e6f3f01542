#pragma once
#include <string>

#include "platform/Component.hpp"

// The visual theme a segment was decorated in, for looks that follow the
// runner's surroundings (the sky).
class SegmentTheme : public platform::Component {
 public:
  std::string theme;
};
