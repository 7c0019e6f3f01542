#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/Modules.hpp"
#include "core/PageController.hpp"
#include "platform/CallTarget.hpp"
#include "platform/Camera.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Math.hpp"
#include "platform/Ref.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/Text.hpp"

class EffectUpScore;

// The characters and boards page: the chosen character turning in the middle, a scrolling strip of
// thumbnails built one per physics step, the description card, the character's voice and the button
// that buys, selects or shows "SELECTED". Its container is containHeroConstruct; its 3D view is `stage`,
// shown with the page.
class PageConstructHero : public PageController, public platform::CallTarget {
 public:
  using TextRef = platform::Ref<platform::Text>;
  using ObjectRef = platform::Ref<platform::GameObject>;

  TextRef textKey, textCoin, textHighScore;
  platform::Ref<EffectUpScore> effectHighScore;
  ObjectRef panelBuyHero, panelBuySkis;
  platform::Ref<platform::Selectable> tabHero, tabSkis;
  platform::Color colorTabOn{0.2f, 0.45f, 0.95f, 1}, colorTabOff{0.1f, 0.2f, 0.45f, 0.9f};
  TextRef textValueHero, textValueSkis, textNoteHero, textNoteSkis;
  ObjectRef contentHero, contentSkis;  // the thumbnail strips: contents of listHero, listSkis
  platform::Ref<platform::ScrollRect> listHero, listSkis;
  platform::Prefab itemTempHero, itemTempSkis;  // a thumbnail: children "Badge" and "Highlight"
  // Where each strip is scrolled to once built, by the index of the template chosen.
  std::vector<float> valueScrollHero, valueScrollSkis;
  // One voice clip per character, in template order, played on `voice` as its card shows.
  std::vector<Modules::Clip> audioHero;
  platform::Ref<platform::AudioSource> voice;
  platform::Ref<platform::Image> iconHeroSale, iconSkisSale;
  TextRef textCharactersA, textHoverboardA, textPlay;
  // The 3D view: its root, its camera, and the interface points the models stand on.
  ObjectRef stage;
  platform::Ref<platform::Camera> stageCamera;
  ObjectRef pointShowHero, pointShowSkis;
  float scaleShowHero = 1, scaleShowSkis = 1, scaleShowThumHero = 0.3f, scaleShowThumSkis = 0.3f;
  platform::Color colorError{1, 0.3f, 0.25f, 1};
  platform::Color colorOriginButBuyHero{1, 1, 1, 1}, colorOriginButBuySkis{1, 1, 1, 1};
  std::string valueOriginButBuyHero = "10000", valueOriginButBuySkis = "10000";
  ObjectRef heroChooseShow;
  std::string codeHeroChoose = "001", codeSkisChoose = "001";
  int indexChooseHero = 0, indexChooseSkis = 0;
  bool mesLoadListHero = false, mesLoadListSkis = false;
  int runLoadListHero = 0, runLoadListSkis = 0;
  bool showErrorHero = false, showErrorSkis = false;

  void CallStart() override;
  void ChangeAllLanguage();
  void ButtonBuyHeroClick(bool playAudio);
  void ButtonBuySkisClick(bool playAudio);
  // The tab buttons: the tabs with their sound.
  void ButtonCharactersTabClick() { ButtonBuyHeroClick(true); }
  void ButtonBoardsTabClick() { ButtonBuySkisClick(true); }
  void ButtonHeroClick(const std::string& codeHero);
  void ButtonSkisClick(const std::string& codeSkis);
  void ButtonCoinHeroClick();
  void ButtonCoinSkisClick();
  void ButtonPlayClick();
  void ButtonGoHomeClick();
  void ButtonRankClick();

  // The page shows its 3D view in place of the menu's.
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;
  void Update() override;
  // "CallStart" and "ChangeAllLanguage"; "ButtonHeroClick" and "ButtonSkisClick" with a code.
  bool ReceiveCall(std::string_view operation, const platform::CallArgument& argument) override;

 private:
  struct Tab;
  Tab HeroTab();
  Tab SkisTab();
  void LoadList(const Tab& tab);
  bool BuildThumbnail(const Tab& tab);
  void LoadHeroChoose();
  void LoadSkisChoose();
  void ShowCard(const Tab& tab, int index);
  void PlayVoice(int index);
  void ButtonCoinClick(const Tab& tab);
  void Highlight(const Tab& tab, const std::string& code);
  void ShowMessageError(const Tab& tab, const std::string& text);
  void ResetValueOriginHero();
  void ResetValueOriginSkis();
};
