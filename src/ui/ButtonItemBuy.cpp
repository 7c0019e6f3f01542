/*
 * Spends one stocked item per accepted press and starts its effect on the hero. ButtonClick picks
 * the action from codeItem, and each action checks its conditions before it lowers the shared
 * total, saves it, refreshes the number and calls the hero.
 */
#include "ui/ButtonItemBuy.hpp"

#include "core/GameGuide.hpp"
#include "core/Modules.hpp"
#include "core/TypeItems.hpp"
#include "platform/Animator.hpp"
#include "platform/GameObject.hpp"
#include "platform/Transform.hpp"
#include "platform/ui/Text.hpp"
#include "runner/HeroController.hpp"

using platform::GameObject;

namespace {

HeroController* Hero() {
  GameObject* character = Modules::mainCharacter.get();
  return character ? character->GetComponent<HeroController>() : nullptr;
}

}  // namespace

void ButtonItemBuy::ButtonClick() {
  // the button stays on screen after a crash until the run is booked
  if (Modules::statusGame != StatusGame::play) return;
  if (codeItem == "headStart")
    HeadStart();
  else if (codeItem == "scoreBooster")
    ScoreBooster();
}

void ButtonItemBuy::HeadStart() {
  if (!Modules::allowUseHoverbike) return;
  if (GameGuide::Pending()) {
    // While the guide is pending, the press counts only at its head-start step; at any other step
    // nothing is spent.
    if (Modules::stepGuide != GameGuide::stepHeadStart) return;
    GameGuide::HeadStartUsed();
    Invoke("RemoveGuide", 1, [] { GameGuide::Remove(); });
  }
  if (Modules::totalHeadStart < 1) return;
  Modules::totalHeadStart -= 1;
  Modules::SaveHeadStart();
  ShowCount(Modules::totalHeadStart);
  if (HeroController* hero = Hero())
    hero->RunFunctionItem(TypeItems::hoverbike, hero->transform().position().x, true);
}

void ButtonItemBuy::ScoreBooster() {
  // Unlike the head start, the booster has no guide step here, so a pending guide blocks it
  // entirely.
  if (GameGuide::Pending() || Modules::totalScoreBooster < 1) return;
  Modules::totalScoreBooster -= 1;
  Modules::SaveScoreBooster();
  ShowCount(Modules::totalScoreBooster);
  if (HeroController* hero = Hero())
    hero->RunFunctionItem(TypeItems::scoreBooster, hero->transform().position().x, true);
}

// Takes the total by reference, so the clamp below also reaches the shared count. Going from 1 to
// 0 writes "0" and then triggers the closing animation.
void ButtonItemBuy::ShowCount(int& stock) {
  if (GameObject* number = gameObject().Find("Number"))
    if (auto* text = number->GetComponent<platform::Text>()) text->text = std::to_string(stock);
  if (stock > 0) return;
  stock = 0;
  if (auto* animator = gameObject().GetComponent<platform::Animator>()) animator->SetTrigger("TriClose");
}
