#pragma once
#include <string>

#include "platform/Component.hpp"
#include "platform/GameObject.hpp"
#include "platform/Math.hpp"
#include "platform/Ref.hpp"
#include "platform/ui/Text.hpp"

class UpgradesController;

// The buy button of one upgrade row: buys the next level at the price the rules give (the label
// only shows it). A refusal replaces the level bar by its note for a second.
class ButtonUpgradesItem : public platform::Component {
 public:
  int codeItem = 0;
  platform::Ref<platform::GameObject> progressBox;  // the level bar, hidden under an error
  platform::Ref<platform::Text> textNote, textCoin;
  platform::Ref<UpgradesController> upgrades;  // the row's display, refreshed after a level
  platform::Color colorError{1, 0.3f, 0.25f, 1};
  platform::Color originColorNote{1, 1, 1, 1};

  void Start() override;
  void ButtonClick();
  void ShowError(const std::string& text);
  void ReturnValueTotal();
};
