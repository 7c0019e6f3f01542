/*
 * Changes the shared state of Modules and carries the result into the scene: start values, stock
 * and prizes, sounds, stored times, item timers and worn models. A prize is first added to its
 * member within a limit, then saved from that member, and only then shown, so a missing panel does
 * not cost the player the prize. Scene objects are looked up at the time of the call, and where
 * one is absent the step that needs it is skipped. The lookups by name pass over destroyed
 * objects, which the replacing and removing of worn models relies on.
 */
#include "core/Modules.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "core/Goals.hpp"
#include "core/ItemAddHero.hpp"
#include "core/ItemButtonBase.hpp"
#include "core/ItemTimersBase.hpp"
#include "core/MainPageBase.hpp"
#include "core/SaveLoadData.hpp"
#include "core/TypeItems.hpp"
#include "localization/AllLanguages.hpp"
#include "platform/Animator.hpp"
#include "platform/Log.hpp"
#include "platform/Random.hpp"
#include "platform/Time.hpp"
#include "platform/Transform.hpp"
#include "platform/ui/Image.hpp"

using platform::GameObject;

// Assigns the start value to both kinds of entry in the member table. An entry's extra arguments
// become the brace initialiser, so an entry without them gets its type's empty or zero value.
void Modules::RestoreInitialValues() {
#define MODULES_MEMBER(type, name, ...) name = type{__VA_ARGS__};
#define MODULES_RUN_MEMBER MODULES_MEMBER
#include "core/ModulesMembers.inc"
#undef MODULES_RUN_MEMBER
#undef MODULES_MEMBER
}

// Reads the same table with MODULES_MEMBER expanding to nothing, so only MODULES_RUN_MEMBER
// entries are reset. The kind chosen for a new entry thus decides whether it survives this call.
// Both macros are undefined afterwards so that the table can be included again with other
// meanings.
void Modules::RestoreRunValues() {
#define MODULES_MEMBER(type, name, ...)
#define MODULES_RUN_MEMBER(type, name, ...) name = type{__VA_ARGS__};
#include "core/ModulesMembers.inc"
#undef MODULES_RUN_MEMBER
#undef MODULES_MEMBER
}

// ---------------------------------------------------------------- helpers

int Modules::RevivePrice() {
  // The price doubles with timeSaveMe: 1 at 0, 2 at 1, 8 at 3.
  if (timeSaveMe <= 0) return 1;
  // 2 to the power 31 no longer fits an int, and a shift by 32 or more is undefined, so the price
  // stops at INT_MAX from here on.
  if (timeSaveMe >= 31) return INT_MAX;
  return static_cast<int>(1u << timeSaveMe);
}

// Adds in 64 bits, where two ints cannot overflow, then limits the sum: INT_MAX plus 5000 stays
// INT_MAX.
int Modules::AddClamped(int a, int b) {
  const std::int64_t sum = static_cast<std::int64_t>(a) + b;
  return static_cast<int>(std::clamp<std::int64_t>(sum, INT_MIN, INT_MAX));
}

// Draws an amount of boards or keys, adds it to the stock and saves it. Another kind changes
// nothing and returns 0.
int Modules::RewardKeysSkis(const std::string& kind) {
  const bool boards = kind == "Skis";
  if (!boards && kind != "Key") return 0;
  const platform::Vector2 range = boards ? numberSkisBonus : numberKeyBonus;
  const int low = platform::Random::RoundToInt(range.x), high = platform::Random::RoundToInt(range.y);
  // A range that is equal or upside down after rounding gives its low end without a draw.
  const int n = high > low ? platform::Random::Range(low, high) : low;
  if (boards) {
    // The stock stops at maxHoverboard, but the return value is the amount drawn: one below the
    // limit with a draw of 3 adds 1 and returns 3.
    totalSkis = std::min(AddClamped(totalSkis, n), maxHoverboard);
    SaveSkis();
  } else {
    totalKey = AddClamped(totalKey, n);
    SaveKey();
  }
  return n;
}

