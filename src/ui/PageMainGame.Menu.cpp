// The menu of the main page: its totals, the buttons to the other pages and
// dialogs, and every caption's language.
#include "ui/PageMainGame.hpp"

#include <string>

#include "core/GameGuide.hpp"
#include "core/Modules.hpp"
#include "core/RunFlowBase.hpp"
#include "localization/AllLanguages.hpp"
#include "platform/Animator.hpp"
#include "platform/CallTarget.hpp"
#include "platform/ui/Image.hpp"
#include "ui/ChallengeController.hpp"
#include "ui/MissionsController.hpp"
#include "ui/RunHud.hpp"

namespace {

void SetText(const PageMainGame::TextRef& text, const std::string& value) {
  if (text) text->text = value;
}

bool Shown(const PageMainGame::ObjectRef& object) { return object && object->activeInHierarchy(); }

}  // namespace

void PageMainGame::ButtonOnlineClick() { OpenDialog(scene.findOpponentsBox, "CallStart"); }
void PageMainGame::ButtonSkisMenuClick() { OpenDialog(scene.getSkisBox, "ShowMessageBox"); }
void PageMainGame::ButtonKeyMenuClick() { OpenDialog(scene.getKeysBox, "ShowMessageBox"); }
// The empty operation makes OpenDialog send no call, so the captions are refreshed here first,
// through the controller on the page's own object.
void PageMainGame::ButtonMissionsClick() {
  if (auto* missions = gameObject().GetComponent<MissionsController>()) missions->UpdateLanguage();
  OpenDialog(scene.missionsBox, "");
}
// Works as the missions button does, with the challenge controller.
void PageMainGame::ButtonChallengeClick() {
  if (auto* challenge = gameObject().GetComponent<ChallengeController>()) challenge->UpdateLanguage();
  OpenDialog(scene.challengeBox, "");
}
void PageMainGame::ButtonRateClick() { OpenDialog(scene.rateBox, "StartShowMessage"); }
void PageMainGame::ButtonShareFacebook() { OpenDialog(scene.shareFBBox, ""); }

// The full pages go through the run flow rather than OpenDialog; without a flow the press does
// nothing.
void PageMainGame::ButtonRankingClick() {
  if (RunFlowBase* flow = RunFlowBase::Instance()) flow->OpenPage(scene.containAchievement);
}
void PageMainGame::ButtonHeroClick() {
  if (RunFlowBase* flow = RunFlowBase::Instance()) flow->OpenPage(scene.containHeroConstruct);
}
void PageMainGame::ButtonShopClick() {
  if (RunFlowBase* flow = RunFlowBase::Instance()) flow->OpenPage(scene.containShopItem);
}

// Runs a second after CheckTapNow schedules it, so it tests the state anew: by then the player may
// have started a run, opened a page or opened a dialog.
void PageMainGame::ShowRateBox() {
  if (Modules::statusGame != StatusGame::menu || !Shown(scene.containMainGame) || !Shown(scene.containUIMenu))
    return;
  // The box is tested before the click sound, so no sound plays when there is nothing to open.
  if (!CheckNoMessageShow() || !scene.rateBox) return;
  Modules::PlayAudioClipFree(Modules::audioButton);
  ButtonRateClick();
}

// Runs every two seconds from Start and compares the totals with the last ones it saw. Outside the
// menu it returns before touching the old values, so changes made during a run appear as one
// difference afterwards: 5 boards before and 8 after pop a single 3.
void PageMainGame::EffectAddSkisKeys() {
  if (Modules::statusGame != StatusGame::menu) return;
  // a loss (a board ridden, keys spent) is shown without a "+"
  if (Modules::totalSkis != oldValueSkis) {
    if (Modules::totalSkis > oldValueSkis)
      Modules::ShowPanelEffectAddPoint(Modules::totalSkis - oldValueSkis, {0, 0, 0}, scene.parentSkis.get(),
                                       0.3f);
    // The label is written 0.3 s later from the total of that moment, so a change in between is
    // included.
    Invoke("UpdateNewTotalSkis", 0.3f, [this] { UpdateNewTotalSkis(); });
    // Stored at once, or the next check would show the same gain again.
    oldValueSkis = Modules::totalSkis;
  }
  if (Modules::totalKey != oldValueKeys) {
    if (Modules::totalKey > oldValueKeys)
      Modules::ShowPanelEffectAddPoint(Modules::totalKey - oldValueKeys, {0, 0, 0}, scene.parentKey.get(),
                                       0.3f);
    Invoke("UpdateNewTotalKey", 0.3f, [this] { UpdateNewTotalKey(); });
    oldValueKeys = Modules::totalKey;
  }
}

