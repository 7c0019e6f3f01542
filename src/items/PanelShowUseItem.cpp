#include "items/PanelShowUseItem.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "core/Modules.hpp"
#include "platform/Animator.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Random.hpp"
#include "platform/Transform.hpp"
#include "platform/ui/Text.hpp"
#include "runner/HeroController.hpp"

using platform::GameObject;

namespace {

bool Lifted() { return Modules::useJumper || Modules::useRocket || Modules::useCable; }

std::vector<PanelShowUseItem*> Panels() {
  std::vector<PanelShowUseItem*> panels;
  if (GameObject* holder = Modules::containMesItems.get())
    for (std::size_t i = 0; i < holder->childCount(); ++i) {
      GameObject* child = holder->GetChild(i);
      if (auto* panel = child->destroyed() ? nullptr : child->GetComponent<PanelShowUseItem>())
        panels.push_back(panel);
    }
  return panels;
}

PanelShowUseItem* FindPanel(TypeItems codeItem) {
  for (PanelShowUseItem* panel : Panels())
    if (panel->codeItemNow == codeItem) return panel;
  return nullptr;
}

void Trigger(GameObject& object, const char* trigger) {
  if (auto* animator = object.GetComponent<platform::Animator>()) animator->SetTrigger(trigger);
}

// The first free slot; with the in-run item buttons on the left only the right column (odd slots).
int FreeSlot() {
  const bool buttons = Modules::totalHeadStart != 0 || Modules::totalScoreBooster != 0;
  std::vector<int> used;
  for (const PanelShowUseItem* panel : Panels()) used.push_back(panel->numberSlot);
  if (used.empty()) return buttons ? 1 : 0;
  std::sort(used.begin(), used.end());
  for (int s = 0; s <= used.back() + 2; ++s)
    if ((!buttons || s % 2 == 1) && !std::binary_search(used.begin(), used.end(), s)) return s;
  return used.back() + 2;
}

}  // namespace

// ---------------------------------------------------------------- the panel

platform::Vector3 PanelShowUseItem::SlotPosition(int slot) {
  return {slot % 2 == 0 ? -490.0f : 250.0f, 60.0f * static_cast<float>(slot / 2), 0};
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

void PanelShowUseItem::RemovePanel(bool handleContentInput) {
  handleContent = handleContentInput;
  runTimeCool = totalTime;
}

void PanelShowUseItem::FixedUpdate() {
  if (Modules::statusGame == StatusGame::over) {
    engine().Destroy(&gameObject());
    return;
  }
  platform::Image* bar = imgProgressBar.get();
  if (runTimeCool >= totalTime) {
    if (bar) bar->fillAmount = 0;
    if (closing_) return;
    closing_ = true;
    Trigger(gameObject(), "TriClose");
    Invoke("DestroyPanel", 0.3f, [this] { DestroyPanel(); });
    return;
  }
  // lifts run on their own timers; the others stand still outside play and during lifts
  const bool lift = codeItemNow == TypeItems::jetpack || codeItemNow == TypeItems::hoverbike;
  if (lift || (Modules::statusGame == StatusGame::play && !Lifted())) ++runTimeCool;
  if (bar && totalTime > 0)
    bar->fillAmount = static_cast<float>(totalTime - runTimeCool) / static_cast<float>(totalTime);
}

void PanelShowUseItem::DestroyPanel() {
  // the jetpack and the cable ride end by themselves once their panel is gone;
  // the sneakers, magnet and multiplier come with their pickups
  if (handleContent && codeItemNow == TypeItems::hoverboard)
    if (GameObject* character = Modules::mainCharacter.get())
      if (auto* hero = character->GetComponent<HeroController>()) hero->RemoveSkisItem(true);
  for (PanelShowUseItem* other : Panels())
    if (other != this && other->numberSlot % 2 == numberSlot % 2 && other->numberSlot > numberSlot) {
      other->numberSlot -= 2;
      other->transform().localPosition = SlotPosition(other->numberSlot);
    }
  engine().Destroy(&gameObject());
}

// ---------------------------------------------------------------- Modules operations

platform::Vector2 Modules::GetTimeItemUse(TypeItems codeItem) {
  platform::Vector2 pair = timeUseSkis;
  int level = levelUpgradeSkis;
  switch (codeItem) {
    case TypeItems::sneaker:
      pair = timeUsePower, level = levelUpgradePower;
      break;
    case TypeItems::magnet:
      pair = timeUseMagnet, level = levelUpgradeMagnet;
      break;
    case TypeItems::jetpack:
      pair = timeUseRocket, level = levelUpgradeRocket;
      break;
    case TypeItems::xpoint:
      pair = timeUseXPoint, level = levelUpgradeXPoint;
      break;
    case TypeItems::hoverbike:
      pair = timeUseCable, level = levelUpgradeCable;
      break;
    default:
      break;
  }
  const float more = timeAddPerLevel * static_cast<float>(level);
  return {pair.x + more, pair.y + more};
}

void Modules::SetPanelShowItem(TypeItems codeItem, const Picture& icon) {
  if (PanelShowUseItem* open = FindPanel(codeItem)) {
    if (auto* animator = open->gameObject().GetComponent<platform::Animator>()) {
      animator->ResetTrigger("TriOpen");
      animator->ResetTrigger("TriClose");
      animator->SetTrigger("TriOpen");
    }
    open->ResetTime(GetTimeItemUse(codeItem));
    return;
  }
  GameObject* holder = containMesItems.get();
  if (!holder) return;  // a scene without the timer column
  const int slot = FreeSlot();
  const platform::Prefab& prefab = slot % 2 == 0 ? panelShowEatItemsLeft : panelShowEatItemsRight;
  if (!prefab.build) return;
  GameObject* object = platform::Instantiate(prefab, holder);
  object->transform().localPosition = PanelShowUseItem::SlotPosition(slot);
  object->transform().SetLocalEulerAngles({0, 0, 0});
  auto* panel = object->AddComponent<PanelShowUseItem>();
  panel->numberSlot = slot;
  panel->codeItemNow = codeItem;
  if (GameObject* bar = object->Find("RunTime")) panel->imgProgressBar = bar->GetComponent<platform::Image>();
  panel->ResetTime(GetTimeItemUse(codeItem));
  if (GameObject* iconObject = object->Find("Icon"))
    if (auto* image = iconObject->GetComponent<platform::Image>()) image->sprite = icon;
  if (platform::Image* bar = panel->imgProgressBar.get()) bar->fillAmount = 1;
  if (GameObject* number = object->Find("Number"))
    if (auto* text = number->GetComponent<platform::Text>())
      text->text = codeItem == TypeItems::hoverboard ? std::to_string(totalSkis - 1) : "";
  Trigger(*object, "TriOpen");
}

bool Modules::HasPanelShowItem(TypeItems codeItem) { return FindPanel(codeItem) != nullptr; }

bool Modules::RemoveProgress(TypeItems codeItem) {
  bool any = false;
  for (PanelShowUseItem* panel : Panels())
    if (panel->codeItemNow == codeItem) {
      panel->RemovePanel(true);
      any = true;
    }
  return any;
}