// Pays the first-win reward and opens its box. The coins are added on each call, the board only
// when it is not in listSkisUnlock yet.
void Modules::ShowBonusFirst() {
  {
    // Lives until the end of this block, so the saves of coins, board and flag all fall within it
    // and it is gone before the box opens.
    const auto saves = SaveLoadData::SaveTogether();
    totalCoin = AddClamped(totalCoin, 5000);
    SaveCoin();
    if (std::find(listSkisUnlock.begin(), listSkisUnlock.end(), codeSkisReward) == listSkisUnlock.end()) {
      listSkisUnlock.push_back(codeSkisReward);
      SaveListSkisUnlock();
    }
    bonusFirst = 1;
    SaveBonusWinFirst();
  }
  if (GameObject* box = bonusFirstBox.get()) {
    box->SetActive(true);
    if (auto* animator = box->GetComponent<platform::Animator>()) animator->SetTrigger("TriOpen");
  }
}

void Modules::PlayAudioClipFree(const Clip& clip, bool isCoinSound) {
  if (!clip || volumeAction < 1) return;
  const double now = platform::Time::time;
  if (isCoinSound) {
    // Coin sounds closer than 0.1 s to the last one played are dropped before they can touch the
    // pitch.
    if (now - oldTimePlayCoin < 0.1) return;
    // Coins less than 0.5 s apart climb by numChangePith up to maxPitchCoin. A longer gap, or the
    // first coin, starts again at minPitchCoin.
    if (oldTime == 0 || now - oldTime >= 0.5)
      pitchCoin = minPitchCoin;
    else
      pitchCoin = std::min(pitchCoin + numChangePith, maxPitchCoin);
    oldTime = now;
  }
  // The first idle source plays the clip; when all are busy the sound is dropped. oldTimePlayCoin
  // is set only on a real play, so a dropped coin sound does not hold back the next one.
  for (const auto& ref : audioSource) {
    platform::AudioSource* source = ref.get();
    if (!source || source->isPlaying()) continue;
    source->clip = clip;
    source->pitch = isCoinSound ? pitchCoin : 1.0f;
    if (isCoinSound) oldTimePlayCoin = now;
    source->Play();
    return;
  }
}

// Reuses the holder's audio source, or adds one, so a second call replaces the clip instead of
// layering it. The volume is read once, at the start.
void Modules::PlayAudioClipLoop(const Clip& clip, GameObject* holder) {
  if (!holder) return;
  auto* source = holder->GetComponent<platform::AudioSource>();
  if (!source) source = holder->AddComponent<platform::AudioSource>();
  source->clip = clip;
  source->volume = static_cast<float>(volumeBackground);
  source->loop = true;
  source->Play();
}

int Modules::SecondsToTimePerFrame(float seconds) {
  const double step = platform::Time::fixedDeltaTime;
  // Written as a negation so that a NaN step is turned away along with zero and negative ones.
  if (!(step > 0) || !std::isfinite(seconds)) return 0;
  // The step is a float (0.02 is not exact), so a quotient within 1e-4 of a
  // whole number counts as that number instead of rounding up past it.
  const double steps = seconds / step;
  const double whole = std::round(steps);
  const double result = std::abs(steps - whole) < 1e-4 ? whole : std::ceil(steps);
  // Limited before the cast, because converting a double outside the int range is undefined.
  return static_cast<int>(std::clamp<double>(result, INT_MIN, INT_MAX));
}

// Builds the number digit by digit: "12" is 1, then 1 * 10 + 2. No character is checked, so the
// text must be plain digits; an empty one gives 0. Unsigned arithmetic makes an overlong number
// wrap instead of overflowing a signed int.
int Modules::IntParseFast(std::string_view text) {
  std::uint32_t value = 0;
  for (char c : text)
    value = value * 10u + (static_cast<std::uint32_t>(static_cast<unsigned char>(c)) - std::uint32_t{'0'});
  return static_cast<int>(value);
}

// A null pointer reads as 0, like an empty text.
int Modules::IntParseFast(const std::string* text) {
  return text ? IntParseFast(std::string_view(*text)) : 0;
}

