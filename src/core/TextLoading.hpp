#pragma once
#include <string>
#include <vector>

#include "platform/Component.hpp"
#include "platform/Ref.hpp"
#include "platform/ui/Text.hpp"

// The animated "Loading..." text: one more dot a second, back to none after three.
class TextLoading : public platform::Component {
 public:
  platform::Ref<platform::Text> textLoading;
  std::string originText = "Loading";
  // The words before the dots (none: "Loading" of the language table).
  const std::vector<std::string>* words = nullptr;
  int numDots = 0;

  void CallStart();
  // Shows `texts` in the language, without dots, until the next CallStart.
  void Still(const std::vector<std::string>& texts);

 private:
  void UpdateText();
};
