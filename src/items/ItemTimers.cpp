/*
 * Keeps one timer panel per running power-up, with the child objects themselves as the only
 * record. Panels collects the PanelShowUseItem components afresh for each question, so a panel
 * that has destroyed itself needs no removal from a list here. SetPanelShowItem restarts the panel
 * an item already has, or builds one in the slot FreeSlot picks; the other methods search by
 * codeItemNow.
 */
#include "items/ItemTimers.hpp"

#include <algorithm>
#include <string>

#include "core/Modules.hpp"
#include "core/TypeItems.hpp"
#include "items/PanelShowUseItem.hpp"
#include "platform/Animator.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Transform.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

using platform::GameObject;

std::vector<PanelShowUseItem*> ItemTimers::Panels() const {
  std::vector<PanelShowUseItem*> panels;
  for (std::size_t i = 0; i < gameObject().childCount(); ++i)
    if (auto* panel = gameObject().GetChild(i)->GetComponent<PanelShowUseItem>()) panels.push_back(panel);
  return panels;
}

// Searches upward for the lowest number not in use. With slots 0 and 1 taken it returns 2; while
// the buttons are shown even numbers are skipped, so the answer is 3. The list must be sorted
// because std::binary_search relies on it.
int ItemTimers::FreeSlot() const {
  const bool buttons = Modules::totalHeadStart != 0 || Modules::totalScoreBooster != 0;
  std::vector<int> used;
  for (const PanelShowUseItem* panel : Panels()) used.push_back(panel->numberSlot);
  if (used.empty()) return buttons ? 1 : 0;
  std::sort(used.begin(), used.end());
  for (int s = 0;; ++s)
    if ((!buttons || s % 2 == 1) && !std::binary_search(used.begin(), used.end(), s)) return s;
}

void ItemTimers::SetPanelShowItem(TypeItems codeItem, const std::shared_ptr<platform::Sprite>& icon) {
  for (PanelShowUseItem* open : Panels())
    if (open->codeItemNow == codeItem) {
      if (auto* animator = open->gameObject().GetComponent<platform::Animator>()) {
        // Both triggers are cleared first, so a close request still waiting in the animator cannot
        // follow the new opening.
        animator->ResetTrigger("TriOpen");
        animator->ResetTrigger("TriClose");
        animator->SetTrigger("TriOpen");
      }
      // ResetTime also cancels a closing already under way, so the same panel carries on with a
      // full duration.
      open->ResetTime(Modules::GetTimeItemUse(codeItem));
      return;
    }
  const int slot = FreeSlot();
  // The parity of the slot picks the template here and the column in SlotPosition, so the two must
  // agree.
  const platform::Prefab& prefab = slot % 2 == 0 ? panelShowEatItemsLeft : panelShowEatItemsRight;
  if (!prefab.build) return;
  GameObject* object = engine().Instantiate(prefab, &gameObject());
  object->transform().localPosition = PanelShowUseItem::SlotPosition(slot);
  object->transform().SetLocalEulerAngles({0, 0, 0});
  auto* panel = object->AddComponent<PanelShowUseItem>();
  panel->numberSlot = slot;
  panel->codeItemNow = codeItem;
  GameObject* bar = object->Find("RunTime");
  panel->imgProgressBar = bar ? bar->GetComponent<platform::Image>() : nullptr;
  panel->ResetTime(Modules::GetTimeItemUse(codeItem));
  if (GameObject* iconObject = object->Find("Icon"))
    if (auto* image = iconObject->GetComponent<platform::Image>()) image->sprite = icon;
  if (platform::Image* fill = panel->imgProgressBar.get()) fill->fillAmount = 1;
  // the board's timer shows the boards left once this one is taken from the stock
  if (GameObject* number = object->Find("Number"))
    if (auto* text = number->GetComponent<platform::Text>())
      text->text = codeItem == TypeItems::hoverboard ? std::to_string(Modules::totalSkis - 1) : "";
  if (auto* animator = object->GetComponent<platform::Animator>()) animator->SetTrigger("TriOpen");
}

bool ItemTimers::HasPanelShowItem(TypeItems codeItem) const {
  const auto panels = Panels();
  return std::any_of(panels.begin(), panels.end(),
                     [codeItem](const PanelShowUseItem* p) { return p->codeItemNow == codeItem; });
}

float ItemTimers::TimeLeft(TypeItems codeItem) const {
  for (const PanelShowUseItem* panel : Panels())
    if (panel->codeItemNow == codeItem) return panel->SecondsLeft();
  return -1;
}

// Panels are only marked as run out here; each closes in its own next FixedUpdate and ends its
// power-up after the closing animation. Returns false when no panel had the item.
bool ItemTimers::RemoveProgress(TypeItems codeItem) {
  bool any = false;
  for (PanelShowUseItem* panel : Panels())
    if (panel->codeItemNow == codeItem) {
      panel->RemovePanel(true);
      any = true;
    }
  return any;
}