// Searches depth first, a child before its own descendants and those before the next child. The
// starting object itself is not compared, and a destroyed child is passed over with everything
// below it.
GameObject* Modules::GetChildGameObject(GameObject* object, std::string_view name) {
  if (!object) return nullptr;
  for (std::size_t i = 0; i < object->childCount(); ++i) {
    GameObject* child = object->GetChild(i);
    if (child->destroyed()) continue;
    if (child->name == name) return child;
    if (child->childCount() > 0)
      if (GameObject* hit = GetChildGameObject(child, name)) return hit;
  }
  return nullptr;
}

namespace {
void SetLayerTree(GameObject& object, int layer) {
  object.layer = layer;
  for (std::size_t i = 0; i < object.childCount(); ++i) SetLayerTree(*object.GetChild(i), layer);
}
}  // namespace

void Modules::SetLayer(GameObject* object, std::string_view layerName, bool includeChildren) {
  if (!object) return;
  const int layer = platform::Layers::NameToLayer(layerName);
  // An unknown name leaves the object's layer as it was.
  if (layer < 0) {
    platform::Log("modules: unknown layer \"" + std::string(layerName) + "\" for " + object->name);
    return;
  }
  if (includeChildren)
    SetLayerTree(*object, layer);
  else
    object->layer = layer;
}

void Modules::SaveNewDateTime(const std::string& prefix) {
  // The clock is read once, so the six fields belong to the same moment even when a second or a
  // day turns over during the saving.
  const platform::DateTime now = platform::Device::Now();
  const auto saves = SaveLoadData::SaveTogether();
  SaveLoadData::SaveInteger(prefix + "Year", now.year);
  SaveLoadData::SaveInteger(prefix + "Month", now.month);
  SaveLoadData::SaveInteger(prefix + "Day", now.day);
  SaveLoadData::SaveInteger(prefix + "Hour", now.hour);
  SaveLoadData::SaveInteger(prefix + "Minute", now.minute);
  SaveLoadData::SaveInteger(prefix + "Second", now.second);
}

// Reads back what SaveNewDateTime stored under the same prefix. With nothing stored the result is
// the current time, so a wait measured from it has only just begun.
platform::DateTime Modules::LoadOldDateTime(const std::string& prefix) {
  // each field outside its calendar range reads as absent: the current time's field
  const platform::DateTime now = platform::Device::Now();
  return {SaveLoadData::LoadInteger(prefix + "Year", now.year, 1, 9999),
          SaveLoadData::LoadInteger(prefix + "Month", now.month, 1, 12),
          SaveLoadData::LoadInteger(prefix + "Day", now.day, 1, 31),
          SaveLoadData::LoadInteger(prefix + "Hour", now.hour, 0, 23),
          SaveLoadData::LoadInteger(prefix + "Minute", now.minute, 0, 59),
          SaveLoadData::LoadInteger(prefix + "Second", now.second, 0, 59)};
}

void Modules::UpdateValueSensitivity() {
  // A sensitivity of 50 gives 0, 100 gives -10 and 0 gives 10, so a higher setting needs a shorter
  // swipe.
  const int delta =
      platform::Random::RoundToInt(2.0f * (50.0f - static_cast<float>(valueSensitivity)) / 10.0f);
  MainPageBase* page = MainPage();
  if (!page) return;
  // Starts from the configured distance, not the current one, so repeated calls do not add up.
  page->minSwipeDistX = page->originSwipeDistX + static_cast<float>(delta);
  page->minSwipeDistY = page->originSwipeDistY + static_cast<float>(delta);
}

// ---------------------------------------------------------------- scene helpers

MainPageBase* Modules::MainPage() {
  // The page is a component of "MainCamera" below containMainGame. The result is null when any of
  // these is absent, so callers check it.
  if (!containMainGame) return nullptr;
  GameObject* camera = containMainGame->Find("MainCamera");
  return camera ? camera->GetComponent<MainPageBase>() : nullptr;
}

// ---------------------------------------------------------------- item timers and the head-start lock

