/*
 * Switches the terrain pool and interface groups along with the page, keeping in hidden_ the
 * groups that OnDisable turned off itself.
 */
#include "ui/CheckActiveMain.hpp"

#include "core/Modules.hpp"

void CheckActiveMain::OnEnable() {
  if (platform::GameObject* pool = Modules::poolTerrains.get()) pool->SetActive(true);
  for (const platform::Ref<platform::GameObject>& group : hidden_)
    if (platform::GameObject* g = group.get()) g->SetActive(true);
  // Emptied so that the next return starts from a fresh list.
  hidden_.clear();
}

void CheckActiveMain::OnDisable() {
  if (platform::GameObject* pool = Modules::poolTerrains.get()) pool->SetActive(false);
  for (const platform::Ref<platform::GameObject>& group : mainPageUi)
    if (platform::GameObject* g = group.get(); g && g->activeSelf()) {
      g->SetActive(false);
      hidden_.push_back(group);
    }
}
