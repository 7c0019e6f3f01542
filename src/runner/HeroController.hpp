#pragma once
#include <string>
#include <vector>

#include "platform/ClipPlayer.hpp"
#include "platform/Component.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Math.hpp"
#include "platform/Ref.hpp"
#include "runner/HeroAction.hpp"
#include "runner/HeroTuning.hpp"
#include "runner/TypeAniRun.hpp"
#include "runner/TypeCollider.hpp"
#include "track/HeroBase.hpp"
#include "track/StatusHero.hpp"
#include "track/TypeBarrier.hpp"

namespace platform {
class Collider;
class Rigidbody;
struct Collision;
}  // namespace platform
class CameraController;
class EnemyController;
enum class TypeItems;

// The component on the running character (Modules::mainCharacter): lanes,
// swipes, jumps, rolls, the bounce-back, contacts, stumbles and deaths. The
// source is split by concern: HeroController.cpp (frame, lanes, swipes,
// restart), .Jump.cpp (jumps, rolls, the body and the ground probes),
// .Collision.cpp (contacts, bounce-back, stumbles, deaths), .Animation.cpp
// (clip states) and .Items.cpp (the power-up operations the movement calls).
class HeroController : public platform::Component, public HeroTuning, public HeroBase {
 public:
  using Clip = platform::AnimationClipRef;
  using ClipList = std::vector<Clip>;

  // --- Tuning (per character template): the HeroTuning fields, and ---
  platform::Ref<platform::GameObject> pointCheckRay;  // vertical probes start here
  platform::Ref<platform::GameObject> myCollider;     // carries the body collider; halved when rolling

  // --- Movement state ---
  StatusHero statusHero = StatusHero::run;
  int numberLaneOld = 0;
  int numberLaneNew = 0;
  platform::Vector3 oldPointBefore{0, 0, 0};
  bool mesStartMove = false;
  bool doneMoveLeftRight = true;
  bool stopMoveLeftRight = false;
  float speedMove = 1;
  int sightCheckMove = 1;
  int addMoreMove = 0;  // buffered swipe: 0 none, 1 left, 2 right, 3 up, 4 down
  bool isDown = false;
  float originScaleY = 1, originScaleX = 1;
  float originPointY = 0.5f;
  bool mesStartJump = false;
  bool doneJumpHero = true;
  bool checkFalling = false;
  float speedJump = 1;
  float maxHeightJump = 100;
  float timeBeginJump = 0;
  float timeLerpJump = 100;
  float countTimeFallNormal = 0, countTimeFallPower = 0, countTimeFallJumper = 0;
  bool mesStartBack = false;
  bool doneBackHero = true;
  float speedBack = 1;
  int sightCheckBack = 1;
  std::vector<platform::Ref<platform::Collider>> listCollCheck;  // weak: skipped once gone or inactive
  int handleJumpSkisWall = 0;  // board wall ride: 0 none, 1 wall on the left, 2 on the right
  bool overBonusRoad = false;
  int onlyShowMenu = 0;

  // --- The moves the flags above stand for, each one state ---
  // A lane change under way (started, or not yet at the new lane).
  bool ChangingLane() const { return mesStartMove || !doneMoveLeftRight; }
  // In the air: a jump rising or holding, or a fall until the ground probe finds ground.
  bool InTheAir() const { return mesStartJump || !doneJumpHero || checkFalling; }
  // Rolling under an obstacle, the body halved.
  bool Rolling() const { return isDown; }

  // --- Contacts ---
  TypeCollider typeCollider = TypeCollider::top;
  platform::Ref<platform::GameObject> checkEnterExitCol;  // the ground last landed on
  platform::Ref<platform::GameObject> itemCamera;

  // --- Power-ups ---
  std::string codeBody = "N01";
  platform::Prefab mySkis;                       // the board model the character rides
  platform::Ref<platform::GameObject> skisNow;   // the board ridden now
  platform::Ref<platform::GameObject> skisHide;  // the board hidden during a lift
  platform::Ref<platform::GameObject> myHotAirBalloon;
  float speedFlying = 1;
  float runTimeFlying = 0;
  bool mesFlyBalloon = false;
  bool isFlying = false;
  bool hideMeshBonus = false;
  std::string valueChallenge;  // carried by the last challenge pickup
  int indexChallenge = -1;

