/*
 * Shows an offer as a timed card and reports whether it was watched to the end. Show picks the
 * offer, puts its model on the stage and stores the answer; Update then counts down, and ShowView
 * turns the model and copies the camera's picture into the icon. The end of the countdown, the
 * back key, the close button and destruction all lead to Finish, which takes the stage and the
 * sound back and then calls the answer. A stored answer_ is what marks the card as busy.
 */
#include "meta/HouseCard.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Modules.hpp"
#include "localization/AllLanguages.hpp"
#include "meta/ListCharacterUse.hpp"
#include "meta/PageNavigation.hpp"
#include "platform/GameObject.hpp"
#include "platform/RenderTexture.hpp"
#include "platform/Time.hpp"
#include "platform/audio/AudioSource.hpp"
#include "runner/HeroController.hpp"

namespace {

// The first line of a description without its label ("Name: Tyler" -> "Tyler"): the name of what it
// describes.
std::string NameOf(const std::vector<AllLanguages::Texts>& notes, int note) {
  // An index outside the list gives an empty name.
  if (note < 0 || static_cast<std::size_t>(note) >= notes.size()) return "";
  const std::string& text = AllLanguages::Get(notes[static_cast<std::size_t>(note)], Modules::indexLanguage);
  std::string line = text.substr(0, text.find('\n'));
  // A line without a colon is kept whole; with several, only what follows the last one is kept.
  if (const std::size_t colon = line.rfind(':'); colon != std::string::npos) line = line.substr(colon + 1);
  const std::size_t first = line.find_first_not_of(' ');
  return first == std::string::npos ? "" : line.substr(first);
}

void PauseSound(bool paused) {
  if (platform::AudioOutput* output = platform::AudioOutput::installed()) output->SetPaused(paused);
}

}  // namespace

void HouseCard::Show(Answer answer) {
  answer_ = std::move(answer);
  remaining_ = static_cast<float>(rewardSeconds);
  // a character still locked, else a board, else the game itself
  const ListCharacterUse::Template* offer = nullptr;
  // Stays true unless a board is chosen; the name list, scale, angles and height below depend on
  // it. The !offer test in both loops keeps the first match, so a board is taken only when no
  // listed character is locked.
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
  // the offer turns in front of the view's camera; the game's emblem stands there when all are unlocked
  if (platform::Image* image = icon.get()) image->sprite = emblem;
  // Forgets the frame copied for the last offer, so ShowView takes the next picture it finds as
  // new.
  viewFrame_ = -1;
  if (stage) stage->SetActive(offer != nullptr);
  if (const platform::Camera* eye = stageCamera.get(); offer && stage && eye && offer->model.build) {
    platform::GameObject* copy = engine().Instantiate(offer->model, stage.get());
    const float scale = hero ? scaleHero : scaleSkis;
    copy->transform().localScale = {scale, scale, scale};
    copy->transform().SetLocalEulerAngles(hero ? platform::Vector3{0, 180, 0}
                                               : platform::Vector3{50, -215, -10});
    // a character stands on its feet, so its middle is half its height above them
    const platform::Transform& view = eye->transform();
    // Six units in front of the eye; a character at scale 1.5 is lowered by 1.6 * 1.5 = 2.4, while
    // a board stays at eye height.
    copy->transform().SetPosition(view.position() + view.forward() * 6.0f -
                                  view.up() * (hero ? 1.6f * scale : 0));
    Modules::SetLayer(copy, "KRV-Hero", true);
    if (HeroController* runner = copy->GetComponent<HeroController>()) {
      runner->SetupShowMenu(2);
      runner->CallAniMenu(runner->aniIdleMenu, 1, true);
    }
    model_ = copy;
  }
  gameObject().SetActive(true);
  PauseSound(true);
  // Run at once so the card appears with its count and ring filled in. With rewardSeconds at 0
  // this call already finishes the card, so the answer can come before Show returns.
  Update();
}

void HouseCard::Update() {
  if (!answer_) return;
  if (PageNavigation::BackPressed()) {
    Finish(false);
    return;
  }
  ShowView();
  // Unscaled time keeps the countdown going when the game's time scale is 0. The count is rounded
  // up, so 4.98 seconds show as 5 and 0.3 as 1, while the ring follows the exact value: 2.5 of 5
  // is half full.
  remaining_ -= platform::Time::unscaledDeltaTime;
  if (platform::Text* t = textCount.get())
    t->text = std::to_string(static_cast<int>(std::ceil(std::max(remaining_, 0.0f))));
  if (platform::Image* fill = ring.get())
    fill->fillAmount = rewardSeconds > 0 ? std::max(remaining_, 0.0f) / static_cast<float>(rewardSeconds) : 0;
  if (remaining_ <= 0) Finish(true);
}

void HouseCard::ShowView() {
  const float dt = platform::Time::unscaledDeltaTime;
  if (platform::GameObject* model = model_.get()) {
    platform::Vector3 angles = model->transform().localEulerAngles();
    angles.y = std::fmod(angles.y + 50 * dt, 360.0f);
    model->transform().SetLocalEulerAngles(angles);
  }
  // the picture the view's camera drew last, once there is one
  const platform::Camera* eye = stageCamera.get();
  const platform::RenderTexture* drawn = eye ? eye->targetTexture.get() : nullptr;
  // A frame already copied is not copied again, and until the first one has pixels the emblem
  // stays in the icon.
  if (!model_ || !drawn || drawn->frameDrawn == viewFrame_ || drawn->pixels.empty()) return;
  viewFrame_ = drawn->frameDrawn;
  view_->width = drawn->width;
  view_->height = drawn->height;
  view_->pixels = drawn->pixels;
  // view_ is one sprite reused for each picture, so a new picture has to be marked as a change.
  view_->MarkChanged();
  if (platform::Image* image = icon.get()) image->sprite = view_;
}

void HouseCard::ButtonCloseClick() {
  Modules::PlayAudioClipFree(Modules::audioButton);
  Finish(false);
}

void HouseCard::Finish(bool earned) {
  // The answer is taken out first and called last, when the card is already reset: the callee may
  // then call Show again without this method undoing the new card.
  Answer answer = std::move(answer_);
  // Set to null outright, since a moved-from value need not be empty and Ready goes by it.
  answer_ = nullptr;
  PauseSound(false);
  if (platform::GameObject* shown = model_.get()) engine().Destroy(shown);
  model_ = nullptr;
  if (stage) stage->SetActive(false);
  if (platform::Image* image = icon.get()) image->sprite = emblem;
  gameObject().SetActive(false);
  if (answer) answer(earned);
}

void HouseCard::OnDestroy() {
  // A card destroyed while it is showing still answers, with false, so its caller is not left
  // waiting.
  if (answer_) Finish(false);
}
