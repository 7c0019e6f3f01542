#pragma once
#include <functional>

#include "platform/GameObject.hpp"
#include "platform/Ref.hpp"
#include "platform/ui/Selectable.hpp"

namespace platform {

// An on/off switch: a tap or Enter flips it; its graphic (a knob, a tick)
// shows while it is on.
class Toggle : public Selectable {
 public:
  bool isOn = false;
  Ref<GameObject> graphic;
  std::function<void(bool)> onValueChanged;

  void SetIsOn(bool on);

  void OnRelease(bool inside) override;
  void OnSubmit() override;
  void LateUpdate() override;
};

}  // namespace platform
