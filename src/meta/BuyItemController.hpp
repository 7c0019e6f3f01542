#pragma once
#include <string>

#include "platform/Component.hpp"
#include "platform/Ref.hpp"
#include "platform/ui/Text.hpp"

// The stock line of a single-use shop row: "Total: n", or "Use right after purchase" for the chest box.
class BuyItemController : public platform::Component {
 public:
  int codeItem = 0;
  platform::Ref<platform::Text> textTotal;

  void Start() override { LoadDataNow(); }
  void LoadDataNow();
  // The line of `codeItem` in the current language.
  static std::string StockLine(int codeItem);
};