platform::Vector2 Modules::GetTimeItemUse(TypeItems codeItem) {
  // The board's times are the starting choice, so any code without a case below gets them.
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
  // Both ends of the range grow alike: a pair of 10 and 12 at level 3 with 2 per level would
  // become 16 and 18.
  const float more = timeAddPerLevel * static_cast<float>(level);
  return {pair.x + more, pair.y + more};
}

// Does nothing in a scene without timers; the two calls below answer false there.
void Modules::SetPanelShowItem(TypeItems codeItem, const Picture& icon) {
  if (ItemTimersBase* timers = ItemTimersBase::Instance()) timers->SetPanelShowItem(codeItem, icon);
}

bool Modules::HasPanelShowItem(TypeItems codeItem) {
  const ItemTimersBase* timers = ItemTimersBase::Instance();
  return timers && timers->HasPanelShowItem(codeItem);
}

bool Modules::RemoveProgress(TypeItems codeItem) {
  ItemTimersBase* timers = ItemTimersBase::Instance();
  return timers && timers->RemoveProgress(codeItem);
}

// Pays one prize by kind, saves it, counts it in the session's tally and then shows it in the
// bonus panel. A kind outside 0..4 is ignored.
void Modules::BonusMissionsChallenge(int indexBonus, const std::string& title, int valueBonus,
                                     const platform::Vector3&) {
  if (indexBonus < 0 || indexBonus > 4) return;
  int shown = valueBonus;
  // Captures the amount by reference, so the coin case can round it first and still add the
  // rounded value. The 64-bit sum is held within 0 and the cap.
  const auto add = [&shown](int total, int cap) {
    return static_cast<int>(std::clamp<std::int64_t>(static_cast<std::int64_t>(total) + shown, 0, cap));
  };
  switch (indexBonus) {
    case 0: {
      // coins in hundreds, halves to the even hundred
      const float hundreds = static_cast<float>(std::max(valueBonus, 100)) / 100.0f;
      // 250 pays 200, 350 pays 400, and anything below 100 pays 100.
      shown = platform::Random::RoundToInt(hundreds) * 100;
      totalCoin = add(totalCoin, INT_MAX);
      SaveCoin();
      break;
    }
    case 1:
      totalKey = add(totalKey, INT_MAX);
      SaveKey();
      break;
    case 2:
      totalSkis = add(totalSkis, maxHoverboard);
      SaveSkis();
      break;
    case 3:
      totalHeadStart = add(totalHeadStart, maxHeadstart);
      SaveHeadStart();
      break;
    default:
      totalScoreBooster = add(totalScoreBooster, maxScorebooster);
      SaveScoreBooster();
      break;
  }
  // Counts the prize as shown to the player, even where the stock's cap took in less of it.
  Goals::Tally::prizes[indexBonus] += shown;
  // Head starts and score boosters are the items sold through the in-run buttons, which must be
  // rebuilt for the new stock.
  if (indexBonus >= 3)
    if (MainPageBase* page = MainPage()) page->ReCreateButtonItemBuys();
  GameObject* panel = panelBonus.get();
  if (!panel) return;
  panel->SetActive(true);
  // The panel is read by position: its second child holds picture, amount and title, in that
  // order. Reordering them in the scene breaks the display.
  GameObject* holder = panel->childCount() > 1 ? panel->GetChild(1) : nullptr;
  if (!holder || holder->childCount() < 3) return;
  if (auto* picture = holder->GetChild(0)->GetComponent<platform::Image>())
    picture->sprite = static_cast<std::size_t>(indexBonus) < listIconBonus.size()
                          ? listIconBonus[static_cast<std::size_t>(indexBonus)]
                          : nullptr;
  if (auto* amount = holder->GetChild(1)->GetComponent<platform::Text>())
    amount->text = "x" + std::to_string(shown);
  GameObject* titleObject = holder->GetChild(2);
  titleObject->SetActive(!title.empty());
  if (auto* text = titleObject->GetComponent<platform::Text>(); text && !title.empty()) {
    text->text = title;
    text->font = AllLanguages::FontA(indexLanguage);
  }
}

