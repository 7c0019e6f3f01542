#pragma once

// The first-run tutorial, shown on Modules::panelGameGuide while gameGuide is
// "YES": a left, right, up and down swipe (steps 0 to 4), the board (step 4 to
// 5) and, with a head start in stock, the head-start button (step 5 to 6). Its
// end saves gameGuide "NO"; the caller hides the panel a second later with
// Remove(), on its own named call "RemoveGuide".
class GameGuide {
 public:
  static constexpr int stepBoard = 4;      // after the four swipes
  static constexpr int stepHeadStart = 5;  // after the board, with a head start in stock

  static bool Pending();
  // The tutorial is not shown in this session (an online race, the autopilot, --autoplay); the saved
  // flag stays as it is.
  static void Skip();
  // The reset before every run: step 0, every child of the panel shown, the
  // first text, the arrow pointing left and the item icon hidden.
  static void Reset();
  // The run begins: the panel is shown with the first text.
  static void Show();
  // An accepted swipe: advances when the tutorial waits for it (`stepBefore`
  // 0 left, 1 right, 2 up, 3 down).
  static void Swiped(int stepBefore);
  // The board was ridden at step 4. True when that ended the tutorial (no head
  // start in stock); otherwise it now asks for the head-start button.
  static bool BoardUsed();
  // The head-start button at step 5: the end.
  static void HeadStartUsed();
  // Writes what the guide asks for in the language of the moment.
  static void UpdateLanguage();
  // Hides the panel.
  static void Remove();

 private:
  static void Finish();
};
