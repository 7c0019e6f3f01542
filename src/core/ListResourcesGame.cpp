/*
 * Copies the resources set on the loading scene's component into the static members of
 * AllLanguages and Modules, then fills the wait caption and sets the frame pacing.
 */
#include "core/ListResourcesGame.hpp"

#include "localization/AllLanguages.hpp"
#include "platform/Application.hpp"

void ListResourcesGame::Start() {
  AllLanguages::listIconLang = listIconLang;
  AllLanguages::listFontLangA = listFontLangA;
  AllLanguages::listFontLangB = listFontLangB;
  Modules::listIconItem = listIconItem;
  Modules::listIconBonus = listIconBonus;
  Modules::listMissions = listMissions;
  Modules::listChallenge = listChallenge;
  Modules::iconHeadStart = iconHeadStart;
  Modules::iconScoreBooster = iconScoreBooster;
  Modules::iconAvatarNull = iconAvatarNull;
  Modules::audioSource = audioSource;
// Left is the static member, right this object's member of the same name. The class declares its
// clips from the same list, so a new entry there is copied without an edit here.
#define SOUND_CLIP(name) Modules::name = name;
#include "core/SoundClips.inc"
#undef SOUND_CLIP
  if (textWaitAMoment) {
    textWaitAMoment->text = AllLanguages::Get(AllLanguages::menuWaitMoment(), Modules::indexLanguage);
    textWaitAMoment->font = AllLanguages::FontB(Modules::indexLanguage);
  }
  platform::Application::targetFrameRate = 60;
  platform::Application::vSyncCount = 0;
}
