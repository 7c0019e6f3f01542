/*
 * Drives the running hero frame by frame: run clip, lane change, jump, bounce-back and balloon
 * flight are stepped in turn, then a fall out of the track is checked. Swipes set a target lane
 * and flags, which the frame step consumes until the hero arrives. A swipe that comes too early
 * waits in a single buffer slot and is replayed on arrival. Restarting puts the hero back in the
 * middle lane with these flags cleared, and a menu copy, stripped of its physics, skips both the
 * frame and the restart.
 */
#include "runner/HeroController.hpp"

#include "core/GameGuide.hpp"
#include "core/MainPageBase.hpp"
#include "core/Modules.hpp"
#include "core/RaceBase.hpp"
#include "core/RunFlowBase.hpp"
#include "platform/Engine.hpp"
#include "platform/Random.hpp"
#include "platform/Time.hpp"
#include "platform/Transform.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "runner/CameraController.hpp"
#include "runner/HeroKinematics.hpp"
#include "runner/ShadowFixed.hpp"
#include "track/ChangeHeightFog.hpp"
#include "track/EnemyController.hpp"

using platform::GameObject;
using platform::Time;
using platform::Vector3;

namespace {

bool Playing() { return Modules::statusGame == StatusGame::play; }

}  // namespace

// ---------------------------------------------------------------- lifecycle

void HeroController::Awake() {
  body_ = gameObject().GetComponent<platform::Rigidbody>();
  if (!aniHero) aniHero = gameObject().GetComponent<platform::ClipPlayer>();
}

void HeroController::Start() {
  // Records the collider's full size and height before any roll halves it. Without a collider
  // child the header's defaults stay.
  if (GameObject* child = myCollider.get()) {
    originScaleY = child->transform().localScale.y;
    originScaleX = child->transform().localScale.x;
    originPointY = child->transform().localPosition.y;
  }
}

platform::Rigidbody* HeroController::body() const { return body_.get(); }

void HeroController::Update() {
  if (onlyShowMenu >= 1 || Modules::statusGame == StatusGame::stop) return;
  ReturnRunBasic();
  RunMoveHero();
  RunJumpHero();
  RunBackHero();
  RunFlyBalloon();
  if (platform::Rigidbody* rb = body(); rb && rb->IsSleeping()) rb->WakeUp();
  if (!Playing()) return;
  // leaving the bonus road below the city ends the road instead of the run
  if (Modules::useBonus && transform().position().y < -5) {
    // Returning here keeps the bounds check below from also ending the run in this frame.
    SetDownBonusRoad(0);
    return;
  }
  CheckOutOfWorld();
}

void HeroController::CheckOutOfWorld() {
  const Vector3 p = transform().position();
  // The hero is in bounds down to y -50 and within 10 of the centre sideways, limits included.
  if (p.y >= -50 && p.x <= 10 && p.x >= -10) return;
  RunFlowBase* flow = RunFlowBase::Instance();
  if (flow) flow->GameOver();
  // in a race the faller leaves the room: it loses, the opponent wins, and the race's result
  // dialog books the run
  if (Modules::startViewOnline) {
    if (RaceBase* race = RaceBase::Instance()) {
      race->CancelRoom();
      return;
    }
    // With the race flag set but no race object, the flag is dropped and the fall ends as an
    // ordinary game over.
    Modules::startViewOnline = false;
  }
  if (flow) flow->HandleGameOver();
}

// ---------------------------------------------------------------- swipes

bool HeroController::RefuseEdgeSwipe() const { return GameGuide::Pending() || Modules::useBonus || Lifted(); }

void HeroController::MoveLeft(bool checkMoreMove) {
  if (!Playing()) return;
  // A side swipe can't start during a lane change or bounce-back. It is stored only when
  // checkMoreMove is set, and a later one overwrites it, so at most one waits.
  if (!doneBackHero || !doneMoveLeftRight) {
    if (checkMoreMove) addMoreMove = 1;
    return;
  }
  // From the left lane (-1) another left swipe is refused only in these states; otherwise it goes
  // on and aims at lane -2.
  if (numberLaneOld < 0 && RefuseEdgeSwipe()) return;
  GameGuide::Swiped(0);
  Modules::PlayAudioClipFree(Modules::audioSwipeMove);
  MoveHero(true);
  PlaySideClip(true);
}

