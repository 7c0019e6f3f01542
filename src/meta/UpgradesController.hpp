#pragma once
#include "platform/Component.hpp"
#include "platform/Ref.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

// The display of one upgrade row: the price of the next level and the bar of the levels bought.
class UpgradesController : public platform::Component {
 public:
  int codeItem = 0;
  platform::Ref<platform::Image> progressBox;  // filled to level / maxLevelItem
  platform::Ref<platform::Text> textCost, textNote;

  void Start() override;
  void LoadDataNow();
};