  // --- Animation ---
  platform::Ref<platform::ClipPlayer> aniHero;
  TypeAniRun typeAniRun = TypeAniRun::runNormal;
  TypeAniRun mesAniRunNow = TypeAniRun::runNormal;
  Clip aniRunNormal, aniRunMagnet, aniRunSkis, aniRunSkisMagnet, aniRunRocket, aniRunRocketMagnet,
      aniRunJumper, aniRunCable, aniRunCableMagnet, aniRunBonus;
  Clip aniLeftNormal, aniRightNormal, aniLeftMagnet, aniRightMagnet, aniLeftRocket, aniRightRocket,
      aniLeftRocketMagnet, aniRightRocketMagnet, aniLeftSkis, aniRightSkis, aniLeftSkisMagnet,
      aniRightSkisMagnet;
  Clip aniLeftSkisWall, aniRightSkisWall, aniLeftSkisWallMagnet, aniRightSkisWallMagnet;
  Clip aniFallNormal, aniFallMagnet, aniFallSkis, aniFallSkisMagnet, aniFallRocket, aniFallJumper,
      aniFallCable;
  Clip aniDieFront, aniDieBack, aniDieBackScene, aniDieCatch;
  Clip aniMoveUp, aniMoveDown, aniDriver;
  Clip aniIdleMenu, aniActionMenu, aniOhNoMenu;
  Clip aniSideLeft, aniSideRight;
  Clip aniCallSkis;
  ClipList aniJumpNormal, aniJumpPower, aniJumpMagnet, aniJumpMagnetPower, aniJumpSkis, aniJumpSkisPower,
      aniJumpSkisMagnet, aniJumpSkisMagnetPower;
  ClipList aniDownNormal, aniDownMagnet, aniDownSkis, aniDownSkisMagnet;
  ClipList aniLeftCable, aniRightCable, aniLeftCableMagnet, aniRightCableMagnet;

  // --- Swipes (the main page; checkMoreMove is true for the first swipe of a touch) ---
  void MoveLeft(bool checkMoreMove);
  void MoveRight(bool checkMoreMove);
  void MoveUp(bool checkMoreMove);
  void MoveDown(bool checkMoreMove);
  // The swipe entry point of `action`.
  void Swipe(HeroAction action, bool checkMoreMove);
  // A trampoline, jetpack or cable lifts the hero: the plain movement rules stand aside.
  static bool Lifted();

  // --- Run life ---
  void ReStart();
  void ResetStatus();
  void SetupShowMenu(int indexValue);
  platform::Vector3 GetOldPoint() const override { return oldPointBefore; }
  StatusHero GetStatusHero() const override { return statusHero; }
  float GetGroundNear() const override;

  // --- Movement operations shared with the collision and power-up rules ---
  void AddForceHero(float value);
  void RemoveForceHero(bool sleep);
  void SetRigibodyNormal();
  bool ResetDown(bool addFore, bool checkDown);
  bool SetFallingAfterAction(bool addFore, bool checkDown);
  bool CheckNearGround(float heightCheck) const;
  void JumpHero();
  void BackHero(float timeMore);
  void HandleBackHero(float timeMore);
  void GetCollWhenBack();
  void HandleOnTerrain();
  void SetLaneFollowItem(float pointItems);
  void AutoControlLast();
  void RemoveSpeedSlow();

  // --- Contacts and deaths ---
  void OnCollisionEnter(const platform::Collision& collision) override;
  void OnCollisionExit(const platform::Collision& collision) override;
  // The class of a contact begun now (before the board and lift rules).
  TypeCollider ClassifyContact(const platform::Collision& collision);
  void ColliderWithBarrier(TypeFalling typeDie);
  void ColliderObjectSlowSpeed();
  void UpdateFarEnemy();
  void ShowBoxSaveMe();
  void ShowPanelCrack();
  void SetBackObjectFollow();
  void SetStopGame();

