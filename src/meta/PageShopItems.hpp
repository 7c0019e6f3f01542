#pragma once
#include <vector>

#include "core/PageController.hpp"
#include "platform/CallTarget.hpp"
#include "platform/GameObject.hpp"
#include "platform/Math.hpp"
#include "platform/Ref.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/Text.hpp"

class BuyItemController;
class EffectUpScore;

// The shop: single-use items and upgrade levels for coins, on two tabs, with the way back to the menu,
// into a run and to the leaderboards. Its container is containShopItem.
class PageShopItems : public PageController, public platform::CallTarget {
 public:
  using TextRef = platform::Ref<platform::Text>;
  using ObjectRef = platform::Ref<platform::GameObject>;

  TextRef textKey, textCoin, textHighScore;
  ObjectRef panelBuyItem, panelUpgrades;
  // The tab buttons' backs, in colorTabOn while their tab is shown.
  platform::Ref<platform::Selectable> tabBuyItem, tabUpgrades;
  platform::Color colorTabOn{0.2f, 0.45f, 0.95f, 1}, colorTabOff{0.1f, 0.2f, 0.45f, 0.9f};
  platform::Ref<EffectUpScore> effectHighScore;  // counts the best score up on textHighScore
  // Captions: the tabs, the single-use header, Play and every buy button.
  TextRef textBuyItemA, textUpgradeA, textSingleUse, textPlay;
  std::vector<TextRef> textBuy;
  // The single-use rows' names and descriptions (hoverboard, chest box, head start, score booster).
  TextRef textHoverboard, textHoverboardNote, textChestBox, textChestBoxNote, textHeadStart,
      textHeadStartNote, textScoreBooster, textScoreBoosterNote;
  // The upgrade rows' names and descriptions (jetpack, super sneaker, magnet, multiplier, hover-bike,
  // hoverboard).
  TextRef textJetpack, textJetpackNote, textSuperSneaker, textSuperSneakerNote, textMagnet, textMagnetNote,
      textMultiplier, textMultiplierNote, textHoverbike, textHoverbikeNote, textHoverboardU,
      textHoverboardUNote;
  std::vector<platform::Ref<BuyItemController>> listSingleItems;

  void CallStart() override;
  void UpdateCoins();
  void UpdateKeys();
  void ChangeAllLanguage();
  // The tabs.
  void ButtonBuyItemClick();
  void ButtonUpgradesClick();
  void ButtonPlayClick();
  void ButtonGoHomeClick();
  void ButtonRankClick();
  // A chest box was paid for: the box page opens it and comes back here.
  void OpenChestBox();
  // The back key acts as Home.
  void Update() override;
  // "CallStart" and "ChangeAllLanguage", as a language switch sends them.
  bool ReceiveCall(std::string_view operation, const platform::CallArgument& argument) override;

 private:
  ObjectRef Container() const;
  void ShowTab(bool items);
};
