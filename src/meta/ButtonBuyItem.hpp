#pragma once
#include <string>

#include "platform/Component.hpp"
#include "platform/Math.hpp"
#include "platform/Ref.hpp"
#include "platform/ui/Text.hpp"

class PageShopItems;

// The buy button of a single-use shop row. Its price is the shop's data; the cost label only shows it.
// A refusal ("Not enough coin", "Maximum number") shows on the row's note line for a second.
class ButtonBuyItem : public platform::Component {
 public:
  int codeItem = 0;
  int price = 0;
  platform::Ref<platform::Text> textCost, textNote, textCoin;
  platform::Color colorNotCoin{1, 0.3f, 0.25f, 1};
  platform::Color originColorNote{1, 1, 1, 1};
  platform::Ref<PageShopItems> page;  // opens the box page for a chest box

  void Start() override;
  void ButtonClick();
  // Puts the note line back to its normal content and colour.
  void ReturnValueTotal();

 private:
  void ShowNote(const std::string& text, const platform::Color& color);
};
