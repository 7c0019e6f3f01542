#pragma once
#include "core/PageController.hpp"
#include "platform/GameObject.hpp"
#include "platform/Ref.hpp"

// What the game core and the track use of the main page: its reset, its captions' language, the chaser it
// made at the last reset, its swipe distances and the bonus road's banner. The main page derives from this.
class MainPageBase : public PageController {
 public:
  platform::Ref<platform::GameObject> createEnemyLeft;  // the chaser made at the last reset
  float minSwipeDistY = 50, minSwipeDistX = 50;         // reference pixels
  float originSwipeDistY = 50, originSwipeDistX = 50;   // configured distances

  // The main page's reset before every run and on every return to the menu.
  virtual void ResetGame() = 0;
  // Re-applies every caption's text and font in the current language.
  virtual void ChangeAllLanguage() = 0;
  // Starts a run at once when autoTapPlay asks for one (a page's Play button sets it).
  virtual void CheckTapNow() {}
  // Builds the in-run item buttons again, after a prize changed the stock.
  virtual void ReCreateButtonItemBuys() {}
  // The "bonus road" banner, in the language of the moment: the track has turned into the road.
  virtual void ShowMessageBonusRoad() {}
};
