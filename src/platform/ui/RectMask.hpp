#pragma once
#include "platform/Component.hpp"

namespace platform {

// Clips what its object's children draw to the object's rectangle (its
// upright bounds on the screen), as a scrolling list's viewport does.
class RectMask : public Component {};

}  // namespace platform
