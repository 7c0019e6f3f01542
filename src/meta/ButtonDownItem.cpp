/*
 * Animates a shop row's height in fixed steps. ButtonDown and ButtonUp only set the direction and
 * start the run; FixedUpdate then moves the height and sets statusOpen at the end. ButtonDown also
 * stops the scroll list's motion and asks the other open rows to close.
 */
#include "meta/ButtonDownItem.hpp"

void ButtonDownItem::Start() {
  if (const platform::ScrollRect* list = myScrollrect.get()) {
    originElas = list->elasticity;
    originDeceler = list->decelerationRate;
  }
  // With the default values, (160 - 80) / 10 gives 8 units per step.
  stepRun = (maxHeightItem - minHeightItem) / static_cast<float>(timeRun);
}

void ButtonDownItem::ButtonClick() {
  if (statusOpen)
    ButtonUp();
  else
    ButtonDown();
}

void ButtonDownItem::ButtonDown() {
  // A tap during a run is ignored, so it can't turn the row round midway.
  if (mesRun) return;
  typeRun = 1;
  mesRun = true;
  runTime = 0;
  if (platform::ScrollRect* list = myScrollrect.get()) {
    list->elasticity = 0;
    list->decelerationRate = 0;
  }
  CloseItemOther();
}

void ButtonDownItem::ButtonUp() {
  if (mesRun) return;
  typeRun = -1;
  mesRun = true;
  runTime = 0;
}

void ButtonDownItem::CloseItemOther() {
  platform::GameObject* rows = listItems.get();
  if (!rows) return;
  for (std::size_t i = 0; i < rows->childCount(); ++i) {
    platform::GameObject* row = rows->GetChild(i);
    if (row->destroyed()) continue;
    if (platform::GameObject* head = row->Find("AllElements/ButDown"))
      if (auto* other = head->GetComponent<ButtonDownItem>(); other && other != this && other->statusOpen)
        other->ButtonUp();
  }
}

void ButtonDownItem::FixedUpdate() {
  if (!mesRun) return;
  platform::RectTransform* row = layoutEdit.get();
  // With the defaults, ten calls move the row and the next one sets the exact end height, which
  // clears any rounding error left by the additions.
  if (runTime >= timeRun) {
    if (typeRun > 0) {
      if (row) row->sizeDelta.y = maxHeightItem;
      statusOpen = true;
      if (platform::ScrollRect* list = myScrollrect.get()) {
        list->elasticity = originElas;
        list->decelerationRate = originDeceler;
      }
    } else {
      if (row) row->sizeDelta.y = minHeightItem;
      statusOpen = false;
    }
    mesRun = false;
    return;
  }
  ++runTime;
  if (row) row->sizeDelta.y += static_cast<float>(typeRun) * stepRun;
}
