#pragma once
#include "platform/CallTarget.hpp"
#include "platform/Component.hpp"
#include "platform/GameObject.hpp"
#include "platform/Ref.hpp"
#include "platform/ui/ButtonStatus.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"

// The settings dialog: every row shows its setting and a press changes it at
// once and saves the settings together.
class MessageSetting : public platform::Component, public platform::CallTarget {
 public:
  using TextRef = platform::Ref<platform::Text>;
  // The value labels.
  TextRef valueLanguage, valueVolumeBG, valueVolumeAT, valueReducedEffect, valueSkyEffect, valueCountryEnemy,
      valueCurvedWorld;
  platform::Ref<platform::Image> iconFlag;
  platform::Ref<platform::Slider> sliderSensitivity;
  platform::Ref<platform::GameObject> listLanguages;  // the language list dialog
  platform::Ref<platform::GameObject> curvedWorld;    // carries the curved-world effect
  // The privacy policy button: usable only when the deployment names the page.
  platform::Ref<platform::ButtonStatus> butPrivacyPolicy;
  // The captions.
  TextRef textTitle, textLanguage, textBGMusic, textAGMusic, textLevelEffect, textSkyEffect, textSensitivity,
      textCompetitor, textCurvedWorld, textButtonPrivacyPolicy, textButtonQuitGame;

  // The value label of each setting.
  static const std::string& OnOff(int value);
  static const std::string& ReducedEffectLabel(int value);
  static const std::string& CountryEnemyLabel(int value);
  // The level of effects after `value`: Low (2) → Medium (1) → High (0, or anything else) → Low.
  static int NextReducedEffect(int value);

  // Fills every caption and value label in the current language and the slider.
  void StartShowMessage();
  void ButtonLanguageClick();
  void ButtonVolumeBGClick();
  void ButtonVolumeATClick();
  void ButtonReducedEffects();
  // The slider moved: the sensitivity follows.
  void SliderSensitivity();
  void ButtonCountryEnemy();
  void ButtonCurvedWorld();
  void ButtonCloseMessage();
  // Opens the privacy policy page (a deployment setting) in the browser.
  void ButtonPrivacyPolicy();
  void ButtonQuitGame();

  // "StartShowMessage", as the page opens the dialog and after a language change.
  bool ReceiveCall(std::string_view operation, const platform::CallArgument& argument) override;
  // The back key closes the dialog while it is in front.
  void Update() override;

 private:
  void FillValues();
  bool filling_ = false;  // the slider is set from the setting, not by the player
};
