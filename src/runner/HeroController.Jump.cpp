// Jumps, rolls, the hero's physics body and the ground probes.
#include "runner/HeroController.hpp"

#include <algorithm>
#include <cmath>

#include "core/GameGuide.hpp"
#include "core/Modules.hpp"
#include "core/TypeItems.hpp"
#include "platform/Animator.hpp"
#include "platform/Physics.hpp"
#include "platform/Time.hpp"
#include "platform/Transform.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "runner/CameraController.hpp"
#include "runner/HeroKinematics.hpp"
#include "track/BarrierInformation.hpp"
#include "track/BonusRoadDown.hpp"

using platform::GameObject;
using platform::Physics;
using platform::RaycastHit;
using platform::Time;
using platform::Vector3;

namespace {

// Probes see every solid collider but the hero's own.
int ProbeMask() {
  // A missing layer name gives a negative number, which must not be used as a shift count; the
  // probe then looks at all layers.
  const int hero = platform::Layers::NameToLayer("KRV-Hero");
  return hero < 0 ? Physics::allLayers : Physics::allLayers & ~(1 << hero);
}

// The ray has no length limit, so callers compare the hit height themselves when distance matters.
bool Probe(const Vector3& origin, const Vector3& direction, RaycastHit& hit) {
  return Physics::get().Raycast(origin, direction, Physics::infinity, ProbeMask(), hit,
                                platform::QueryTriggers::ignore);
}

}  // namespace

// ---------------------------------------------------------------- the body

void HeroController::SetKinematic(bool kinematic, bool gravity, bool interpolate) {
  // Callers set all three switches together, so no mode keeps a leftover setting from the one
  // before. Without a body nothing happens.
  platform::Rigidbody* rb = body();
  if (!rb) return;
  rb->isKinematic = kinematic;
  rb->useGravity = gravity;
  rb->interpolate = interpolate;
}

// The mode for falling and rolling, where physics moves the hero; the rise and the balloon use
// position steps with gravity off.
void HeroController::SetRigibodyNormal() { SetKinematic(false, true, true); }

// Stops movement and spin; with sleep the body also rests until AddForceHero wakes it.
void HeroController::RemoveForceHero(bool sleep) {
  platform::Rigidbody* rb = body();
  if (!rb) return;
  rb->SetVelocity({0, 0, 0});
  rb->SetAngularVelocity({0, 0, 0});
  if (sleep) rb->Sleep();
}

// Old velocity is cleared first, so the result depends on this push alone and not on how fast the
// hero was already falling.
void HeroController::AddForceHero(float value) {
  RemoveForceHero(false);
  platform::Rigidbody* rb = body();
  if (!rb) return;
  rb->AddForce({0, hero_kinematics::PushVelocity(value, Modules::speedGame, numSpeedAct), 0},
               platform::ForceMode::velocityChange);
  // JumpHero may have put the body to sleep, so it is woken for the push to take effect.
  rb->WakeUp();
}

// ---------------------------------------------------------------- jump

