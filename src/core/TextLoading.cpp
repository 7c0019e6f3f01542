/*
 * Keeps a label cycling through zero to three dots with a method that schedules itself again as
 * "UpdateText", the name under which CallStart and Still cancel the pending tick.
 */
#include "core/TextLoading.hpp"

#include "core/Modules.hpp"
#include "localization/AllLanguages.hpp"

void TextLoading::CallStart() {
  originText = AllLanguages::Get(words ? *words : AllLanguages::topLoading(), Modules::indexLanguage);
  // Without this, a second call would leave two tick chains adding dots.
  CancelInvoke("UpdateText");
  numDots = 0;
  if (textLoading) textLoading->text = originText;
  Invoke("UpdateText", 0.25f, [this] { UpdateText(); });
}

void TextLoading::Still(const std::vector<std::string>& texts) {
  CancelInvoke("UpdateText");
  if (textLoading) textLoading->text = AllLanguages::Get(texts, Modules::indexLanguage);
}

void TextLoading::UpdateText() {
  numDots = numDots >= 3 ? 0 : numDots + 1;
  if (textLoading) textLoading->text = originText + std::string(static_cast<std::size_t>(numDots), '.');
  Invoke("UpdateText", 1, [this] { UpdateText(); });
}
