#pragma once
#include "platform/Component.hpp"

namespace platform {

// Marks a dialog that takes all input while it is open: the EventSystem keeps
// touches, focus and keys inside the front-most open one, and nothing behind
// it (other controls, the page's gestures) sees them.
class Modal : public Component {};

}  // namespace platform