void HeroController::MoveRight(bool checkMoreMove) {
  if (!Playing()) return;
  if (!doneBackHero || !doneMoveLeftRight) {
    if (checkMoreMove) addMoreMove = 2;
    return;
  }
  if (numberLaneOld > 0 && RefuseEdgeSwipe()) return;
  GameGuide::Swiped(1);
  Modules::PlayAudioClipFree(Modules::audioSwipeMove);
  MoveHero(false);
  PlaySideClip(false);
}

void HeroController::MoveHero(bool moveLeft) {
  // During a wall ride the target falls back to the old lane. A swipe towards the wall ends here,
  // while one away from it starts a normal change from that lane.
  if (handleJumpSkisWall != 0) {
    numberLaneNew = numberLaneOld;
    if ((moveLeft && handleJumpSkisWall == 1) || (!moveLeft && handleJumpSkisWall == 2)) return;
  }
  ResetDown(false, false);
  speedMove = numSpeedAct * speedMoveLeftRight;
  ResetCameraFollow();
  const Vector3 p = transform().position();
  // Stores the exact centre of the lane being left, not the hero's current x, as the point
  // GetOldPoint reports.
  oldPointBefore = {static_cast<float>(numberLaneOld) * moveLeftRight, p.y, 0};
  numberLaneNew = numberLaneOld + (moveLeft ? -1 : 1);
  sightCheckMove = numberLaneNew < numberLaneOld ? -1 : 1;
  doneMoveLeftRight = false;
  stopMoveLeftRight = false;
  mesStartMove = true;
  addMoreMove = 0;
}

void HeroController::RunMoveHero() {
  if (Modules::statusGame == StatusGame::flyScene || Modules::statusGame == StatusGame::bonusEffect)
    mesStartMove = false;
  if (!mesStartMove || stopMoveLeftRight) return;
  const Vector3 p = transform().position();
  const Vector3 target{static_cast<float>(numberLaneNew) * moveLeftRight, p.y, 0};
  const Vector3 next = platform::MoveTowards(p, target, speedMove * Time::deltaTime);
  transform().SetPosition(next);
  // The sign makes one test serve both directions and also catches a hero already past the lane.
  // With lanes 3 apart, moving left to -3: at -2.9 the product is 0.1 and the move continues, at
  // -3 it is 0 and the move ends.
  if ((target.x - next.x) * static_cast<float>(sightCheckMove) <= 0) SetDoneMoveLeftRight();
}

// Snaps the hero onto the lane and closes the move. The flags and numberLaneOld must be settled
// before the buffered swipe is replayed, or it would be buffered again or counted from the wrong
// lane.
void HeroController::SetDoneMoveLeftRight() {
  handleJumpSkisWall = 0;
  RemoveSpeedSlow();
  mesStartMove = false;
  doneMoveLeftRight = true;
  const Vector3 p = transform().position();
  transform().SetPosition({static_cast<float>(numberLaneNew) * moveLeftRight, p.y, 0});
  numberLaneOld = numberLaneNew;
  oldPointBefore = transform().position();
  SetFallingAfterAction(true, true);
  AutoControlLast();
}

void HeroController::SetLaneFollowItem(float pointItems) {
  const int r = platform::Random::RoundToInt(pointItems);
  // Maps a pickup's x to a lane: 2.8 rounds to 3 and gives lane 1, 1.2 rounds to 1 and gives the
  // middle. Old and new lane are set alike, so the hero jumps there without a lane change.
  const int lane = r <= -2 ? -1 : r >= 2 ? 1 : 0;
  numberLaneOld = numberLaneNew = lane;
  const Vector3 p = transform().position();
  transform().SetPosition({static_cast<float>(lane) * moveLeftRight, p.y, 0});
  oldPointBefore = transform().position();
}

bool HeroController::Lifted() { return Modules::useJumper || Modules::useRocket || Modules::useCable; }

void HeroController::Swipe(HeroAction action, bool checkMoreMove) {
  switch (action) {
    case HeroAction::left:
      MoveLeft(checkMoreMove);
      break;
    case HeroAction::right:
      MoveRight(checkMoreMove);
      break;
    case HeroAction::up:
      MoveUp(checkMoreMove);
      break;
    case HeroAction::down:
      MoveDown(checkMoreMove);
      break;
    case HeroAction::none:
      break;
  }
}

