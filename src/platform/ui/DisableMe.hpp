#pragma once
#include "platform/Component.hpp"
#include "platform/GameObject.hpp"

namespace platform {

// Lets an animation switch its own object off (an event at a clip's end).
class DisableMe : public Component {
 public:
  void DisableObjects() { gameObject().SetActive(false); }
};

}  // namespace platform
