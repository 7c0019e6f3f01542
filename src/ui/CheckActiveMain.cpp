/*
 * Switches the terrain pool on and off along with this component, doing nothing when there is no
 * pool.
 */
#include "ui/CheckActiveMain.hpp"

#include "core/Modules.hpp"
#include "platform/GameObject.hpp"

void CheckActiveMain::OnEnable() {
  if (platform::GameObject* pool = Modules::poolTerrains.get()) pool->SetActive(true);
}

void CheckActiveMain::OnDisable() {
  if (platform::GameObject* pool = Modules::poolTerrains.get()) pool->SetActive(false);
}
