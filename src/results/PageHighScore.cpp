/*
 * Opening the page writes the captions in the current language, starts the count-up to
 * Modules::totalScore and puts a new character model at pointBeginHero. Update then slides that
 * model to pointShowHero, and TapToContinue picks the page that follows. The model stays in myHero
 * between openings, so CallStart destroys the old one before it makes another.
 */
#include "results/PageHighScore.hpp"

#include "core/Modules.hpp"
#include "core/RunFlowBase.hpp"
#include "localization/AllLanguages.hpp"
#include "platform/Time.hpp"
#include "runner/HeroController.hpp"

void PageHighScore::CallStart() {
  ++opened;
  const int language = Modules::indexLanguage;
  for (auto [text, key] : {std::pair{&textTitleHighScore, &AllLanguages::otherNewHighScore()},
                           {&textTapToContinue, &AllLanguages::otherTapContinue()}})
    if (platform::Text* t = text->get()) {
      t->font = AllLanguages::FontA(language);
      t->text = AllLanguages::Get(*key, language);
    }
  if (EffectUpScore* effect = effectHighScore.get()) effect->StartEffect(Modules::totalScore);
  if (platform::GameObject* previous = myHero.get()) engine().Destroy(previous);
  myHero = nullptr;
  // Without a prefab source the page still shows its texts; myHero stays null and Update skips the
  // slide.
  if (!characterPrefab) return;
  platform::GameObject* hero =
      engine().Instantiate(characterPrefab(Modules::codeHeroUse), gameObject().parent());
  hero->transform().localPosition = pointBeginHero;
  hero->transform().SetLocalEulerAngles(angleBeginHero);
  myHero = hero;
  if (auto* runner = hero->GetComponent<HeroController>()) {
    runner->SetupShowMenu(1);
    runner->CallAniMenu(runner->aniRunNormal, 1, true);
  }
}

void PageHighScore::Update() {
  if (platform::GameObject* hero = myHero.get()) {
    const platform::Vector3 at = hero->transform().localPosition;
    const platform::Vector3 to = pointShowHero - at;
    // With speedMove 3 and a frame of 0.02 s the step is 0.06, so 0.6 left means a tenth of the
    // way. Landing exactly once left <= step prevents overshoot and a division by zero on arrival.
    const float step = speedMove * platform::Time::deltaTime, left = glm::length(to);
    hero->transform().localPosition = left <= step ? pointShowHero : at + to * (step / left);
  }
  if (BackKeyPressed()) TapToContinue();
}

void PageHighScore::TapToContinue() {
  Modules::PlayAudioClipFree(Modules::audioButton);
  RunFlowBase* flow = RunFlowBase::Instance();
  if (!flow) return;
  if (Modules::totalMysteryBox >= 1 && Modules::containOpenBox) {
    Modules::nextPageOpenBox = "ShowAchievement";
    flow->OpenPage(Modules::containOpenBox);
  } else {
    flow->OpenPage(Modules::containAchievement);
  }
}
