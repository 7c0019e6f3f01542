/*
 * Buys an upgrade for a shop row on a tap. ShopRules::BuyUpgrade decides; a purchase refreshes the
 * coin label and reloads the row, while a refusal makes ShowError swap the progress bar for a
 * message until ReturnValueTotal swaps them back a second later.
 */
#include "meta/ButtonUpgradesItem.hpp"

#include "core/Modules.hpp"
#include "localization/AllLanguages.hpp"
#include "meta/ShopRules.hpp"
#include "meta/UpgradesController.hpp"

void ButtonUpgradesItem::Start() {
  // Taken before an error recolours the note, so that the normal colour can be put back.
  if (const platform::Text* note = textNote.get()) originColorNote = note->color;
}

void ButtonUpgradesItem::ButtonClick() {
  const int language = Modules::indexLanguage;
  if (platform::Text* note = textNote.get()) note->font = AllLanguages::FontB(language);
  Modules::PlayAudioClipFree(Modules::audioButton);
  switch (ShopRules::BuyUpgrade(codeItem)) {
    case ShopAnswer::bought:
      if (platform::Text* coins = textCoin.get()) coins->text = std::to_string(Modules::totalCoin);
      if (UpgradesController* row = upgrades.get()) row->LoadDataNow();
      break;
    case ShopAnswer::notEnoughCoin:
      ShowError(AllLanguages::Get(AllLanguages::shopNotEnough(), language));
      break;
    case ShopAnswer::maximumLevel:
      ShowError(AllLanguages::Get(AllLanguages::shopMaxLevel(), language));
      break;
    default:
      break;
  }
}

void ButtonUpgradesItem::ShowError(const std::string& text) {
  if (platform::GameObject* bar = progressBox.get()) bar->SetActive(false);
  if (platform::Text* note = textNote.get()) {
    // ReturnValueTotal hides the note, so a later error has to switch it on again.
    note->gameObject().SetActive(true);
    note->text = text;
    note->color = colorError;
  }
  // A repeated error restarts the delay, so the earlier timer can't hide the newer message too
  // soon.
  CancelInvoke("ReturnValueTotal");
  Invoke("ReturnValueTotal", 1, [this] { ReturnValueTotal(); });
}

void ButtonUpgradesItem::ReturnValueTotal() {
  if (platform::GameObject* bar = progressBox.get()) bar->SetActive(true);
  if (platform::Text* note = textNote.get()) {
    note->gameObject().SetActive(false);
    note->text.clear();
    note->color = originColorNote;
  }
}