void HeroController::MoveUp(bool checkMoreMove) {
  if (Modules::statusGame != StatusGame::play) return;
  // A swipe that comes too early is remembered as 3 when the caller asks for it; MoveDown stores 4
  // in the same field, so the later swipe wins.
  if (!doneBackHero || !doneJumpHero || !CheckAniAllowJump()) {
    if (checkMoreMove) addMoreMove = 3;
    return;
  }
  GameGuide::Swiped(2);
  Modules::PlayAudioClipFree(Modules::audioSwipeUp);
  // The jump starts before its clip is chosen, and it also clears any remembered swipe.
  JumpHero();
  const bool power = Modules::usePower;
  // The clip follows the run style and the shoes. Styles outside the four ground ones have no jump
  // clip here and keep what is playing.
  switch (typeAniRun) {
    case TypeAniRun::runNormal:
      if (power)
        CallAniNew(Pick(aniJumpPower), TypeAniRun::jumpPower, true, 2, 0, -1);
      else
        CallAniNew(Pick(aniJumpNormal), TypeAniRun::jumpNormal, false, 1.75f, 0, -1);
      break;
    case TypeAniRun::runMagnet:
      if (power)
        CallAniNew(Pick(aniJumpMagnetPower), TypeAniRun::jumpMagnetPower, true, 2, 0, -1);
      else
        CallAniNew(Pick(aniJumpMagnet), TypeAniRun::jumpMagnet, false, 1.75f, 0, -1);
      break;
    case TypeAniRun::runSkis:
      if (power)
        CallAniNew(Pick(aniJumpSkisPower), TypeAniRun::jumpSkisPower, false, 1.75f, 0, -1);
      else
        CallAniNew(Pick(aniJumpSkis), TypeAniRun::jumpSkis, false, 1.75f, 0, -1);
      break;
    case TypeAniRun::runSkisMagnet:
      if (power)
        CallAniNew(Pick(aniJumpSkisMagnetPower), TypeAniRun::jumpSkisMagnetPower, false, 1.75f, 0, -1);
      else
        CallAniNew(Pick(aniJumpSkisMagnet), TypeAniRun::jumpSkisMagnet, false, 1.75f, 0, -1);
      break;
    default:
      break;
  }
  statusHero = StatusHero::jump;
}

// Prepares a rise and leaves the movement to RunJumpHero. Speed, target height and camera follow
// depend on the first state that applies: bonus road, trampoline, jetpack, hoverbike, shoes, then
// the plain jump.
void HeroController::JumpHero() {
  RemoveForceHero(true);
  // A roll is ended before the rise is set up, since it may switch the body to normal physics,
  // which SetKinematic below replaces.
  ResetDown(false, false);
  checkFalling = false;
  const Vector3 p = transform().position();
  // The return point is renewed just when no move is running; in the middle of a lane change it
  // keeps the place the move began. Lane -1 with a lane width of 3 gives x = -3.
  if (doneMoveLeftRight && doneJumpHero && doneBackHero)
    oldPointBefore = {static_cast<float>(numberLaneOld) * moveLeftRight, p.y, 0};
  countTimeFallNormal = 0;
  speedJump = numSpeedAct * speedJumpNormal;
  timeLerpJump = 1;
  // The plain height counts from where the hero stands, while the bonus and lift heights below are
  // fixed heights in the world.
  maxHeightJump = p.y + jumpNormalHeight;
  bool kinematic = false;
  bool lift = false;
  if (Modules::statusGame == StatusGame::bonusEffect && !overBonusRoad) {
    speedJump = numSpeedAct * speedJumpBonus;
    maxHeightJump = jumpBonusHeight;
    timeLerpJump = 0.02f;
    kinematic = true;
    Modules::startBonusRoad = false;
    if (GameObject* effect = Modules::panelBGEffectBonus.get()) {
      effect->SetActive(true);
      if (auto* animator = effect->GetComponent<platform::Animator>()) animator->SetTrigger("TriOpen");
    }
  } else if (Modules::useJumper) {
    speedJump = numSpeedAct * speedJumpJumper;
    maxHeightJump = jumpJumperHeight;
    timeLerpJump = 0.03f;
    kinematic = lift = true;
    countTimeFallJumper = 0;
    Modules::PlayAudioClipFree(Modules::audioTrapoline);
  } else if (Modules::useRocket) {
    speedJump = numSpeedAct * speedJumpRocket;
    maxHeightJump = jumpRocketHeight;
    timeLerpJump = 0.02f;
    kinematic = lift = true;
    Modules::PlayAudioClipFree(Modules::audioRocket);
  } else if (Modules::useCable) {
    speedJump = numSpeedAct * speedJumpCable;
    maxHeightJump = jumpCableHeight;
    timeLerpJump = 0.02f;
    kinematic = lift = true;
    Modules::PlayAudioClipFree(Modules::audioCable);
  } else if (Modules::usePower) {
    // a low ceiling keeps the plain height
    RaycastHit hit;
    const Vector3 from = pointCheckRay ? pointCheckRay->transform().position() : p;
    // The high jump needs clear space of its height plus 3.6: with jumpPowerHeight 6 from the
    // ground at 0, a ceiling at 9 is too low and one at 10 is high enough.
    if (!Probe(from, {0, 1, 0}, hit) || hit.point.y > p.y + jumpPowerHeight + 3.6f) {
      speedJump = numSpeedAct * speedJumpPower;
      maxHeightJump = p.y + jumpPowerHeight;
      timeLerpJump = 1;
    }
    // Reset even under a low ceiling, because SetFallJumpHero waits out this time whenever the
    // shoes are on.
    countTimeFallPower = 0;
  }
  doneJumpHero = false;
  // Gravity is off for each kind of rise, or it would pull against the steps made by RunJumpHero.
  SetKinematic(kinematic, false, false);
  mesStartJump = true;
  addMoreMove = 0;
  timeBeginJump = 1;
  // For lifts the follow value grows with height, 0.02 at height 5 giving 0.1, and RunJumpHero
  // renews it as he climbs.
  SetCameraFollow(lift ? timeLerpJump * p.y : timeLerpJump);
}

