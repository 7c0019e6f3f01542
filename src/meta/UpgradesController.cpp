/*
 * Fills one upgrade row from the level and price that ShopRules gives. Nothing here watches the
 * level, so LoadDataNow has to be called again after it changes.
 */
#include "meta/UpgradesController.hpp"

#include <string>

#include "core/Modules.hpp"
#include "meta/ShopRules.hpp"
#include "platform/GameObject.hpp"

void UpgradesController::Start() {
  LoadDataNow();
  if (platform::Text* note = textNote.get()) note->gameObject().SetActive(false);
}

void UpgradesController::LoadDataNow() {
  const int* level = ShopRules::UpgradeLevel(codeItem);
  if (!level) return;
  if (platform::Text* cost = textCost.get()) cost->text = std::to_string(ShopRules::UpgradePrice(*level));
  // Level 3 of 6 fills half the bar; a maximum of zero leaves it empty instead of dividing.
  if (platform::Image* bar = progressBox.get())
    bar->fillAmount = Modules::maxLevelItem > 0
                          ? static_cast<float>(*level) / static_cast<float>(Modules::maxLevelItem)
                          : 0;
}
