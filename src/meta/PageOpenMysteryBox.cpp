/*
 * Runs the opening of mystery boxes as a small cycle driven by taps. CallStart puts up a closed
 * box, the first tap in TapScene schedules the box's removal, the prize and the return of tapping,
 * and the next tap either starts the cycle again or leaves the page. openDone tells the two taps
 * apart, allowTap blocks input in between, and opening_ is the clock that Update animates the box
 * by. The prize is paid and the box count lowered and saved in CreateItemBonus, not at the tap.
 */
#include "meta/PageOpenMysteryBox.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <variant>

#include "core/Modules.hpp"
#include "localization/AllLanguages.hpp"
#include "meta/BoxPrizes.hpp"
#include "meta/FollowUiPoint.hpp"
#include "meta/PageNavigation.hpp"
#include "platform/Time.hpp"

namespace {

void Show(const PageOpenMysteryBox::TextRef& text, int value) {
  if (platform::Text* t = text.get()) t->text = std::to_string(value);
}

void SetShown(platform::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

void PageOpenMysteryBox::CallStart() {
  openDone = false;
  allowTap = true;
  opening_ = -1;
  // Drops steps still pending from an earlier opening, which would otherwise destroy the new box
  // or pay a prize for a box nobody tapped.
  CancelInvoke();
  Show(textKey, Modules::totalKey);
  Show(textCoin, Modules::totalCoin);
  Show(textBox, Modules::totalMysteryBox);
  // a new closed box
  if (platform::GameObject* old = mysteryBoxUse.get()) engine().Destroy(old);
  mysteryBoxUse = nullptr;
  mysteryBoxUse = FollowUiPoint::Place(mysteryBox, stage, pointBox, stageCamera, 1, {-25, 30, 0}, false, 45);
  SetShown(effectAuraUse.get(), true);
  // The prize icon and its texts stay hidden until CreateItemBonus turns them on, and Update uses
  // the icon's active state to know when to grow it.
  if (platform::Image* prize = itemBonus.get()) prize->gameObject().SetActive(false);
  for (const TextRef* text : {&textTitleItem, &textNoteItem})
    if (platform::Text* t = text->get()) t->gameObject().SetActive(false);
  if (platform::Text* status = textStatus.get()) {
    status->font = AllLanguages::FontA(Modules::indexLanguage);
    status->text = AllLanguages::Get(AllLanguages::otherTapOpen(), Modules::indexLanguage);
  }
}

void PageOpenMysteryBox::TapScene() {
  if (!allowTap) return;
  if (!openDone) {
    // Blocks further taps while the box opens, so one box cannot schedule two prizes.
    allowTap = false;
    Modules::PlayAudioClipFree(Modules::audioOpenBox);
    opening_ = 0;
    // With the default timeCreateItem the steps run at 0.4 s (box gone), 0.5 s (prize shown and
    // paid) and 1 s (taps count again).
    Invoke("DestroyBox", 0.4f, [this] {
      if (platform::GameObject* box = mysteryBoxUse.get()) engine().Destroy(box);
    });
    Invoke("CreateItemBonus", timeCreateItem, [this] { CreateItemBonus(); });
    // timeCreateItem has to stay below this 1 second: openDone must be set before taps return, or
    // the next tap would take the opening branch again.
    Invoke("AllowClickTap", 1, [this] { AllowClickTap(); });
    return;
  }
  Modules::PlayAudioClipFree(Modules::audioButton);
  // CreateItemBonus has already taken the opened box off the count, so this is the number still
  // waiting: starting with 2, the first prize leaves 1 and the tap opens another, the second
  // leaves 0 and the tap leaves the page.
  if (Modules::totalMysteryBox >= 1)
    CallStart();
  else
    Leave();
}

void PageOpenMysteryBox::Leave() {
  const auto from = Modules::containOpenBox;
  // The shop is chosen only when it was asked for and its container exists; otherwise the
  // achievement page is tried, then the main page as it stands.
  if (Modules::nextPageOpenBox == "ShopItems" && Modules::containShopItem)
    PageNavigation::Open(from, Modules::containShopItem);
  else if (Modules::containAchievement)
    PageNavigation::Open(from, Modules::containAchievement);
  else
    PageNavigation::Return(from);  // the run's score note until a result page exists
}

void PageOpenMysteryBox::CreateItemBonus() {
  BoxPrize prize = BoxPrizes::Draw(valueItem);
  BoxPrizes::Pay(prize);
  // The totals are shown again after Pay so that they include the prize.
  Show(textCoin, Modules::totalCoin);
  Show(textKey, Modules::totalKey);
  const int language = Modules::indexLanguage;
  if (platform::Image* icon = itemBonus.get()) {
    // The kind indexes the icon list, and a list too short for it leaves the icon's sprite
    // unchanged.
    if (static_cast<std::size_t>(prize.kind) < listItemBonus.size())
      icon->sprite = listItemBonus[static_cast<std::size_t>(prize.kind)];
    icon->gameObject().SetActive(true);
    // Starts small; Update grows it to full size.
    icon->transform().localScale = {0.2f, 0.2f, 1};
  }
  // Coins and keys, kinds 0 and 1, show a bare amount, the others a multiplier: 500 of kind 0
  // begins with "500 ", 2 of kind 2 with "2x ".
  const char* suffix = prize.kind >= 2 ? "x" : "";
  const auto& names = AllLanguages::otherNameItemBonus();
  const auto& notes = AllLanguages::otherInfoItemBonus();
  const auto index = static_cast<std::size_t>(prize.kind);
  if (platform::Text* title = textTitleItem.get()) {
    title->gameObject().SetActive(true);
    title->font = AllLanguages::FontA(language);
    title->text = std::to_string(prize.amount) + suffix + " " +
                  (index < names.size() ? AllLanguages::Get(names[index], language) : std::string());
  }
  if (platform::Text* note = textNoteItem.get()) {
    note->gameObject().SetActive(true);
    note->font = AllLanguages::FontB(language);
    note->text = index < notes.size() ? AllLanguages::Get(notes[index], language) : std::string();
  }
  Modules::totalMysteryBox = std::max(0, Modules::totalMysteryBox - 1);
  Modules::SaveMysteryBox();
  if (platform::Text* status = textStatus.get())
    status->text = AllLanguages::Get(AllLanguages::otherTapContinue(), language);
  // From here the next tap moves on instead of opening.
  openDone = true;
}

void PageOpenMysteryBox::Update() {
  if (PageNavigation::BackPressed()) TapScene();
  const float dt = platform::Time::deltaTime;
  // the box shakes and swells as it opens; the prize grows to its size
  if (opening_ >= 0) {
    // Keeps counting after the box is gone, until CallStart sets it back to -1.
    opening_ += dt;
    if (platform::GameObject* box = mysteryBoxUse.get()) {
      // The box reaches 1 + 0.4 * 1.5 = 1.6 times its size by the time it is removed.
      const float swell = 1 + opening_ * 1.5f;
      box->transform().localScale = {swell, swell, swell};
      platform::Vector3 angles = box->transform().localEulerAngles();
      // Swings up to 14 degrees either way, about 9.5 times a second (60 / 2π).
      angles.z = 14 * std::sin(opening_ * 60);
      box->transform().SetLocalEulerAngles(angles);
    }
  }
  if (platform::Image* icon = itemBonus.get(); icon && icon->gameObject().activeSelf()) {
    // Growing by 4 per second from 0.2, the icon reaches full size in 0.2 s, and min holds it
    // there.
    const float s = std::min(1.0f, icon->transform().localScale.x + dt * 4);
    icon->transform().localScale = {s, s, 1};
  }
  if (platform::GameObject* aura = effectAuraUse.get()) {
    platform::Vector3 angles = aura->transform().localEulerAngles();
    // A full turn takes 9 s at 40 degrees per second; fmod keeps the angle from growing without
    // bound.
    angles.z = std::fmod(angles.z + dt * 40, 360.0f);
    aura->transform().SetLocalEulerAngles(angles);
  }
}

void PageOpenMysteryBox::OnEnable() {
  if (stage) stage->SetActive(true);
}

void PageOpenMysteryBox::OnDisable() {
  if (stage) stage->SetActive(false);
}

bool PageOpenMysteryBox::ReceiveCall(std::string_view operation, const platform::CallArgument& argument) {
  // A call by another name or with an argument is refused with false and changes nothing.
  if (operation != "CallStart" || !std::holds_alternative<std::monostate>(argument)) return false;
  CallStart();
  return true;
}
