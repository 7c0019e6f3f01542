/*
 * Counts a power-up's time in physics steps, shows what is left as a bar and then closes in two
 * stages. When runTimeCool reaches totalTime, FixedUpdate starts the closing animation and
 * schedules DestroyPanel, which ends the power-up, moves the panels above down and removes this
 * one. ResetTime can still call the closing off until that delayed call runs.
 */
#include "items/PanelShowUseItem.hpp"

#include <algorithm>

#include "core/Modules.hpp"
#include "platform/Animator.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Random.hpp"
#include "platform/Time.hpp"
#include "platform/Transform.hpp"
#include "runner/HeroController.hpp"

using platform::GameObject;

// Slot 3 is in row 1 of the right column: x 250, y 60. Slot 0 gives x -490, y 0.
platform::Vector3 PanelShowUseItem::SlotPosition(int slot) {
  const int row = slot / 2;
  return {slot % 2 == 0 ? -490.0f : 250.0f, 60.0f * static_cast<float>(row), 0};
}

void PanelShowUseItem::ResetTime(const platform::Vector2& newTime) {
  timeUseItem = newTime;
  const float seconds = platform::Random::Round(platform::Random::Range(newTime.x, newTime.y));
  totalTime = Modules::SecondsToTimePerFrame(seconds);
  runTimeCool = 0;
  // a power-up taken again while its panel closes keeps it
  closing_ = false;
  CancelInvoke("DestroyPanel");
}

// Nothing closes here: filling the counter makes the next FixedUpdate take the same path as a
// timer that ran out.
void PanelShowUseItem::RemovePanel(bool handleContentInput) {
  handleContent = handleContentInput;
  runTimeCool = totalTime;
}

// With 100 steps in total, 40 run and a 0.02 s step, 61 steps remain: 1.22 s, plus 0.3 s for
// closing, gives 1.52 s. Once closing, only the rest of the 0.3 s counts.
float PanelShowUseItem::SecondsLeft() const {
  if (closing_)
    return std::max(0.0f, closeSeconds - static_cast<float>(platform::Time::time - closingSince_));
  // the steps left, and the one that finds the time up
  const int steps = std::max(0, totalTime - runTimeCool) + 1;
  return static_cast<float>(steps) * platform::Time::fixedDeltaTime + closeSeconds;
}

void PanelShowUseItem::FixedUpdate() {
  if (Modules::statusGame == StatusGame::over) {
    engine().Destroy(&gameObject());
    return;
  }
  platform::Image* bar = imgProgressBar.get();
  if (runTimeCool >= totalTime) {
    if (bar) bar->fillAmount = 0;
    // The closing must start once; later steps that still find the time up stop here.
    if (closing_) return;
    closing_ = true;
    closingSince_ = platform::Time::time;
    if (auto* animator = gameObject().GetComponent<platform::Animator>()) animator->SetTrigger("TriClose");
    Invoke("DestroyPanel", closeSeconds, [this] { DestroyPanel(); });
    return;
  }
  // lifts run on their own timers; the others stand still outside play and during lifts
  const bool lift = codeItemNow == TypeItems::jetpack || codeItemNow == TypeItems::hoverbike;
  if (lift || (Modules::statusGame == StatusGame::play && !HeroController::Lifted())) ++runTimeCool;
  if (bar && totalTime > 0)
    bar->fillAmount = static_cast<float>(totalTime - runTimeCool) / static_cast<float>(totalTime);
}

void PanelShowUseItem::DestroyPanel() {
  // the jetpack and the cable ride end by themselves once their panel is gone
  GameObject* character = Modules::mainCharacter.get();
  if (auto* hero = character ? character->GetComponent<HeroController>() : nullptr; hero && handleContent) {
    switch (codeItemNow) {
      case TypeItems::sneaker:
        hero->RemovePowerItem();
        break;
      case TypeItems::magnet:
        hero->RemoveMagnetItem(true);
        break;
      case TypeItems::xpoint:
        hero->RemoveXPointItem();
        break;
      case TypeItems::hoverboard:
        hero->RemoveSkisItem(true);
        break;
      default:
        break;
    }
  }
  // the panels above it in its column move down a row
  if (GameObject* holder = gameObject().parent())
    for (std::size_t i = 0; i < holder->childCount(); ++i) {
      auto* other = holder->GetChild(i)->GetComponent<PanelShowUseItem>();
      if (!other || other == this || other->numberSlot % 2 != numberSlot % 2 ||
          other->numberSlot < numberSlot)
        continue;
      // Two slots are one row in the same column. When slot 2 closes, slot 4 becomes 2, while slot
      // 0 and the odd slots stay.
      other->numberSlot -= 2;
      other->transform().localPosition = SlotPosition(other->numberSlot);
    }
  engine().Destroy(&gameObject());
}
