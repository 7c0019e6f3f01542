/*
 * Builds the countdown number from a prefab under this object, places it and hands it its start
 * value; the counting itself is left to UpdateCountTime.
 */
#include "ui/MessageTimeCount.hpp"

#include "core/Modules.hpp"
#include "localization/AllLanguages.hpp"
#include "platform/GameObject.hpp"
#include "platform/Transform.hpp"
#include "ui/UpdateCountTime.hpp"

void MessageTimeCount::StartCount() {
  if (counting() || !effectTimeShow.build) return;
  if (platform::Text* text = textStartIn.get()) {
    text->font = AllLanguages::FontA(Modules::indexLanguage);
    text->text = AllLanguages::Get(AllLanguages::playStartIn(), Modules::indexLanguage);
  }
  platform::GameObject* copy = engine().Instantiate(effectTimeShow, &gameObject());
  copy->transform().localPosition = pointShow;
  copy->transform().SetLocalEulerAngles({0, 0, 0});
  auto* number = copy->GetComponent<UpdateCountTime>();
  // A prefab without the counter still works, since one is added here.
  if (!number) number = copy->AddComponent<UpdateCountTime>();
  number->parentMe = &gameObject();
  number->timeBegin = numberBegin;
  // From here counting() is true for as long as this reference resolves, which blocks a second
  // start.
  number_ = number;
}
