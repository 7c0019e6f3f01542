/*
 * Delivers a call by name to the components of one object and reports whether at least one handled
 * it.
 */
#include "platform/CallTarget.hpp"

#include <vector>

#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/Ref.hpp"

namespace platform {

bool SendCall(GameObject& target, std::string_view operation, const CallArgument& argument) {
  // the list may change while the calls run
  std::vector<Ref<Component>> components;
  for (const auto& component : target.components()) components.emplace_back(component.get());
  bool handled = false;
  // ReceiveCall stands before "|| handled", so one component's success does not keep the call from
  // the later ones.
  for (const Ref<Component>& component : components)
    if (auto* receiver = dynamic_cast<CallTarget*>(component.get());
        receiver && component->isActiveAndEnabled())
      handled = receiver->ReceiveCall(operation, argument) || handled;
  if (!handled) Log("velora: " + target.name + " has no operation \"" + std::string(operation) + "\"");
  return handled;
}

}  // namespace platform