// Does one step of the rise per frame. Once at the top it calls SetFallJumpHero on each frame
// until that clears mesStartJump.
void HeroController::RunJumpHero() {
  // The balloon moves the hero by itself, so a rise still running is dropped.
  if (Modules::statusGame == StatusGame::flyScene) mesStartJump = false;
  if (!mesStartJump) return;
  // per frame, not per second: the rise slows over the first 50 frames
  timeBeginJump = hero_kinematics::NextTimeBeginJump(timeBeginJump);
  const Vector3 p = transform().position();
  const Vector3 next = platform::MoveTowards(
      p, {p.x, maxHeightJump, 0}, hero_kinematics::JumpRiseStep(Time::deltaTime, speedJump, timeBeginJump));
  transform().SetPosition(next);
  // MoveTowards ends exactly on the target height, so this becomes true without overshooting.
  if (maxHeightJump - next.y <= 0) {
    SetFallJumpHero();
  } else if (Lifted()) {
    if (CameraController* camera = Camera()) {
      camera->timeFollow = timeLerpJump * next.y;
      camera->LowerPitch(70 * Time::deltaTime);
    }
  }
}

// Called repeatedly at the top of a jump. Each early return keeps the hero up for one more frame;
// passing all of them starts the fall.
void HeroController::SetFallJumpHero() {
  // A jump against a board wall does not fall from here: the hero is sent back to his lane
  // instead.
  if (handleJumpSkisWall != 0) {
    handleJumpSkisWall = 0;
    GetCollWhenBack();
    HandleBackHero(0.5f);
    return;
  }
  RemoveSpeedSlow();
  // the timed flights hold while their item timer is shown
  if (Modules::HasPanelShowItem(TypeItems::jetpack) || Modules::HasPanelShowItem(TypeItems::hoverbike))
    return;
  if (Modules::statusGame == StatusGame::bonusEffect && !overBonusRoad) {
    HoldBonusRoad();
    // HoldBonusRoad sets the status to play when the road has come; the code then goes on to the
    // fall.
    if (Modules::statusGame == StatusGame::bonusEffect) return;
  }
  const float dt = Time::deltaTime;
  if (Modules::useJumper) {
    // This wait and the normal one below follow each other: 0.2 s here and 0.1 s there hold him
    // for about 0.3 s.
    if (countTimeFallJumper < timeFallJumper) {
      countTimeFallJumper += dt;
      return;
    }
  } else if (Modules::usePower) {
    if (countTimeFallPower < timeFallPower) {
      countTimeFallPower += dt;
      return;
    }
  }
  if (countTimeFallNormal < timeFallNormal) {
    countTimeFallNormal += dt;
    return;
  }
  mesStartJump = false;
  checkFalling = true;
  SetRigibodyNormal();
  // The point of return is moved to the height where the fall begins, on the centre of the current
  // lane.
  oldPointBefore = {static_cast<float>(numberLaneOld) * moveLeftRight, transform().position().y, 0};
  AddForceHero(hero_kinematics::fallPush);
  // The lift is ended after the push, and its flag decides which one. The timed ones get here
  // after their panel has gone.
  if (Lifted()) {
    if (Modules::useJumper)
      RemoveJumperItem(true);
    else if (Modules::useRocket)
      RemoveRocketItem(true);
    else
      RemoveCableItem(true);
    ResetCameraFollow();
  }
}

