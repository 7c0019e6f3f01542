/*
 * Shows the settings held in Modules and changes them in place. The toggle handlers share one
 * pattern: change the value, call FillValues to redraw the labels, apply the effect where there is
 * one, save, and click. The slider follows its own path, guarded by filling_ so that filling it in
 * code is not taken for a move by the player. Language changes are left to MessageListLanguage,
 * and Update gives up the back key while that list is showing.
 */
#include "ui/MessageSetting.hpp"

#include <cmath>

#include "core/GameConfig.hpp"
#include "core/MainPageBase.hpp"
#include "core/Modules.hpp"
#include "localization/AllLanguages.hpp"
#include "platform/Animator.hpp"
#include "platform/Application.hpp"
#include "platform/Browser.hpp"
#include "platform/Input.hpp"
#include "ui/MessageListLanguage.hpp"

namespace {

void Trigger(platform::GameObject& dialog, const char* trigger) {
  if (auto* animator = dialog.GetComponent<platform::Animator>()) animator->SetTrigger(trigger);
}

void Click() { Modules::PlayAudioClipFree(Modules::audioButton); }

// Returns a reference to the text in the current language, so a label built from it shows the
// language set at the time of the call and must be refilled after a change.
const std::string& Word(const AllLanguages::Texts& key) {
  return AllLanguages::Get(key, Modules::indexLanguage);
}

void Show(const MessageSetting::TextRef& label, const std::string& text,
          const std::shared_ptr<platform::Font>& font) {
  if (platform::Text* t = label.get()) {
    t->text = text;
    t->font = font;
  }
}

}  // namespace

// Only 1 reads as on; any other stored value shows as off, which matches the toggles, where
// anything but 1 becomes 1.
const std::string& MessageSetting::OnOff(int value) {
  return Word(value == 1 ? AllLanguages::menuOn() : AllLanguages::menuOff());
}

// 2 is Low and 1 is Medium; any other value, 0 included, reads as High.
const std::string& MessageSetting::ReducedEffectLabel(int value) {
  return Word(value == 2   ? AllLanguages::menuLow()
              : value == 1 ? AllLanguages::menuMedium()
                           : AllLanguages::menuHigh());
}

const std::string& MessageSetting::CountryEnemyLabel(int value) {
  return Word(value == 1 ? AllLanguages::menuCountry() : AllLanguages::menuFriend());
}

int MessageSetting::NextReducedEffect(int value) { return value == 2 ? 1 : value == 1 ? 0 : 2; }

void MessageSetting::StartShowMessage() {
  const int language = Modules::indexLanguage;
  const auto font = AllLanguages::FontA(language);
  // The cast also covers a negative index: as an unsigned number it becomes huge, fails the bound
  // and leaves the flag as it was.
  if (platform::Image* flag = iconFlag.get();
      flag && static_cast<std::size_t>(language) < AllLanguages::listIconLang.size())
    flag->sprite = AllLanguages::listIconLang[static_cast<std::size_t>(language)];
  // Pairs a label with its text by address, so a new caption needs one more line here and no other
  // code. Show skips a label that is not set in the scene.
  const std::pair<const TextRef*, const AllLanguages::Texts*> captions[] = {
      {&textTitle, &AllLanguages::menuSetting()},
      {&textLanguage, &AllLanguages::menuLanguage()},
      {&textBGMusic, &AllLanguages::menuBGMusic()},
      {&textAGMusic, &AllLanguages::menuActionSound()},
      {&textLevelEffect, &AllLanguages::menuLevelEffect()},
      {&textSkyEffect, &AllLanguages::menuSkyEffect()},
      {&textSensitivity, &AllLanguages::menuSensitivity()},
      {&textCompetitor, &AllLanguages::menuCompititor()},
      {&textCurvedWorld, &AllLanguages::menuCurvedWorld()},
      {&textButtonPrivacyPolicy, &AllLanguages::menuPrivacyPolicy()},
      {&textButtonQuitGame, &AllLanguages::menuQuitGame()},
  };
  for (const auto& [label, key] : captions) Show(*label, Word(*key), font);
  FillValues();
  if (platform::Slider* slider = sliderSensitivity.get()) {
    // SliderSensitivity returns at once while this is set. If setting the value reports a move,
    // the stored sensitivity is neither rewritten nor saved.
    filling_ = true;
    // The setting is kept in whole percent and the slider in fractions: 37 is shown as 0.37, and
    // SliderSensitivity turns it back into 37.
    slider->SetValue(static_cast<float>(Modules::valueSensitivity) / 100.0f);
    filling_ = false;
  }
  if (platform::ButtonStatus* privacy = butPrivacyPolicy.get()) {
    // Checked on each opening, so the button is disabled when the configured text is not a web
    // address.
    if (platform::Browser::IsWebAddress(GameConfig::Get().privacyPolicy))
      privacy->Enable();
    else
      privacy->Disable();
  }
}

