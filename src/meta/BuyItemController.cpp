/*
 * Turns a shop row's item code into its stock line: ShopRules gives a pointer to the count, and a
 * null pointer selects the fixed caption instead, both in the language current at the call.
 */
#include "meta/BuyItemController.hpp"

#include "core/Modules.hpp"
#include "localization/AllLanguages.hpp"
#include "meta/ShopRules.hpp"

std::string BuyItemController::StockLine(int codeItem) {
  const int language = Modules::indexLanguage;
  if (const int* stock = ShopRules::ItemStock(codeItem))
    return AllLanguages::Get(AllLanguages::shopTotal(), language) + " " + std::to_string(*stock);
  return AllLanguages::Get(AllLanguages::shopUseRight(), language);
}

void BuyItemController::LoadDataNow() {
  if (platform::Text* text = textTotal.get()) {
    text->font = AllLanguages::FontB(Modules::indexLanguage);
    text->text = StockLine(codeItem);
  }
}