// ---------------------------------------------------------------- roll

void HeroController::MoveDown(bool checkMoreMove) {
  if (Modules::statusGame != StatusGame::play) return;
  // doneJumpHero is not asked for, so a swipe down in the air is accepted and cuts the jump short.
  if (!doneBackHero || isDown || !CheckAniAllowDown()) {
    if (checkMoreMove) addMoreMove = 4;
    return;
  }
  GameGuide::Swiped(3);
  Modules::PlayAudioClipFree(Modules::audioSwipeDown);
  // A jump switched gravity off, so the body is set back to normal before it is pushed down.
  SetRigibodyNormal();
  AddForceHero(hero_kinematics::rollPush);
  switch (typeAniRun) {
    case TypeAniRun::runNormal:
      PlayClipOnce(Pick(aniDownNormal), TypeAniRun::downNormal);
      break;
    case TypeAniRun::runMagnet:
      PlayClipOnce(Pick(aniDownMagnet), TypeAniRun::downMagnet);
      break;
    case TypeAniRun::runSkis:
      PlayClipOnce(Pick(aniDownSkis), TypeAniRun::downSkis);
      break;
    case TypeAniRun::runSkisMagnet:
      PlayClipOnce(Pick(aniDownSkisMagnet), TypeAniRun::downSkisMagnet);
      break;
    default:
      break;
  }
  // Height and centre are halved together so the feet stay on the ground: a collider 2 high
  // centred at 1 becomes 1 high centred at 0.5.
  if (GameObject* child = myCollider.get()) {
    child->transform().localScale.y = originScaleY * 0.5f;
    child->transform().localPosition.y = originPointY * 0.5f;
  }
  isDown = true;
  // Ends a rise in progress; RunJumpHero would otherwise keep lifting the hero against the roll.
  mesStartJump = false;
  doneJumpHero = true;
  addMoreMove = 0;
  if (handleJumpSkisWall != 0) {
    GetCollWhenBack();
    HandleBackHero(1);
  }
}

// Stands the hero up after a roll and returns true if he starts falling as a result. Outside a
// roll it changes nothing, so callers need no check of their own.
bool HeroController::ResetDown(bool addFore, bool checkDown) {
  if (!isDown) return false;
  handleJumpSkisWall = 0;
  RemoveSpeedSlow();
  isDown = false;
  if (GameObject* child = myCollider.get()) {
    // Restores the stored original values instead of doubling, so no error can build up over many
    // rolls.
    child->transform().localScale.y = originScaleY;
    child->transform().localPosition.y = originPointY;
  }
  return SetFallingAfterAction(addFore, checkDown);
}

bool HeroController::SetFallingAfterAction(bool addFore, bool checkDown) {
  // In these states something else moves the hero, and switching gravity on would pull him out of
  // the flight or the rise.
  if (Modules::statusGame == StatusGame::flyScene || Modules::statusGame == StatusGame::bonusEffect ||
      Lifted() || mesStartJump)
    return false;
  SetRigibodyNormal();
  if (addFore) AddForceHero(hero_kinematics::fallPush);
  // With nothing close below, for example after rolling off an edge, the falling clip starts at
  // once.
  if (checkDown && !isDown && !CheckNearGround(hero_kinematics::nearGround)) {
    StartFalling();
    return true;
  }
  return false;
}

void HeroController::StartFalling() {
  checkFalling = true;
  SetAniFalling();
}

// ---------------------------------------------------------------- landing

void HeroController::HandleOnTerrain() {
  // The landing height becomes the base for the next move, and doneJumpHero allows a new jump.
  oldPointBefore = {static_cast<float>(numberLaneOld) * moveLeftRight, transform().position().y, 0};
  mesStartJump = false;
  doneJumpHero = true;
  checkFalling = false;
  ResetCameraFollow();
  statusHero = StatusHero::run;
}

