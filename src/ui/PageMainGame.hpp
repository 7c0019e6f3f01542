#pragma once
#include "core/MainPageBase.hpp"
#include "platform/GameObject.hpp"
#include "platform/Ref.hpp"
#include "platform/ui/Text.hpp"

class TerrainController;

// The main page: the menu with the track behind it and the run itself. It
// wires the scene references into Modules when created, resets the run and
// starts it on a tap.
class PageMainGame : public MainPageBase {
 public:
  struct SceneReferences {
    platform::Ref<platform::GameObject> containMainGame;
    platform::Ref<platform::GameObject> panelFakeCity;
    platform::Ref<platform::GameObject> panelHighScoreNow;
    platform::Ref<platform::GameObject> panelBGEffectBonus;
    platform::Ref<platform::GameObject> panelTextEffectBonus;
    platform::Ref<platform::Text> textScorePlay;
    platform::Ref<platform::Text> textCoinPlay;
    platform::Ref<platform::Text> textXPointPlay;
    platform::Ref<platform::Text> textHighScore;
  };

  SceneReferences scene;
  platform::Ref<TerrainController> terrainController;
  float timeStartPlay = 0.6f;  // length of the start animation, seconds

  void Awake() override;
  void Start() override;
  // The reset before every run and on every return to the menu.
  void ResetGame() override;
  // A tap on the menu: starts the run.
  void TapToPlay();
  // Called by the start animation: the runner takes its place, the run begins.
  void StartMainGame();

 private:
  void StartPlay();
};
