/*
 * Drives the tutorial from state shared through Modules: the gameGuide flag, the step number and
 * the panel. Swiped carries the step from 0 to 4, then BoardUsed either asks for the head start or
 * ends the tutorial, and HeadStartUsed ends it. Panel parts are looked up by name on each use; a
 * missing one is passed over while the step still advances.
 */
#include "core/GameGuide.hpp"

#include "core/Modules.hpp"
#include "localization/AllLanguages.hpp"
#include "platform/Transform.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

using platform::GameObject;

namespace {

GameObject* Part(const char* name) {
  GameObject* panel = Modules::panelGameGuide.get();
  return panel ? panel->Find(name) : nullptr;
}

void SetText(const AllLanguages::Texts& key) {
  if (GameObject* label = Part("TextGuide"))
    if (auto* text = label->GetComponent<platform::Text>())
      text->text = AllLanguages::Get(key, Modules::indexLanguage);
}

// What the guide asks for at its step.
const AllLanguages::Texts& TextOfStep() {
  // Once the tutorial is over or skipped the step no longer counts, so a language change then
  // cannot bring an old instruction back.
  if (!GameGuide::Pending()) return AllLanguages::playBeginMove();
  switch (Modules::stepGuide) {
    case 1:
      return AllLanguages::playSwipeRight();
    case 2:
      return AllLanguages::playSwipeUp();
    case 3:
      return AllLanguages::playSwipeDown();
    case GameGuide::stepBoard:
      return AllLanguages::playUseHoverboard();
    case GameGuide::stepHeadStart:
      return AllLanguages::playUseHoverbike();
    default:
      // Step 0, the left swipe, lands here.
      return AllLanguages::playSwipeLeft();
  }
}

void ShowItemIcon(bool shown) {
  if (GameObject* icon = Part("IconItemBuy"))
    if (auto* image = icon->GetComponent<platform::Image>()) image->SetEnabled(shown);
}

// The arrow points left at 0 degrees and turns counter-clockwise.
void TurnArrow(float degrees) {
  if (GameObject* arrow = Part("ArrowGuide")) arrow->transform().SetLocalEulerAngles({0, 0, degrees});
}

}  // namespace

bool GameGuide::Pending() { return Modules::gameGuide == "YES"; }

// Changes the flag in memory only; Finish is what goes on to save it.
void GameGuide::Skip() { Modules::gameGuide = "NO"; }

void GameGuide::Reset() {
  Modules::stepGuide = 0;
  // Swiped deactivates the arrow after the fourth swipe, so it has to be switched on again here
  // for the next run.
  if (GameObject* panel = Modules::panelGameGuide.get())
    for (std::size_t i = 0; i < panel->childCount(); ++i) panel->GetChild(i)->SetActive(true);
  SetText(AllLanguages::playSwipeLeft());
  TurnArrow(0);
  ShowItemIcon(false);
}

void GameGuide::Show() {
  if (GameObject* panel = Modules::panelGameGuide.get()) panel->SetActive(true);
  SetText(AllLanguages::playSwipeLeft());
}

void GameGuide::Swiped(int stepBefore) {
  // A swipe out of turn changes nothing: an up swipe (2) while the step is 0 is ignored. The range
  // check also keeps the index within the four entries of arrowAfter.
  if (!Pending() || Modules::stepGuide != stepBefore || stepBefore < 0 || stepBefore >= stepBoard) return;
  // Indexed by the step just completed, giving the arrow for the next one: after the left swipe it
  // turns to 180 (right), then 270 (up), then 90 (down).
  static constexpr float arrowAfter[stepBoard] = {180, 270, 90, -1};  // < 0: hidden
  Modules::stepGuide = stepBefore + 1;
  SetText(TextOfStep());
  if (const float arrow = arrowAfter[stepBefore]; arrow >= 0)
    TurnArrow(arrow);
  else if (GameObject* arrow = Part("ArrowGuide"))
    arrow->SetActive(false);
}

bool GameGuide::BoardUsed() {
  // Set before SetText, since TextOfStep picks its text by this step.
  Modules::stepGuide = stepHeadStart;
  if (Modules::totalHeadStart >= 1) {
    Modules::SetAllowHoverbike(true);
    SetText(TextOfStep());
    ShowItemIcon(true);
    return false;
  }
  Finish();
  return true;
}

void GameGuide::HeadStartUsed() {
  Modules::stepGuide = stepHeadStart + 1;
  ShowItemIcon(false);
  Finish();
}

void GameGuide::Finish() {
  SetText(AllLanguages::playBeginMove());
  // The flag must be "NO" before SaveGameGuide runs, which is given no value of its own.
  Skip();
  Modules::SaveGameGuide();
}

void GameGuide::UpdateLanguage() { SetText(TextOfStep()); }

void GameGuide::Remove() {
  if (GameObject* panel = Modules::panelGameGuide.get()) panel->SetActive(false);
}
