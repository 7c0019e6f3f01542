#include "meta/HouseCard.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Modules.hpp"
#include "localization/AllLanguages.hpp"
#include "meta/ListCharacterUse.hpp"
#include "meta/PageNavigation.hpp"
#include "platform/GameObject.hpp"
#include "platform/Time.hpp"
#include "platform/audio/Mixer.hpp"

namespace {

// The first line of a description: the name of what it describes.
std::string NameOf(const std::vector<AllLanguages::Texts>& notes, int note) {
  if (note < 0 || static_cast<std::size_t>(note) >= notes.size()) return "";
  const std::string& text = AllLanguages::Get(notes[static_cast<std::size_t>(note)], Modules::indexLanguage);
  return text.substr(0, text.find('\n'));
}

void Silence(bool silent) {
  if (auto* mixer = dynamic_cast<platform::Mixer*>(platform::AudioOutput::installed()))
    mixer->SetMasterGain(silent ? 0 : 1);
}

}  // namespace

void HouseCard::Show(Answer answer) {
  answer_ = std::move(answer);
  remaining_ = static_cast<float>(rewardSeconds);
  // a character still locked, else a board, else the game itself
  const ListCharacterUse::Template* offer = nullptr;
  bool hero = true;
  if (const ListCharacterUse* list = ListCharacterUse::Instance()) {
    for (const auto& item : list->listHeroUse)
      if (!offer && std::find(Modules::listHeroUnlock.begin(), Modules::listHeroUnlock.end(), item.code) ==
                        Modules::listHeroUnlock.end())
        offer = &item;
    for (const auto& item : list->listSkisUse)
      if (!offer && std::find(Modules::listSkisUnlock.begin(), Modules::listSkisUnlock.end(), item.code) ==
                        Modules::listSkisUnlock.end()) {
        offer = &item;
        hero = false;
      }
  }
  if (platform::Text* t = textName.get())
    t->text =
        offer ? NameOf(hero ? AllLanguages::heroInfoHero() : AllLanguages::heroInfoHoverboard(), offer->note)
              : std::string(AllLanguages::gameName);
  if (platform::Text* t = textPrice.get()) t->text = offer ? std::to_string(offer->cost) : "";
  if (platform::Image* image = icon.get()) image->sprite = hero ? iconHero : iconSkis;
  gameObject().SetActive(true);
  Silence(true);
  Update();
}

void HouseCard::Update() {
  if (!answer_) return;
  if (PageNavigation::BackPressed()) {
    Finish(false);
    return;
  }
  remaining_ -= platform::Time::unscaledDeltaTime;
  if (platform::Text* t = textCount.get())
    t->text = std::to_string(static_cast<int>(std::ceil(std::max(remaining_, 0.0f))));
  if (platform::Image* fill = ring.get())
    fill->fillAmount = rewardSeconds > 0 ? std::max(remaining_, 0.0f) / static_cast<float>(rewardSeconds) : 0;
  if (remaining_ <= 0) Finish(true);
}

void HouseCard::ButtonCloseClick() {
  Modules::PlayAudioClipFree(Modules::audioButton);
  Finish(false);
}

void HouseCard::Finish(bool earned) {
  Answer answer = std::move(answer_);
  answer_ = nullptr;
  Silence(false);
  gameObject().SetActive(false);
  if (answer) answer(earned);
}

void HouseCard::OnDestroy() {
  if (answer_) Finish(false);
}
