#include "ui/PageMainGame.hpp"

#include <cstdio>

#include "core/GameGuide.hpp"
#include "core/Modules.hpp"
#include "core/RunFlowBase.hpp"
#include "localization/AllLanguages.hpp"
#include "platform/Animator.hpp"
#include "platform/Log.hpp"
#include "platform/Time.hpp"
#include "platform/Transform.hpp"
#include "platform/ui/Image.hpp"
#include "runner/HeroController.hpp"
#include "track/EnemyController.hpp"
#include "track/TerrainController.hpp"
#include "ui/ButtonItemBuy.hpp"

void PageMainGame::Awake() {
  Modules::containMainGame = scene.containMainGame;
  Modules::panelFakeCity = scene.panelFakeCity;
  Modules::panelHighScoreNow = scene.panelHighScoreNow;
  Modules::panelBGEffectBonus = scene.panelBGEffectBonus;
  Modules::panelTextEffectBonus = scene.panelTextEffectBonus;
  Modules::panelGameGuide = scene.panelGameGuide;
  Modules::containButtonBuy = scene.containButtonBuy;
  Modules::containMesItems = scene.containMesItems;
  Modules::containEffectAddPoint = scene.containEffectAddPoint;
  Modules::panelShowEatItemsLeft = scene.panelShowEatItemsLeft;
  Modules::panelShowEatItemsRight = scene.panelShowEatItemsRight;
  Modules::textScorePlay = scene.textScorePlay;
  Modules::textCoinPlay = scene.textCoinPlay;
  Modules::textXPointPlay = scene.textXPointPlay;
  Modules::textHighScore = scene.textHighScore;
  Modules::mesSaveMeBox = scene.mesSaveMeBox;
  Modules::mesSetting = scene.mesSetting;
  Modules::rateBox = scene.rateBox;
  Modules::UpdateValueSensitivity();
  ChangeAllLanguage();
}

void PageMainGame::ChangeAllLanguage() {
  const int language = Modules::indexLanguage;
  const auto font = AllLanguages::FontA(language);
  if (platform::Text* text = scene.textTapToPlay.get()) {
    text->font = font;
    text->text = AllLanguages::Get(AllLanguages::menuTapToPlay(), language);
  }
  for (const platform::Ref<platform::Text>& text : {scene.textScorePlay, scene.textCoinPlay, scene.textXPointPlay})
    if (text) text->font = font;
  // the guide's text takes only the font: its step sets the words
  if (platform::GameObject* guide = scene.panelGameGuide.get())
    if (platform::GameObject* line = guide->Find("TextGuide"))
      if (auto* text = line->GetComponent<platform::Text>()) text->font = font;
  if (platform::Image* flag = scene.imageLanguage.get();
      flag && static_cast<std::size_t>(language) < AllLanguages::listIconLang.size())
    flag->sprite = AllLanguages::listIconLang[static_cast<std::size_t>(language)];
}

void PageMainGame::Start() {
  char line[64];
  std::snprintf(line, sizeof line, "velora: menu up %.2f s after launch", platform::Time::unscaledTime);
  platform::Log(line);
  ResetGame();
}

void PageMainGame::ResetGame() {
  CancelInvoke("StartPlay");
  Modules::PlayAudioClipLoop(Modules::audioBackgrond, &gameObject());
  if (scene.containUIMenu) scene.containUIMenu->SetActive(true);
  if (scene.containUIPlay) scene.containUIPlay->SetActive(false);
  if (Modules::textCoinPlay) Modules::textCoinPlay->text = "0";
  if (RunFlowBase* flow = RunFlowBase::Instance()) flow->ResetGame();
  if (terrainController) terrainController->ResetTerrain();
  CreateCharacters();
  if (Modules::autoTapPlay) {
    Modules::autoTapPlay = false;
    TapToPlay();
  }
}

void PageMainGame::TapToPlay() {
  if (Modules::statusGame != StatusGame::menu) return;
  Modules::PlayAudioClipFree(Modules::audioTapPlay);
  Modules::PlayAudioClipFree(Modules::audioPoStart);
  StartMainGame();
}

void PageMainGame::StartMainGame() {
  Modules::statusGame = StatusGame::start;
  if (EnemyController* chaser = Chaser()) chaser->StartRun();
  Invoke("StartPlay", timeStartPlay, [this] { StartPlay(); });
}