// ---------------------------------------------------------------- never-fall surfaces

void HeroController::FixedUpdate() {
  // Lifted heroes are placed by their flight, so surfaces must not carry them.
  if (onlyShowMenu >= 1 || Modules::statusGame != StatusGame::play || Lifted()) return;
  ClimbNeverFall();
}

// A never-fall surface that has come up into the body since the last step (a ramp
// moving under the runner) carries it: before the step, feet below its top by no more
// than the body's height are put on it and stop sinking, so a slope lifts the runner at
// any track speed and frame time instead of trailing it under the slab.
void HeroController::ClimbNeverFall() {
  platform::Rigidbody* rb = body();
  const platform::Collider* shape = myCollider ? myCollider->GetComponent<platform::Collider>() : nullptr;
  if (!rb || !shape) return;
  const Vector3 feet = transform().position();
  // The probe covers the body from the collider's top down to the feet. A surface above the head
  // is not reached, so the hero is not pulled up onto it.
  const float reach = shape->bounds().max().y - feet.y;
  float top = feet.y;
  for (const RaycastHit& hit : Physics::get().RaycastAll({feet.x, feet.y + reach, feet.z}, {0, -1, 0}, reach,
                                                         ProbeMask(), platform::QueryTriggers::ignore)) {
    GameObject* object = hit.gameObject.get();
    const auto* barrier = object ? object->GetComponent<BarrierInformation>() : nullptr;
    // The highest matching surface wins: with feet at 0 and tops at 0.2 and 0.4 he is put at 0.4.
    if (barrier && barrier->typeBarrier == TypeBarrier::neverFall) top = std::max(top, hit.point.y);
  }
  if (top <= feet.y) return;
  transform().SetPosition({feet.x, top, feet.z});
  const Vector3 v = rb->velocity();
  // Just the sinking speed is removed; upward and sideways speed stay.
  if (v.y < 0) rb->SetVelocity({v.x, 0, v.z});
}

// ---------------------------------------------------------------- ground probes

bool HeroController::CheckNearGround(float heightCheck) const {
  const Vector3 from = pointCheckRay ? pointCheckRay->transform().position() : transform().position();
  RaycastHit hit;
  // Nothing below counts as near, so a missing floor does not start the falling clip.
  if (!Probe(from, {0, -1, 0}, hit)) return true;
  GameObject* object = hit.gameObject.get();
  // For such an object its trap status decides, whatever the distance.
  if (auto* trap = object ? object->GetComponent<BonusRoadDown>() : nullptr) return !trap->GetStatusTrap();
  // Measured from the probe point, not from the feet: a point at 1.2 over ground at 0.9 is 0.3
  // away.
  return std::abs(hit.point.y - from.y) <= heightCheck;
}

// Finds the ground height under the middle lane at x and z 0, passing through what lies on it. It
// returns 0 when nothing is found within six probes.
float HeroController::GetGroundNear() const {
  const float height = pointCheckRay ? pointCheckRay->transform().position().y : transform().position().y;
  const int terrain = platform::Layers::NameToLayer("KRV-Terrain");
  Vector3 from{0, height, 0};
  for (int probe = 0; probe < 6; ++probe) {
    RaycastHit hit;
    if (!Probe(from, {0, -1, 0}, hit)) return 0;
    GameObject* object = hit.gameObject.get();
    const auto* barrier = object ? object->GetComponent<BarrierInformation>() : nullptr;
    // Plain terrain without barrier data counts as ground, and so does a barrier marked
    // neverDestroy; other hits are passed.
    if ((object && object->layer == terrain && !barrier) || (barrier && barrier->neverDestroy))
      return hit.point.y;
    // Starts the next probe just under the surface that was hit, so the same top is not found
    // again: after a hit at 3 it goes on from 2.9.
    from = {0, hit.point.y - 0.1f, 0};
  }
  return 0;
}