void HeroController::AutoControlLast() {
  if (!Playing()) return;
  // The cast needs HeroAction numbered like the buffer codes: 1 left, 2 right, 3 up, 4 down. An
  // empty buffer becomes none, which Swipe ignores.
  const auto buffered = static_cast<HeroAction>(addMoreMove);
  // a buffered side swipe is never replayed into the edge
  if ((buffered == HeroAction::left && numberLaneOld == -1) ||
      (buffered == HeroAction::right && numberLaneOld == 1))
    return;
  Swipe(buffered, true);
}

void HeroController::RemoveSpeedSlow() {
  // Only lifts a slowdown: 0.5 becomes 1, while 1.3 stays.
  if (Modules::speedAddMoreUse < 1) Modules::speedAddMoreUse = 1;
}

// ---------------------------------------------------------------- run life

void HeroController::ResetStatus() {
  mesStartMove = false;
  doneMoveLeftRight = true;
  mesStartJump = false;
  doneJumpHero = true;
  mesStartBack = false;
  doneBackHero = true;
}

void HeroController::ReStart() {
  if (onlyShowMenu >= 1) return;
  ResetCameraFollow();
  ResetStatus();
  ResetDown(false, false);
  numberLaneOld = numberLaneNew = 0;
  handleJumpSkisWall = 0;
  addMoreMove = 0;
  const Vector3 p = transform().position();
  transform().SetPosition({0, p.y, 0});
  oldPointBefore = transform().position();
  overBonusRoad = false;
  checkFalling = false;
  AddForceHero(hero_kinematics::fallPush);
  statusHero = StatusHero::run;
  typeAniRun = TypeAniRun::runNormal;
  PlayRunClip(aniRunNormal, TypeAniRun::runNormal);
  // Pending timers must go first, or each restart would add another repeating block check beside
  // the old one.
  CancelInvoke();
  Invoke("UpdateFarEnemy", static_cast<float>(Modules::timeFarEnemy), [this] { UpdateFarEnemy(); });
  InvokeRepeating("CheckCeintBlock", 0.5f, 0.5f, [this] { CheckCeintBlock(); });
}

// Strips the hero for menu display: 1 removes the body and collider, 2 or more also the shadow.
// Passing 0 later does not bring them back.
void HeroController::SetupShowMenu(int indexValue) {
  onlyShowMenu = indexValue;
  if (indexValue < 1) return;
  if (platform::Rigidbody* rb = body()) engine().Destroy(rb);
  if (GameObject* child = myCollider.get()) engine().Destroy(child);
  if (indexValue < 2) return;
  if (ShadowFixed* shadow = gameObject().GetComponent<ShadowFixed>()) engine().Destroy(shadow);
}

// ---------------------------------------------------------------- camera, chaser and services

CameraController* HeroController::Camera() const { return CameraController::Main(); }

void HeroController::ResetCameraFollow() const {
  if (CameraController* camera = Camera()) camera->ResetTimeFollow();
}

void HeroController::SetCameraFollow(float timeFollow) const {
  if (CameraController* camera = Camera()) camera->timeFollow = timeFollow;
}

EnemyController* HeroController::Chaser() const {
  MainPageBase* page = Modules::MainPage();
  platform::GameObject* chaser = page ? page->createEnemyLeft.get() : nullptr;
  return chaser ? chaser->GetComponent<EnemyController>() : nullptr;
}

void HeroController::PlaceChaserNear() const {
  if (EnemyController* enemy = Chaser()) enemy->SetNearFarPoint(false);
}

void HeroController::SetShadow(bool active) {
  if (ShadowFixed* shadow = gameObject().GetComponent<ShadowFixed>()) shadow->SetActiveShadow(active);
}

void HeroController::SetFlightFog(bool on) const {
  CameraController* camera = Camera();
  auto* fog = camera ? camera->gameObject().GetComponent<ChangeHeightFog>() : nullptr;
  if (!fog) return;
  // The values are reset before the fog is switched off, so the next flight doesn't start from the
  // last one's.
  if (!on) fog->ResetValue();
  fog->SetEnabled(on);
}

// Screen recording is not written yet.
void HeroController::StopRecording() const {}
