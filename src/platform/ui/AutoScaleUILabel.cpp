/*
 * Start measures how much wider the background is than this object's rectangle; LateUpdate sizes
 * the background from the text's length and then the rectangle from the background.
 */
#include "platform/ui/AutoScaleUILabel.hpp"

#include "platform/GameObject.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace platform {

int AutoScaleUILabel::CountCharacters(std::string_view text) {
  int count = 0;
  for (const char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;  // every byte but a continuation starts one
  return count;
}

void AutoScaleUILabel::Start() {
  myText = gameObject().GetComponent<Text>();
  const RectTransform* own = gameObject().GetComponent<RectTransform>();
  if (const RectTransform* back = background.get(); back && own)
    deltaWidth = back->sizeDelta.x - own->sizeDelta.x;
}

void AutoScaleUILabel::LateUpdate() {
  const Text* text = myText.get();
  RectTransform* back = background.get();
  if (!text || !back) return;
  // With the defaults 10 characters give 100 + 7 × 10 = 170, and a deltaWidth of 20 leaves the
  // text 150.
  back->sizeDelta.x = widthStart + widthPerUnit * static_cast<float>(CountCharacters(text->text));
  if (auto* own = gameObject().GetComponent<RectTransform>())
    own->sizeDelta.x = back->sizeDelta.x - deltaWidth;
}

}  // namespace platform