namespace {

// The first live descendant named `name`, depth first: each child, then its own
// descendants, before the next child.
GameObject* FindDescendant(GameObject* object, const std::string& name) {
  for (std::size_t i = 0; i < object->childCount(); ++i) {
    GameObject* child = object->GetChild(i);
    // Skipping destroyed objects is what lets RemoveModelUseItem move on to the next match.
    // Inactive ones are still found.
    if (child->destroyed()) continue;
    if (child->name == name) return child;
    if (GameObject* found = FindDescendant(child, name)) return found;
  }
  return nullptr;
}

}  // namespace

// Builds the model under the hero and moves it to the bone its fit names. The model has to be
// built first because the fits are a component on it. Returns null, with the model destroyed
// again, when this body has no fit or the bone is not found.
GameObject* Modules::SetModelUseItem(GameObject* hero, const std::string& codeBody,
                                     const platform::Prefab& model, const std::string& name, bool scaling) {
  if (!hero || !model.build) return nullptr;
  GameObject* worn = hero->engine().Instantiate(model, hero);
  // RemoveModelUseItem and HideModelUseItem find the model by this name.
  worn->name = name;
  const auto* fits = worn->GetComponent<ItemAddHero>();
  if (!fits) return worn;  // a model without fits is worn as it is built
  const SetupItemBody* fit = fits->Find(codeBody);
  GameObject* bone = fit ? FindDescendant(hero, fit->nameBoneAdd) : nullptr;
  // The new model is already a child of the hero, so the search could return the model itself,
  // which cannot be its own parent.
  if (!bone || bone == worn) {
    hero->engine().Destroy(worn);
    return nullptr;
  }
  worn->SetParent(bone);
  // The fit is relative to the bone, so it is applied after the change of parent.
  worn->transform().localPosition = fit->localPoint;
  worn->transform().SetLocalEulerAngles(fit->localAngle);
  if (scaling) worn->transform().localScale *= fit->localScale;
  return worn;
}

void Modules::RemoveModelUseItem(GameObject* hero, const std::string& name) {
  // The loop below removes every match, and ends because a destroyed model is no longer found.
  if (!hero) return;
  while (GameObject* worn = FindDescendant(hero, name)) hero->engine().Destroy(worn);
}

// Hides the first match and returns it, so the caller can show it again without a search.
GameObject* Modules::HideModelUseItem(GameObject* hero, const std::string& name) {
  GameObject* worn = hero ? FindDescendant(hero, name) : nullptr;
  if (worn) worn->SetActive(false);
  return worn;
}

void Modules::ShowPanelEffectAddPoint(int pointAdd, const platform::Vector3& location, GameObject* parent,
                                      float timeDestroy) {
  if (!parent || !panelEffectAddPoint.build) return;
  GameObject* label = parent->engine().Instantiate(panelEffectAddPoint, parent);
  label->transform().localPosition = location;
  label->transform().SetLocalEulerAngles({0, 0, 0});
  if (GameObject* text = label->Find("TextXPoint"))
    if (auto* t = text->GetComponent<platform::Text>()) t->text = "+" + std::to_string(pointAdd);
  // The label removes itself after timeDestroy, so the caller keeps no handle to it.
  parent->engine().Destroy(label, timeDestroy);
}

void Modules::SetAllowHoverbike(bool valueSet) {
  // An unchanged value returns early, so repeating a call does not refresh buttons built since the
  // last change.
  if (allowUseHoverbike == valueSet) return;
  // Set before the buttons are looked up, so the permission holds even when there is no button
  // holder.
  allowUseHoverbike = valueSet;
  GameObject* holder = containButtonBuy.get();
  if (!holder) return;
  // Only head-start buttons show the lock; a score booster's button is left alone.
  for (std::size_t i = 0; i < holder->childCount(); ++i)
    if (auto* button = holder->GetChild(i)->GetComponent<ItemButtonBase>();
        button && button->codeItem == "headStart")
      button->ShowLock(!valueSet);
}