  // --- Power-ups (the operations the movement calls; their effects are the power-up rules') ---
  void ResetItemUse();
  // Applies an item; `pointXItems` is the x of the pickup (or of the hero for a
  // stocked item), `useBuy` is set when an in-run button spends it. The in-run
  // buttons' kinds, the head start (a cable ride) and the score booster, are
  // written; the pickups' kinds come with the pickups.
  void RunFunctionItem(TypeItems codeItem, float pointXItems, bool useBuy);
  // One coin more in the run.
  static void CountCoin();
  void AudoHideChallenge();
  void UseSkis();
  void RebornSkis();
  void RemoveSkisItem(bool setAni);
  void RemovePowerItem();
  void RemoveMagnetItem(bool setAni);
  void RemoveXPointItem();
  void RemoveJumperItem(bool setAni);
  void RemoveRocketItem(bool setAni);
  void RemoveCableItem(bool setAni);
  void CheckCeintBlock();
  void SetDownBonusRoad(int typeAni);
  void CheckEffectBonusDone();
  // Each frame at the top of the bonus jump until the road has come.
  void HoldBonusRoad();
  void FlyBalloon();
  void RunFlyBalloon();
  void SetFallBalloon();
  void DestroyBalloon();
  // The balloon flight's landing on `ground`, and the run resuming after its clip.
  void LandBalloon(platform::GameObject& ground);
  void EndBalloonLanding();

  // --- Animation ---
  void CallAniNew(const Clip& aniClip, TypeAniRun typeAni, bool loopAni, float speedMore, float speedAdd,
                  float maxSpeed);
  void ReturnRunBasic();
  void SetReturnRunBasic(bool autoReturn);
  // Plays a clip for a menu display at `speedAni` without rewinding it; its
  // length at that speed, 0 (nothing played) without a clip or at speed 0.
  float CallAniMenu(const Clip& aniClip, float speedAni, bool loopAni);
  void SetAniFalling();
  // The run style after a lift: board and magnet, board, magnet or plain.
  void SetAniAfterFall();
  bool CheckAniRunBasic() const;
  bool CheckAniAllowReturnRun() const;
  bool CheckAniAllowJump() const;
  bool CheckAniAllowDown() const;
  bool CheckAniAllowSkis() const;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;

  // The hero's physics body (null on a menu copy).
  platform::Rigidbody* body() const;

 private:
  void MoveHero(bool moveLeft);
  bool RefuseEdgeSwipe() const;
  void RunMoveHero();
  void SetDoneMoveLeftRight();
  void RunJumpHero();
  void SetFallJumpHero();
  void RunBackHero();
  void SetDoneBackHero();
  void CheckOutOfWorld();
  void StartFalling();
  void ClimbNeverFall();
  void SetKinematic(bool kinematic, bool gravity, bool interpolate);
  CameraController* Camera() const;
  void ResetCameraFollow() const;
  void SetCameraFollow(float timeFollow) const;
  void PlaceChaserNear() const;
  // The chaser of the current run, if there is one.
  EnemyController* Chaser() const;
  void SetShadow(bool active);
  // The height fog of a balloon flight: on at the climb, reset and off at the landing.
  void SetFlightFog(bool on) const;
  void StopRecording() const;
  void PlaySideClip(bool left);
  void PlayLookBack();
  void PlayClipOnce(const Clip& clip, TypeAniRun state) { CallAniNew(clip, state, false, 1, 0, -1); }
  void PlayRunClip(const Clip& clip, TypeAniRun state);
  // The looping clip of a run style (null for a style without one).
  const Clip& RunClip(TypeAniRun style) const;
  void CreateEffectItemFly(float speedMore);
  void RemoveEffectItemFly();
  // Ends a lift's flag and model; with `setAni` its fall clip and the run style after it.
  void EndLift(bool setAni);
  // The board ridden before a lift is hidden until the board run resumes.
  void HideSkisForLift();
  void StartMagnet();
  void StartLift(TypeItems codeItem, float pointXItems);
  void StartBalloon(float pointXItems);
  void StartBonusRoad(float pointXItems);
  void TakeBonusBox();
  void StepMissions();
  void StepChallenge();
  void Wear(const platform::Prefab& model, const std::string& name);
  void Unwear(const std::string& name);
  void Timer(TypeItems codeItem, std::size_t icon);
  static Clip Pick(const ClipList& list);

  platform::Ref<platform::Rigidbody> body_;
};
