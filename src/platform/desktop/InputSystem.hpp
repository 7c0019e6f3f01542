#pragma once
#include "platform/Engine.hpp"

namespace platform::desktop {

class Window;

// Reads the window's events into platform::Input at the start of every frame.
// Adds itself to the engine and removes itself when destroyed.
class InputSystem : public EngineSystem {
 public:
  InputSystem(Engine& engine, Window& window);
  ~InputSystem() override;
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;
  void BeginFrame() override;

 private:
  Engine& engine_;
  Window& window_;
};

}  // namespace platform::desktop
