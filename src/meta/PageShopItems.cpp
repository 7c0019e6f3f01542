/*
 * Fills the shop page with text and balances and routes its buttons. CallStart captions everything
 * in the current language, shows coins and keys and starts the score effect; ChangeAllLanguage can
 * also be run alone through ReceiveCall when only the language changes. The tab buttons switch
 * between two panels inside the page, while Play, Home, the leaderboard button and the chest box
 * leave it through PageNavigation. Balances are read from Modules and are not kept here.
 */
#include "meta/PageShopItems.hpp"

#include <string>
#include <utility>
#include <variant>

#include "core/Modules.hpp"
#include "items/EffectUpScore.hpp"
#include "localization/AllLanguages.hpp"
#include "meta/BuyItemController.hpp"
#include "meta/PageNavigation.hpp"

namespace {

// Sets font and text together, since both depend on the language: FontA for titles, FontB for
// descriptions. An unset text is skipped, so a layout may leave captions out.
void Caption(const PageShopItems::TextRef& text, const AllLanguages::Texts& texts, bool title) {
  if (platform::Text* t = text.get()) {
    const int language = Modules::indexLanguage;
    t->font = title ? AllLanguages::FontA(language) : AllLanguages::FontB(language);
    t->text = AllLanguages::Get(texts, language);
  }
}

}  // namespace

PageShopItems::ObjectRef PageShopItems::Container() const { return Modules::containShopItem; }

void PageShopItems::CallStart() {
  ChangeAllLanguage();
  UpdateCoins();
  UpdateKeys();
  // Restarted with the current total each time the page opens.
  if (EffectUpScore* effect = effectHighScore.get()) effect->StartEffect(Modules::totalScore);
}

void PageShopItems::UpdateCoins() {
  if (platform::Text* t = textCoin.get()) t->text = std::to_string(Modules::totalCoin);
}

void PageShopItems::UpdateKeys() {
  if (platform::Text* t = textKey.get()) t->text = std::to_string(Modules::totalKey);
}

void PageShopItems::ChangeAllLanguage() {
  Caption(textBuyItemA, AllLanguages::shopBuyItem(), true);
  Caption(textUpgradeA, AllLanguages::shopUpgrades(), true);
  Caption(textSingleUse, AllLanguages::shopSingleUse(), true);
  Caption(textPlay, AllLanguages::menuPlay(), true);
  for (const TextRef& buy : textBuy) Caption(buy, AllLanguages::shopButtonBuy(), true);
  // Names and descriptions must alternate in this table, because the loop below picks the font
  // from the position: even entries are titles, odd ones notes. A row added without its note would
  // shift the fonts of all rows after it.
  const std::pair<const TextRef*, const AllLanguages::Texts*> rows[] = {
      {&textHoverboard, &AllLanguages::shopHoverboard()},
      {&textHoverboardNote, &AllLanguages::shopDetailHoverboard()},
      {&textChestBox, &AllLanguages::shopChestBox()},
      {&textChestBoxNote, &AllLanguages::shopDetailChestbox()},
      {&textHeadStart, &AllLanguages::shopHeadStart()},
      {&textHeadStartNote, &AllLanguages::shopDetailHeadstart()},
      {&textScoreBooster, &AllLanguages::shopScoreBooster()},
      {&textScoreBoosterNote, &AllLanguages::shopDetailScoreBooster()}};
  for (std::size_t i = 0; i < std::size(rows); ++i) Caption(*rows[i].first, *rows[i].second, i % 2 == 0);
  const std::pair<const TextRef*, const TextRef*> upgrades[] = {
      {&textJetpack, &textJetpackNote},     {&textSuperSneaker, &textSuperSneakerNote},
      {&textMagnet, &textMagnetNote},       {&textMultiplier, &textMultiplierNote},
      {&textHoverbike, &textHoverbikeNote}, {&textHoverboardU, &textHoverboardUNote}};
  // Runs parallel to upgrades: entry i names row i, so index 2 pairs textMagnet with
  // shopCoinMagnet. Both arrays must keep the same order and length, as the loop checks only the
  // length of upgrades.
  const AllLanguages::Texts* names[] = {&AllLanguages::shopJetpack(),    &AllLanguages::shopSneaker(),
                                        &AllLanguages::shopCoinMagnet(), &AllLanguages::shop2xMultiplier(),
                                        &AllLanguages::shopHoverbike(),  &AllLanguages::shopHoverboard()};
  const int language = Modules::indexLanguage;
  for (std::size_t i = 0; i < std::size(upgrades); ++i) {
    Caption(*upgrades[i].first, *names[i], true);
    if (platform::Text* note = upgrades[i].second->get()) {
      note->font = AllLanguages::FontB(language);
      // Upgrade rows have no descriptions of their own; each note is the shared upgrade sentence,
      // a space and the row's name, so it cannot go through Caption.
      note->text = AllLanguages::Get(AllLanguages::shopDetailUpgrades(), language) + " " +
                   AllLanguages::Get(*names[i], language);
    }
  }
  // Only the font is set here, as the number itself is written by effectHighScore.
  if (platform::Text* t = textHighScore.get()) t->font = AllLanguages::FontA(language);
  // The rows reload on each opening of the page as well as on a language switch, since CallStart
  // goes through here too.
  for (const auto& row : listSingleItems)
    if (BuyItemController* line = row.get()) line->LoadDataNow();
}

void PageShopItems::ButtonBuyItemClick() {
  Modules::PlayAudioClipFree(Modules::audioButton);
  ShowTab(true);
}

void PageShopItems::ButtonUpgradesClick() {
  Modules::PlayAudioClipFree(Modules::audioButton);
  ShowTab(false);
}

// Sets both panels and both tab colours from the one flag, so exactly one tab is marked as open.
// The sound is left to the callers, which lets the tab be switched silently.
void PageShopItems::ShowTab(bool items) {
  if (panelBuyItem) panelBuyItem->SetActive(items);
  if (panelUpgrades) panelUpgrades->SetActive(!items);
  if (platform::Selectable* tab = tabBuyItem.get()) tab->SetBaseColor(items ? colorTabOn : colorTabOff);
  if (platform::Selectable* tab = tabUpgrades.get()) tab->SetBaseColor(items ? colorTabOff : colorTabOn);
}

void PageShopItems::ButtonPlayClick() { PageNavigation::Play(Container()); }
// Also reached from the back key; the main page is rebuilt only if a run is over or menuNeedsReset
// is set.
void PageShopItems::ButtonGoHomeClick() { PageNavigation::Home(Container()); }

void PageShopItems::ButtonRankClick() {
  Modules::PlayAudioClipFree(Modules::audioButton);
  // Open does nothing without a target, so the shop stays on screen if containAchievement is
  // unset.
  PageNavigation::Open(Container(), Modules::containAchievement);
}

void PageShopItems::OpenChestBox() {
  // Must be set before the box page is left, because its Leave compares this exact string to
  // choose the shop over the achievement page.
  Modules::nextPageOpenBox = "ShopItems";
  PageNavigation::Open(Container(), Modules::containOpenBox);
}

void PageShopItems::Update() {
  if (PageNavigation::BackPressed()) ButtonGoHomeClick();
}

bool PageShopItems::ReceiveCall(std::string_view operation, const platform::CallArgument& argument) {
  // Both operations take no argument, so a call that carries one is refused before its name is
  // looked at.
  if (!std::holds_alternative<std::monostate>(argument)) return false;
  if (operation == "CallStart")
    CallStart();
  else if (operation == "ChangeAllLanguage")
    ChangeAllLanguage();
  else
    return false;
  return true;
}
