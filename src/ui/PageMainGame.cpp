#include "ui/PageMainGame.hpp"

#include "core/Modules.hpp"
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

void PageMainGame::Start() { ResetGame(); }

void PageMainGame::ResetGame() {
  CancelInvoke("StartPlay");
  Modules::ResetGame();
  if (terrainController) terrainController->ResetTerrain();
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
  if (Modules::statusGame == StatusGame::start) Modules::statusGame = StatusGame::play;
}
