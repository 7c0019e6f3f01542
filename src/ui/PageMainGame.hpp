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
class RunHud;
class CameraController;
class ChangeHeightFog;
class EnemyController;
class TerrainController;

// The main page: the menu with the track behind it and the run itself. It
// wires the scene references into Modules when created, resets the run and
// starts it on a tap.
class PageMainGame : public MainPageBase {
 public:
  using ObjectRef = platform::Ref<platform::GameObject>;
  using TextRef = platform::Ref<platform::Text>;

  struct SceneReferences {
    ObjectRef containMainGame;
    // The other full-screen pages, each with its controller on its child "MainCamera".
    ObjectRef containHeroConstruct, containAchievement, containShopItem, containHighScore, containOpenBox;
    ObjectRef containUIMenu;   // the menu controls
    ObjectRef containUIPlay;   // the in-run controls
    ObjectRef panelViewEnemy;  // the opponent of an online race
    ObjectRef panelBGEffectBonus;
    ObjectRef panelTextEffectBonus;
    ObjectRef panelGameGuide;                 // children "TextGuide", "ArrowGuide", "IconItemBuy"
    ObjectRef panelMissions, panelChallenge;  // the in-run pop-ups of the mission and the challenge
    ObjectRef containButtonBuy;               // the in-run item buttons
    ObjectRef containMesItems;                // the item timers
    ObjectRef parentSkis, parentKey;          // where the "+n" of new boards and keys appears
    // Menu totals: shown at every reset, and the animated pair the "+n" effect updates.
    TextRef textTotalSkis, textTotalKeys, textSkis, textKey, textBestScore, textTotalCoin;
    // Captions.
    TextRef textTapToPlay, textButMission, textButChallenge, textButTopRun, textButHero, textButShop,
        textButOnline, textButApply, textButCancel, textButUpVideo, textFindOpponents, textTitleBonusFirst,
        textContentBonusFirst, textButtonBonusFirst, textNoteGetFree;
    platform::Ref<platform::Image> imageLanguage;      // the menu's language button shows the language's flag
    platform::Ref<platform::Selectable> buttonPause;   // the in-run pause button
    platform::Ref<platform::GameObject> mesSaveMeBox;  // published to Modules
    // The dialogs over the page; one that is shown keeps the back key from the page, one that is
    // not in the scene stays null and its button opens nothing. Those of Modules (the save-me,
    // not-enough-keys and first-play bonus dialogs) count too.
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
  platform::Ref<RunHud> hud;  // the in-run display and its rival marker
  platform::Ref<CameraController> cameraController;
  platform::Ref<ChangeHeightFog> changeHeightFog;
  // The in-run item button: children "Icon", "Number" and "IconLock".
  platform::Prefab panelShowBuyItems;
  // The prefab of a character code; the runner is made from it at every reset.
  std::function<platform::Prefab(const std::string& code)> characterPrefab;
  platform::Prefab enemyLeft;                      // the chaser
  platform::Vector3 pointStartEnemyLeft{0, 0, 0};  // where the chaser waits in the menu, above the ground
  // Where the runner stands when the start animation begins (x and z; y is the ground).
  platform::Vector3 pointShowHero{0, 0, 0};
  // Totals last shown in the menu.
  int oldValueSkis = 0, oldValueKeys = 0;
  // Retries of the rival check and the retry counter.
  int maxTime = 5, Runtime = 0;
  // The start animation: runner and chaser walk to their places.
  bool mesAniStart = false;
  float timeAniStart = 1, runTimeAniStart = 0;
  platform::Vector3 pointHeroTarget{0, 0, 0}, pointEnemyLeftTarget{0, 0, 0};
  static constexpr float speedAniStart = 7.5f;  // units a second of both walks
  // The parked police car of the menu scenery: made at every reset under the
  // track's first segment (so it moves with the track), hidden 5 s into a run.
  platform::Prefab policeCar;
  platform::Ref<platform::GameObject> carPolice;
  platform::Vector3 pointPoliceCar{-5, 0, -14};  // above the ground
  // What the gestures passed on: swipes to the runner, boards ridden.
  int swipes = 0;
  int boards = 0;

  void Awake() override;
  void Start() override;
  // The reset before every run and on every return to the menu.
  void ResetGame() override;
  void ChangeAllLanguage() override;
  // Starts a run at once when another page asked for it (autoTapPlay), else may offer the rate dialog.
  void CheckTapNow() override;
  // Tap to play: the sounds and the page's "TriPlay", which ends by calling StartMainGame.
  void ClickPlayGame(bool playAudio);
  // The run starts: status start and the start animation.
  void StartMainGame();
  void SetupCharacterStart();
  // The hand-over to play: runner and chaser leave the menu and run.
  void SetupCharacterPlay();
  // A tap on the page after a game over: back to the menu through the reset.
  void ReturnToMenu();
  // The rival check: waits up to maxTime seconds for the rival list, then shows the marker.
  void CheckAvatarEnemy();
  void UpdateAvatarEnemy();
  // Writes the marker's distance (or hands it on) as soon as it shows.
  void ShowRivalDistance();
  void LoadImage(const std::string& url);
  // The mission and challenge pop-ups of the run, when there are any.
  void ShowMissionsChallenge();
  void AudoHideChallenge();
  void HideCarPolice();
  // The in-run item buttons for the stock: a head start at y 0, then a score booster.
  void CreateButtonItemBuys();
  void ReCreateButtonItemBuys() override;
  void ShowMessageBonusRoad() override;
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
  // Menu totals: every 2 s in the menu a changed total pops its "+n" and is shown 0.3 s later.
  void EffectAddSkisKeys();
  void UpdateNewTotalSkis();
  void UpdateNewTotalKey();
  void ShowRateBox();

  // Menu buttons: each opens its page or dialog; one not in the scene opens nothing.
  void ButtonRankingClick();
  void ButtonHeroClick();
  void ButtonShopClick();
  void ButtonOnlineClick();
  void ButtonSkisMenuClick();
  void ButtonKeyMenuClick();
  void ButtonMissionsClick();
  void ButtonChallengeClick();
  void ButtonRateClick();
  void ButtonShareFacebook();

  // The touch surface: a touch begins, is held (every frame), ends.
  void InputButtonDown(const platform::Vector2& point);
  void InputButtonStay(const platform::Vector2& point);
  void InputButtonUp();
  void ResetDoubleTap();
  // Each frame: the touch surface, then the frame's other input events in order.
  void Update() override;

 private:
  // The back key with no dialog shown: the pause dialog in a run, the settings dialog in the menu.
  void BackKey();
  void CreateCharacters();
  // One frame of the start animation; at its end, play.
  void UpdateAniStart();
  // The camera has finished its move from the menu pose and follows the runner.
  bool CameraReady() const;
  // Shows `dialog` with "TriOpen" and sends it `operation` (none: ""); nothing without the dialog.
  static void OpenDialog(const ObjectRef& dialog, const char* operation);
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
