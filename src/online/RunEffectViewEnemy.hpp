#pragma once
#include <string>

#include "platform/CallTarget.hpp"
#include "platform/Component.hpp"
#include "platform/GameObject.hpp"
#include "platform/Ref.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

// The opponent's panel of a race (Modules::panelViewEnemy): the opponent's avatar, the live view,
// and once the race is decided the big win or lose text, the race counters and the milestone
// bonus, then the banner and the result dialog.
class RunEffectViewEnemy : public platform::Component, public platform::CallTarget {
 public:
  platform::Ref<platform::Text> textMessage;  // "YOU" / "WIN" or "LOSE"
  platform::Color colorWin{0.2f, 0.85f, 0.3f, 1}, colorLose{0.95f, 0.25f, 0.2f, 1};
  platform::Ref<platform::Image> avatarEnemy, imageCheck;  // the opponent's avatar and live picture
  platform::Ref<platform::GameObject> imageLoading;        // shown until the first picture
  platform::Ref<platform::GameObject> resultBox;           // the result dialog (MessageResultOnline)
  float effectSeconds = 2;  // the win or lose text stands this long before the result dialog
  bool statusRun = false;   // the result has been shown
  bool mesWin = true;
  std::string stringTitle;
  int bonusCoins = 0;

  // The coins of the win that makes `totalWin` wins with milestone `bonusWin` paid so far, and
  // the milestone then (0 none, 1 three wins, 2 ten, 3 thirty); "?" of playWinXTimes becomes `wins`.
  struct Milestone {
    int coins = 0, level = 0, wins = 0;
  };
  static Milestone BonusForWin(int totalWin, int bonusWin);

  // Prepares the panel as an online run starts.
  void ResetView();
  // The race is decided on this device; once per race.
  void StartView(bool gameWin);
  // The end of the result text: the runner stops (won), the banner and the result dialog show.
  void HideEffect();
  // The big banner: type 0 won, 1 lost; the title and "+bonus coins" when both are given.
  static void ShowMessageWinLose(int typeMessage, const std::string& title, int bonus);

  // "ResetView", as the main page sends it.
  bool ReceiveCall(std::string_view operation, const platform::CallArgument& argument) override;
};
