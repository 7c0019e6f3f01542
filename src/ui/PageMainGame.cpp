#include "ui/PageMainGame.hpp"

#include <cstdio>

#include "core/Modules.hpp"
#include "core/RunFlowBase.hpp"
#include "platform/Log.hpp"
#include "platform/Time.hpp"
#include "runner/HeroController.hpp"
#include "track/TerrainController.hpp"

void PageMainGame::Awake() {
  Modules::containMainGame = scene.containMainGame;
  Modules::panelFakeCity = scene.panelFakeCity;
  Modules::panelHighScoreNow = scene.panelHighScoreNow;
  Modules::panelBGEffectBonus = scene.panelBGEffectBonus;
  Modules::panelTextEffectBonus = scene.panelTextEffectBonus;
  Modules::textScorePlay = scene.textScorePlay;
  Modules::textCoinPlay = scene.textCoinPlay;
  Modules::textXPointPlay = scene.textXPointPlay;
  Modules::textHighScore = scene.textHighScore;
  Modules::UpdateValueSensitivity();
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
  Invoke("StartPlay", timeStartPlay, [this] { StartPlay(); });
}

void PageMainGame::StartPlay() {
  if (Modules::statusGame != StatusGame::start) return;
  Modules::statusGame = StatusGame::play;
  if (scene.containUIMenu) scene.containUIMenu->SetActive(false);
  if (scene.containUIPlay) scene.containUIPlay->SetActive(true);
  // the runner leaves the menu and starts its run
  if (platform::GameObject* character = Modules::mainCharacter.get())
    if (auto* hero = character->GetComponent<HeroController>()) {
      hero->SetupShowMenu(0);
      hero->ReStart();
    }
}

void PageMainGame::ReturnToMenu() {
  if (Modules::statusGame == StatusGame::over) ResetGame();
}

void PageMainGame::CreateCharacters() {
  if (platform::GameObject* previous = Modules::mainCharacter.get()) engine().Destroy(previous);
  Modules::mainCharacter = nullptr;
  if (!characterPrefab) return;
  platform::GameObject* hero = engine().Instantiate(characterPrefab(Modules::codeHeroUse), Modules::containMainGame.get());
  hero->transform().localPosition = {0, Modules::pointHeroTerrain + 0.3f, 0};
  Modules::mainCharacter = hero;
}