void PageMainGame::StartPlay() {
  if (Modules::statusGame != StatusGame::start) return;
  Modules::statusGame = StatusGame::play;
  if (scene.containUIMenu) scene.containUIMenu->SetActive(false);
  if (scene.containUIPlay) scene.containUIPlay->SetActive(true);
  if (platform::Selectable* pause = scene.buttonPause.get()) pause->interactable = !Modules::startViewOnline;
  CreateButtonItemBuys();
  // the runner leaves the menu and starts its run
  if (platform::GameObject* character = Modules::mainCharacter.get())
    if (auto* hero = character->GetComponent<HeroController>()) {
      hero->SetupShowMenu(0);
      hero->ReStart();
    }
  if (!GameGuide::Pending()) {
    GameGuide::Remove();  // a guide whose removal a crash cut short
  } else if (Modules::startViewOnline) {
    Modules::gameGuide = "NO";
    GameGuide::Remove();
  } else {
    Modules::SetAllowHoverbike(false);
    GameGuide::Show();
    Modules::distanceEnemy = 2;  // the chaser stays away while the runner learns
  }
  if (EnemyController* chaser = Chaser()) chaser->ReStart(false);
}

void PageMainGame::CreateButtonItemBuys() {
  float y = 0;
  if (Modules::totalHeadStart >= 1) {
    CallButtonItemBuy(0, y, Modules::iconHeadStart, Modules::totalHeadStart, "headStart");
    y = 120;
  }
  if (Modules::totalScoreBooster >= 1)
    CallButtonItemBuy(0, y, Modules::iconScoreBooster, Modules::totalScoreBooster, "scoreBooster");
  Modules::SetAllowHoverbike(false);
}

void PageMainGame::CallButtonItemBuy(float pointX, float pointY, const Modules::Picture& iconButton,
                                     int totalTime, const std::string& codeItem) {
  platform::GameObject* holder = Modules::containButtonBuy.get();
  if (!holder || !panelShowBuyItems.build) return;
  platform::GameObject* copy = engine().Instantiate(panelShowBuyItems, holder);
  copy->transform().localPosition = {pointX, pointY, 0};
  auto* button = copy->GetComponent<ButtonItemBuy>();
  if (!button) button = copy->AddComponent<ButtonItemBuy>();
  button->codeItem = codeItem;
  button->ShowLock(codeItem == "headStart" && !Modules::allowUseHoverbike);
  if (platform::GameObject* icon = copy->Find("Icon"))
    if (auto* image = icon->GetComponent<platform::Image>()) image->sprite = iconButton;
  if (platform::GameObject* number = copy->Find("Number"))
    if (auto* text = number->GetComponent<platform::Text>()) text->text = std::to_string(totalTime);
  if (auto* animator = copy->GetComponent<platform::Animator>()) animator->SetTrigger("TriOpen");
}

void PageMainGame::ButtonHeadStartClick() {
  platform::GameObject* holder = Modules::containButtonBuy.get();
  if (!holder) return;
  for (std::size_t i = 0; i < holder->childCount(); ++i) {
    platform::GameObject* child = holder->GetChild(i);
    if (auto* button = child->destroyed() ? nullptr : child->GetComponent<ButtonItemBuy>();
        button && button->codeItem == "headStart") {
      button->ButtonClick();
      return;
    }
  }
}

void PageMainGame::ReturnToMenu() {
  if (Modules::statusGame == StatusGame::over) ResetGame();
}

void PageMainGame::CreateCharacters() {
  if (platform::GameObject* previous = Modules::mainCharacter.get()) engine().Destroy(previous);
  Modules::mainCharacter = nullptr;
  if (!characterPrefab) return;
  platform::GameObject* hero =
      engine().Instantiate(characterPrefab(Modules::codeHeroUse), Modules::containMainGame.get());
  hero->transform().localPosition = {0, Modules::pointHeroTerrain + 0.3f, 0};
  Modules::mainCharacter = hero;
  if (auto* runner = hero->GetComponent<HeroController>()) runner->CallAniMenu(runner->aniIdleMenu, 1, true);

  if (platform::GameObject* previous = createEnemyLeft.get()) engine().Destroy(previous);
  createEnemyLeft = nullptr;
  if (!chaserPrefab.build) return;
  platform::GameObject* chaser = engine().Instantiate(chaserPrefab, Modules::containMainGame.get());
  chaser->transform().localPosition = pointEnemyMenu + platform::Vector3{0, Modules::pointHeroTerrain, 0};
  createEnemyLeft = chaser;
  if (EnemyController* enemy = Chaser()) enemy->CallAniMenu(enemy->aniIdleStart, 1);
}

EnemyController* PageMainGame::Chaser() const {
  platform::GameObject* chaser = createEnemyLeft.get();
  return chaser ? chaser->GetComponent<EnemyController>() : nullptr;
}
