/*
 * Sells a single-use item on a tap and reports the outcome on the row's labels. ShopRules::BuyItem
 * decides; a refusal goes through ShowNote, which schedules ReturnValueTotal, while a purchase
 * refreshes the coin label and calls ReturnValueTotal directly. Start must run before the first
 * refusal, since it keeps the colour that is put back later.
 */
#include "meta/ButtonBuyItem.hpp"

#include "core/Modules.hpp"
#include "localization/AllLanguages.hpp"
#include "meta/BuyItemController.hpp"
#include "meta/PageShopItems.hpp"
#include "meta/ShopRules.hpp"

void ButtonBuyItem::Start() {
  if (const platform::Text* note = textNote.get()) originColorNote = note->color;
  if (platform::Text* cost = textCost.get()) cost->text = std::to_string(price);
}

void ButtonBuyItem::ButtonClick() {
  if (platform::Text* note = textNote.get()) note->font = AllLanguages::FontB(Modules::indexLanguage);
  Modules::PlayAudioClipFree(Modules::audioButton);
  PageShopItems* shop = page.get();
  // a chest box is only sold where it can be opened
  if (codeItem == ShopRules::itemChestBox && (!shop || !Modules::containOpenBox)) return;
  const int language = Modules::indexLanguage;
  switch (ShopRules::BuyItem(codeItem, price)) {
    case ShopAnswer::notEnoughCoin:
      ShowNote(AllLanguages::Get(AllLanguages::shopNotEnough(), language), colorNotCoin);
      return;
    case ShopAnswer::maximumNumber:
      ShowNote(AllLanguages::Get(AllLanguages::shopMaxNumber(), language), colorNotCoin);
      return;
    case ShopAnswer::bought:
      break;
    default:
      return;
  }
  if (platform::Text* coins = textCoin.get()) coins->text = std::to_string(Modules::totalCoin);
  // Drops the restore left pending by an earlier refusal, because the note shows the stock right
  // away.
  CancelInvoke("ReturnValueTotal");
  ReturnValueTotal();
  // The page can't be null here: a chest box without one returned before the purchase.
  if (codeItem == ShopRules::itemChestBox) shop->OpenChestBox();
}

void ButtonBuyItem::ShowNote(const std::string& text, const platform::Color& color) {
  if (platform::Text* note = textNote.get()) {
    note->text = text;
    note->color = color;
  }
  // Restarts the delay: a refusal 0.6 s after another stays for its full second instead of 0.4 s.
  CancelInvoke("ReturnValueTotal");
  Invoke("ReturnValueTotal", 1, [this] { ReturnValueTotal(); });
}

void ButtonBuyItem::ReturnValueTotal() {
  if (platform::Text* note = textNote.get()) {
    note->text = BuyItemController::StockLine(codeItem);
    note->color = originColorNote;
  }
}
