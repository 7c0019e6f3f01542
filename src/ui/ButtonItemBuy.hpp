#pragma once
#include "core/ItemButtonBase.hpp"
#include "platform/Math.hpp"

// An in-run button that spends a stocked item: "headStart" starts a cable ride,
// "scoreBooster" adds one to the multiplier. The main page makes it from its
// prototype, whose children "Icon", "Number" and "IconLock" it uses.
class ButtonItemBuy : public ItemButtonBase {
 public:
  // A press of the button (a touch on it, or the head-start key or pad button).
  void ButtonClick();
  // Pushes the container's other item buttons down and off the screen.
  void AddForeDown();
  // A pushed button falls until it is off the screen, then switches off.
  void FixedUpdate() override;

 private:
  void HeadStart();
  void ScoreBooster();
  // The stock count shown on the button; at 0 the button closes.
  void ShowCount(int& stock);
  // A push of `force` for one physics step on a body of mass 1.
  void Push(const platform::Vector2& force);

  platform::Vector2 velocity_{0, 0};  // reference pixels a second while falling
  bool falling_ = false;
};
