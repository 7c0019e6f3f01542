/*
 * Hooks the window's event queue into the engine's frame loop; engine and window are borrowed, so
 * both must outlive the object.
 */
#include "platform/desktop/InputSystem.hpp"

#include "platform/desktop/Window.hpp"

namespace platform::desktop {

InputSystem::InputSystem(Engine& engine, Window& window) : engine_(engine), window_(window) {
  engine_.AddSystem(this);
}
InputSystem::~InputSystem() { engine_.RemoveSystem(this); }
void InputSystem::BeginFrame() { window_.PumpEvents(); }

}  // namespace platform::desktop