// Redraws the value labels from Modules, not from arguments, so a handler must store its new value
// before calling this. The slider is not touched here.
void MessageSetting::FillValues() {
  const auto font = AllLanguages::FontA(Modules::indexLanguage);
  Show(valueLanguage, Word(AllLanguages::listLangShort()), font);
  Show(valueVolumeBG, OnOff(Modules::volumeBackground), font);
  Show(valueVolumeAT, OnOff(Modules::volumeAction), font);
  Show(valueReducedEffect, ReducedEffectLabel(Modules::reducedEffect), font);
  Show(valueSkyEffect, OnOff(Modules::skyEffect), font);
  Show(valueCountryEnemy, CountryEnemyLabel(Modules::countryEnemy), font);
  Show(valueCurvedWorld, OnOff(Modules::curvedWorld), font);
}

void MessageSetting::ButtonLanguageClick() {
  Click();
  // The list is not activated here because its StartShowMessage builds the rows, activates its
  // object and triggers the opening itself.
  if (platform::GameObject* list = listLanguages.get())
    if (auto* dialog = list->GetComponent<MessageListLanguage>()) dialog->StartShowMessage();
}

void MessageSetting::ButtonVolumeBGClick() {
  Modules::volumeBackground = Modules::volumeBackground == 1 ? 0 : 1;
  FillValues();
  // Asked for after either change, on or off, with the new volume already stored; the page's
  // object is passed along, so without a main page the step is skipped.
  if (MainPageBase* page = Modules::MainPage())
    Modules::PlayAudioClipLoop(Modules::audioBackgrond, &page->gameObject());
  Modules::SaveSettingValue();
  Click();
}

void MessageSetting::ButtonVolumeATClick() {
  Modules::volumeAction = Modules::volumeAction == 1 ? 0 : 1;
  FillValues();
  Modules::SaveSettingValue();
  Click();  // heard only when the sounds were just turned on
}

void MessageSetting::ButtonReducedEffects() {
  // One press moves a single step: from 2 (Low) to 1 (Medium), then 0 (High), then back to 2.
  Modules::reducedEffect = NextReducedEffect(Modules::reducedEffect);
  FillValues();
  Modules::SaveSettingValue();
  Click();
}

void MessageSetting::SliderSensitivity() {
  const platform::Slider* slider = sliderSensitivity.get();
  // Ignores the change made by StartShowMessage as well as a missing slider.
  if (filling_ || !slider) return;
  // Rounding keeps the nearest percent: 0.456 gives 46, where a plain cast would cut 45.6 down to
  // 45.
  Modules::valueSensitivity = static_cast<int>(std::lround(slider->value() * 100.0f));
  // Runs after the new value is stored and before it is saved, on each reported move and not just
  // when the slider is let go.
  Modules::UpdateValueSensitivity();
  Modules::SaveSettingValue();
}

void MessageSetting::ButtonCountryEnemy() {
  // Tests for 0 where the on/off toggles test for 1: 0 becomes 1, and anything else becomes 0.
  Modules::countryEnemy = Modules::countryEnemy == 0 ? 1 : 0;
  FillValues();
  Modules::SaveSettingValue();
  Click();
}

void MessageSetting::ButtonCurvedWorld() {
  Modules::curvedWorld = Modules::curvedWorld == 1 ? 0 : 1;
  FillValues();
  // Switches the effect's object at once, so the change shows without reopening the scene; if the
  // object is not set, the choice is still saved.
  if (platform::GameObject* curved = curvedWorld.get()) curved->SetActive(Modules::curvedWorld == 1);
  Modules::SaveSettingValue();
  Click();
}

void MessageSetting::ButtonCloseMessage() {
  Click();
  // Nothing is saved on closing, because the handlers save as they change a value.
  Trigger(gameObject(), "TriClose");
}

void MessageSetting::ButtonPrivacyPolicy() { platform::Browser::Open(GameConfig::Get().privacyPolicy); }

void MessageSetting::ButtonQuitGame() {
  Click();
  platform::Application::Quit();
}

bool MessageSetting::ReceiveCall(std::string_view operation, const platform::CallArgument& argument) {
  // Refuses a call that carries an argument, even under the right name.
  if (operation != "StartShowMessage" || !std::holds_alternative<std::monostate>(argument)) return false;
  StartShowMessage();
  return true;
}

void MessageSetting::Update() {
  // the language list over the dialog takes the back key itself
  if (const platform::GameObject* list = listLanguages.get(); list && list->activeInHierarchy()) return;
  for (const platform::InputEvent& event : platform::Input::events)
    if (event.kind == platform::InputEvent::Kind::back) {
      ButtonCloseMessage();
      // One close is enough: further back events in the same frame are ignored.
      return;
    }
}