void PageMainGame::UpdateNewTotalSkis() { SetText(scene.textSkis, std::to_string(Modules::totalSkis)); }
void PageMainGame::UpdateNewTotalKey() { SetText(scene.textKey, std::to_string(Modules::totalKey)); }

// Sets the font together with the words, since the previous language's font might lack the new
// script's letters. Labels that are not set are skipped one by one.
void PageMainGame::ChangeAllLanguage() {
  const int language = Modules::indexLanguage;
  const auto font = AllLanguages::FontA(language);
  // Pairs each label with its table of translations; a new caption of this kind needs just one
  // more row here.
  const std::pair<const TextRef*, const AllLanguages::Texts&> captions[] = {
      {&scene.textTapToPlay, AllLanguages::menuTapToPlay()},
      {&scene.textButMission, AllLanguages::menuMissions()},
      {&scene.textButChallenge, AllLanguages::menuChallenge()},
      {&scene.textButUpVideo, AllLanguages::menuUpVideo()},
      {&scene.textButTopRun, AllLanguages::menuTopRun()},
      {&scene.textButHero, AllLanguages::menuHero()},
      {&scene.textButShop, AllLanguages::menuShop()},
      {&scene.textButOnline, AllLanguages::menuOnline()},
      {&scene.textButApply, AllLanguages::menuApply()},
      {&scene.textButCancel, AllLanguages::menuCancel()},
      {&scene.textFindOpponents, AllLanguages::menuFindOpponents()},
      {&scene.textTitleBonusFirst, AllLanguages::playBonusTitle()},
      {&scene.textContentBonusFirst, AllLanguages::playBonusContent()},
      {&scene.textButtonBonusFirst, AllLanguages::playBonusButton()},
      {&scene.textNoteGetFree, AllLanguages::menuGetFree()},
  };
  for (const auto& [text, texts] : captions)
    if (platform::Text* caption = text->get()) {
      caption->font = font;
      caption->text = AllLanguages::Get(texts, language);
    }
  // these take only the font: their owners set the words
  for (const TextRef* text : {&scene.textTotalSkis, &scene.textTotalKeys, &scene.textSkis, &scene.textKey,
                              &scene.textBestScore, &scene.textTotalCoin})
    if (platform::Text* caption = text->get()) caption->font = font;
  // The run display is a separate object and may be absent; its numbers take the font alone.
  if (RunHud* display = hud.get())
    for (const TextRef* text : {&display->parts.textScorePlay, &display->parts.textCoinPlay,
                                &display->parts.textXPointPlay, &display->parts.textHighScore})
      if (platform::Text* caption = text->get()) caption->font = font;
  if (platform::GameObject* guide = scene.panelGameGuide.get())
    if (platform::GameObject* line = guide->Find("TextGuide"))
      if (auto* text = line->GetComponent<platform::Text>()) {
        text->font = font;
        if (guide->activeSelf()) GameGuide::UpdateLanguage();  // a guide on the screen says it anew
      }
  // The cast turns a negative index into a huge one, so a single comparison covers both ends of
  // the list; outside it the flag keeps its picture.
  if (platform::Image* flag = scene.imageLanguage.get();
      flag && static_cast<std::size_t>(language) < AllLanguages::listIconLang.size())
    flag->sprite = AllLanguages::listIconLang[static_cast<std::size_t>(language)];
}
