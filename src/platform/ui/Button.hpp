#pragma once
#include <functional>

#include "platform/ui/Selectable.hpp"

namespace platform {

// A button: a tap that lifts on it, or Enter while it is focused, clicks it.
// Every click plays the click sound the game hooks in, unless the button's
// operation plays its own.
class Button : public Selectable {
 public:
  std::function<void()> onClick;
  bool playClickSound = true;
  static inline std::function<void()> clickSound;

  // Clicks it as a tap would; nothing when it is not interactable.
  void Click();

  void OnRelease(bool inside) override;
  void OnSubmit() override { Click(); }
};

}  // namespace platform
