/*
 * Spends one stocked item for a press made during play and clears the other item buttons away.
 * ButtonClick chooses the branch by codeItem; each branch lowers and saves the stock, updates the
 * number and lets the hero run the item. AddForeDown then pushes the sibling buttons, and each of
 * them falls in its own FixedUpdate until it switches off.
 */
#include "ui/ButtonItemBuy.hpp"

#include "core/GameGuide.hpp"
#include "core/Modules.hpp"
#include "core/TypeItems.hpp"
#include "platform/Animator.hpp"
#include "platform/GameObject.hpp"
#include "platform/Time.hpp"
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
  // While the guide is pending, a press counts only at its head-start step.
  if (GameGuide::Pending()) {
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
  AddForeDown();
}

void ButtonItemBuy::ScoreBooster() {
  if (GameGuide::Pending() || Modules::totalScoreBooster < 1) return;
  Modules::totalScoreBooster -= 1;
  Modules::SaveScoreBooster();
  ShowCount(Modules::totalScoreBooster);
  if (HeroController* hero = Hero())
    hero->RunFunctionItem(TypeItems::scoreBooster, hero->transform().position().x, true);
  AddForeDown();
}

// A press that spends the last item arrives here with 0 and triggers the closing animation; from a
// stock of 2 the button stays, showing 1.
void ButtonItemBuy::ShowCount(int& stock) {
  if (GameObject* number = gameObject().Find("Number"))
    if (auto* text = number->GetComponent<platform::Text>()) text->text = std::to_string(stock);
  if (stock > 0) return;
  stock = 0;
  if (auto* animator = gameObject().GetComponent<platform::Animator>()) animator->SetTrigger("TriClose");
}

void ButtonItemBuy::AddForeDown() {
  GameObject* holder = Modules::containButtonBuy.get();
  if (!holder) return;
  for (std::size_t i = 0; i < holder->childCount(); ++i) {
    GameObject* child = holder->GetChild(i);
    // The comparison by codeItem also leaves out this button itself, which is a child of the same
    // holder if it came from there.
    if (auto* other = child->destroyed() ? nullptr : child->GetComponent<ButtonItemBuy>();
        other && other->codeItem != codeItem)
      other->Push({1, -7000});
  }
}

// Velocity adds up over pushes. With a physics step of 0.02 s, a force of -7000 gives -140 pixels
// a second.
void ButtonItemBuy::Push(const platform::Vector2& force) {
  velocity_ += force * platform::Time::fixedDeltaTime;
  falling_ = true;
}

void ButtonItemBuy::FixedUpdate() {
  if (!falling_) return;
  constexpr float gravity = 980, below = -400;  // reference pixels a second squared; where it is gone
  const float dt = platform::Time::deltaTime;
  velocity_.y -= gravity * dt;
  platform::Vector3& at = transform().localPosition;
  at.x += velocity_.x * dt;
  at.y += velocity_.y * dt;
  // The limit is compared with the local y, so it is measured from the parent's origin, not from
  // where the fall began.
  if (at.y < below) {
    falling_ = false;
    gameObject().SetActive(false);
  }
}
