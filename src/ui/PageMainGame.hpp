#pragma once
#include <functional>
#include <string>

#include "core/MainPageBase.hpp"
#include "core/Modules.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Input.hpp"
#include "platform/Math.hpp"
#include "platform/Ref.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/Text.hpp"

class ButtonItemBuy;
class EnemyController;
class TerrainController;

// The main page: the menu with the track behind it and the run itself. It
// wires the scene references into Modules when created, resets the run and
// starts it on a tap.
class PageMainGame : public MainPageBase {
 public:
  struct SceneReferences {
    platform::Ref<platform::GameObject> containMainGame;
    platform::Ref<platform::GameObject> containUIMenu;  // the menu controls
    platform::Ref<platform::GameObject> containUIPlay;  // the in-run controls
    platform::Ref<platform::GameObject> panelFakeCity;
    platform::Ref<platform::GameObject> panelHighScoreNow;
    platform::Ref<platform::GameObject> panelBGEffectBonus;
    platform::Ref<platform::GameObject> panelTextEffectBonus;
    platform::Ref<platform::GameObject> panelGameGuide;  // children "TextGuide", "ArrowGuide", "IconItemBuy"
    platform::Ref<platform::GameObject> containButtonBuy;            // the in-run item buttons
    platform::Ref<platform::GameObject> containMesItems;             // the item timers
    platform::Ref<platform::GameObject> containEffectAddPoint;       // the multiplier's "+n" labels
    platform::Prefab panelShowEatItemsLeft, panelShowEatItemsRight;  // item timers of each column
    platform::Ref<platform::Text> textScorePlay;
    platform::Ref<platform::Text> textCoinPlay;
    platform::Ref<platform::Text> textXPointPlay;
    platform::Ref<platform::Text> textHighScore;
    platform::Ref<platform::Text> textTapToPlay;
    platform::Ref<platform::Image> imageLanguage;  // the menu's language button shows the language's flag
    platform::Ref<platform::Selectable> buttonPause;   // the in-run pause button
    platform::Ref<platform::GameObject> mesSaveMeBox;  // published to Modules
    // The dialogs over the page; one that is shown keeps the back key from the page.
    // Those of Modules (the save-me, not-enough-keys and first-play bonus dialogs) count too.
    platform::Ref<platform::GameObject> mesPauseGame, mesSetting, mesCountTime, getSkisBox, getKeysBox,
        missionsBox, challengeBox, listLanguageBox, rateBox, shareFBBox, inviteFBBox, networkBox, roomBox,
        findOpponentsBox, resultOnlineBox;
  };

  SceneReferences scene;
  // Gesture state (screen pixels).
  platform::Vector2 startPos{0, 0};
  platform::Vector2 oldTap{-1000, -1000};
  bool firstSwipe = false;
  std::string oldSwipe;
  platform::Ref<TerrainController> terrainController;
  float timeStartPlay = 0.6f;  // length of the start animation, seconds
  // The in-run item button: children "Icon", "Number" and "IconLock".
  platform::Prefab panelShowBuyItems;
  // The prefab of a character code; the runner is made from it at every reset.
  std::function<platform::Prefab(const std::string& code)> characterPrefab;
  platform::Prefab chaserPrefab;
  platform::Vector3 pointEnemyMenu{-4.5f, 0, -3};  // where the chaser waits in the menu, above the ground
  // What the gestures passed on: swipes to the runner, boards ridden.
  int swipes = 0;
  int boards = 0;

  void Awake() override;
  void Start() override;
  // The reset before every run and on every return to the menu.
  void ResetGame() override;
  void ChangeAllLanguage() override;
  // A tap on the menu: starts the run.
  void TapToPlay();
  // Called by the start animation: the runner takes its place, the run begins.
  void StartMainGame();
  // A tap on the page after a game over: back to the menu through the reset.
  void ReturnToMenu();
  // The in-run item buttons for the stock: a head start at y 0, then a score booster.
  void CreateButtonItemBuys();
  void CallButtonItemBuy(float pointX, float pointY, const Modules::Picture& iconButton, int totalTime,
                         const std::string& codeItem);
  // No dialog is shown over the page.
  bool CheckNoMessageShow() const;
  // The pause button (not during an online race): the pause dialog opens and the run stands still.
  void ButtonPauseGameClick();
  // The menu's settings button: the settings dialog opens.
  void ButtonSettingClick();
  // The in-run head-start button is pressed: a touch on it, the H key, a
  // gamepad's X button, a replay's "headstart".
  void ButtonHeadStartClick();

  // The touch surface: a touch begins, is held (every frame), ends.
  void InputButtonDown(const platform::Vector2& point);
  void InputButtonStay(const platform::Vector2& point);
  void InputButtonUp();
  void ResetDoubleTap();
  // Each frame: the touch surface, then the frame's other input events in order.
  void Update() override;

 private:
  void StartPlay();
  // The back key with no dialog shown: the pause dialog in a run, the settings dialog in the menu.
  void BackKey();
  void CreateCharacters();
  EnemyController* Chaser() const;
  // A touch that ended without a swipe, or the keyboard's tap.
  void OnTap();
  // The swipe and double-tap entry points of the runner, for touches and keys alike.
  void Swipe(platform::SwipeDirection direction, bool checkMoreMove);
  void UseBoard();
  // The in-run item button under a screen point, if any.
  ButtonItemBuy* ItemButtonAt(const platform::Vector2& point) const;
  bool tapped_ = false;                   // the current touch has not swiped
  platform::Ref<ButtonItemBuy> pressed_;  // the item button the current touch began on
};
