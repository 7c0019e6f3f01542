#pragma once
#include "core/ItemButtonBase.hpp"

// An in-run button that spends a stocked item: "headStart" starts a cable ride,
// "scoreBooster" adds one to the multiplier. The main page makes it from its
// prototype, whose children "Icon", "Number" and "IconLock" it uses.
class ButtonItemBuy : public ItemButtonBase {
 public:
  // A press of the button (a touch on it, or the head-start key or pad button).
  void ButtonClick();

 private:
  void HeadStart();
  void ScoreBooster();
  // The stock count shown on the button; at 0 the button closes.
  void ShowCount(int& stock);
};
