// Contacts, the bounce-back, stumbles and the chaser level, deaths and the save-me step.
#include "runner/HeroController.hpp"

#include <cmath>

#include "core/GameGuide.hpp"
#include "core/Modules.hpp"
#include "core/RaceBase.hpp"
#include "core/RunFlowBase.hpp"
#include "platform/Animator.hpp"
#include "platform/CallTarget.hpp"
#include "platform/Physics.hpp"
#include "platform/Random.hpp"
#include "platform/Time.hpp"
#include "platform/Transform.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Collision.hpp"
#include "runner/CameraController.hpp"
#include "runner/HeroKinematics.hpp"
#include "runner/PlaySparksSkis.hpp"
#include "track/BarrierInformation.hpp"

using platform::GameObject;
using platform::Time;
using platform::Vector3;

// ---------------------------------------------------------------- contact begins

TypeCollider HeroController::ClassifyContact(const platform::Collision& collision) {
  GameObject* other = collision.gameObject.get();
  // Front is the default. A contact without points skips the geometry below but still goes through
  // the barrier rules.
  TypeCollider type = TypeCollider::front;
  if (!other) return type;
  const BarrierInformation* b = other->GetComponent<BarrierInformation>();
  const Vector3 where = other->transform().position();
  // Whether the obstacle stands in the lane the hero came from: with oldPointBefore.x at 0, an
  // obstacle at x 1 does and one at x 3 does not.
  const bool inOldLane = std::abs(where.x - oldPointBefore.x) < 1.5f;
  if (!collision.contacts.empty()) {
    // the deepest point stands for the contact
    const Vector3 c = collision.contacts.back().point;
    const platform::Transform& frame = myCollider ? myCollider->transform() : transform();
    const Vector3 l = frame.InverseTransformPoint(c);
    // A crouching hero counts more of the body as underfoot: a point at -0.3 is a bottom contact
    // while isDown and is not one when upright.
    const float t = isDown ? -0.1f : -0.4f;
    if (l.y < t) {
      type = TypeCollider::bottom;
      // Half the scale above the position is the top only for an object of unit height with its
      // origin at its centre.
      const float top = other->transform().localScale.y * 0.5f + where.y;
      // A low point far beneath the obstacle's top is a hit on its face, not a step onto it. With
      // the top at 4, a contact at height 2 is front and one at 3 stays bottom.
      if (b && b->typeBarrier != TypeBarrier::neverFall && c.y < top - 1.5f) type = TypeCollider::front;
    } else if (l.x < -0.05f || l.x > 0.05f) {
      type = l.x < 0 ? TypeCollider::left : TypeCollider::right;
      // A side touch on something in the lane being left is treated as running into it.
      if (inOldLane) type = TypeCollider::front;
    } else if (where.z < transform().position().z) {
      type = TypeCollider::bottom;
    } else if (b && b->typeBarrier == TypeBarrier::neverFall && inOldLane) {
      type = TypeCollider::bottom;
    }
  }
  // Reads b without a check, so it may be called only after the null test below. Wall flags win
  // over the geometry, and a bottom contact is remembered for OnCollisionExit to notice when the
  // hero leaves it.
  auto wallRule = [&] {
    if (b->isWallLeft)
      type = TypeCollider::left;
    else if (b->isWallRight)
      type = TypeCollider::right;
    else if (type == TypeCollider::bottom)
      checkEnterExitCol = other;
  };
  if (!b) {
    if (type == TypeCollider::bottom) checkEnterExitCol = other;
    return type;
  }
  switch (b->typeBarrier) {
    case TypeBarrier::slowSpeed:
      type = TypeCollider::slower;
      break;
    case TypeBarrier::alwaysFall:
      // Setting front before wallRule shuts off its bottom branch: such an obstacle can become a
      // side wall but never ground to stand on.
      type = TypeCollider::front;
      wallRule();
      break;
    case TypeBarrier::normal:
    case TypeBarrier::neverFall:
      // Left and right contacts keep what the geometry found; the wall flags correct just the
      // other two.
      if (type == TypeCollider::bottom || type == TypeCollider::front) wallRule();
      break;
  }
  return type;
}

void HeroController::OnCollisionEnter(const platform::Collision& collision) {
  GameObject* other = collision.gameObject.get();
  if (!other) return;
  const StatusGame status = Modules::statusGame;
  if (status != StatusGame::play && status != StatusGame::flyScene) {
    // Outside play and flight the object is merely remembered, so that leaving it once play has
    // begun can still start a fall.
    checkEnterExitCol = other;
    return;
  }
  doneJumpHero = true;
  // The state must survive in flight, because ReturnRunBasic picks the balloon's next step by it,
  // and during a wall ride.
  if (status != StatusGame::flyScene && handleJumpSkisWall == 0) mesAniRunNow = TypeAniRun::none;
  typeCollider = ClassifyContact(collision);
  if (status == StatusGame::flyScene && checkFalling && mesAniRunNow == TypeAniRun::balloonDriver) {
    // the balloon's hero comes straight down onto what is under it: it lands, however deep its fall
    // sank it into the ground before the contact began (which can make the contact look frontal)
    LandBalloon(*other);
    return;
  }
  // During a lift a contact has no further effect than the updates above.
  if (Lifted()) return;
  const BarrierInformation* b = other->GetComponent<BarrierInformation>();
  switch (typeCollider) {
    case TypeCollider::bottom:
      // A bottom contact matters only as the end of a fall; touching the next piece of ground
      // while running changes nothing.
      if (!checkFalling) break;
      if (status != StatusGame::flyScene) {
        HandleOnTerrain();
        if (!isDown) SetReturnRunBasic(false);
        AutoControlLast();
      }
      break;
    case TypeCollider::left:
    case TypeCollider::right: {
      const bool left = typeCollider == TypeCollider::left;
      // A second side hit before the bounce-back is over is a crash, which costs the board if one
      // is ridden and otherwise starts the death.
      if (!doneBackHero) {
        if (Modules::useSkis)
          RebornSkis();
        else
          ColliderWithBarrier(TypeFalling::backScene);
      } else if (handleJumpSkisWall != 0) {
        // riding the wall already
      } else if (b && b->supportSkis && Modules::useSkis) {
        JumpHero();
        // 1 is a wall on the left, 2 one on the right. SetDoneBackHero puts it back to 0.
        handleJumpSkisWall = left ? 1 : 2;
        if (left)
          PlayClipOnce(Modules::useMagnet ? aniLeftSkisWallMagnet : aniLeftSkisWall,
                       Modules::useMagnet ? TypeAniRun::wallLeftSkisMagnet : TypeAniRun::wallLeftSkis);
        else
          PlayClipOnce(Modules::useMagnet ? aniRightSkisWallMagnet : aniRightSkisWall,
                       Modules::useMagnet ? TypeAniRun::wallRightSkisMagnet : TypeAniRun::wallRightSkis);
        if (platform::GameObject* board = skisNow.get())
          if (auto* sparks = board->GetComponent<PlaySparksSkis>()) sparks->PlayParticle(left);
        doneMoveLeftRight = true;
        stopMoveLeftRight = true;
      } else {
        // The stumble may already end in policeCatch, which starts the bounce-back itself; the
        // HandleBackHero below then does nothing. The nearby barriers are collected before the
        // bounce so that RunBackHero has them to test.
        ColliderObjectSlowSpeed();
        GetCollWhenBack();
        HandleBackHero(1);
      }
      break;
    }
    case TypeCollider::front:
      // A board is spent on any frontal contact. Without one, just an object with
      // BarrierInformation ends the run.
      if (Modules::useSkis) {
        RebornSkis();
      } else if (b) {
        Modules::PlayAudioClipFree(Modules::audioColliderDie);
        ColliderWithBarrier(b->typeFalling);
      }
      break;
    case TypeCollider::slower:
      ColliderObjectSlowSpeed();
      break;
    case TypeCollider::top:
      break;
  }
}

// ---------------------------------------------------------------- contact ends

void HeroController::OnCollisionExit(const platform::Collision& collision) {
  if (Modules::statusGame != StatusGame::play) return;
  GameObject* other = collision.gameObject.get();
  // Leaving anything but the remembered ground is ignored, so brushing past an obstacle cannot
  // start a fall.
  if (!other || other != checkEnterExitCol.get()) return;
  // A side move, a jump or a bounce-back takes the hero off the ground on purpose and must not be
  // turned into a fall.
  if (mesStartMove || mesStartJump || mesStartBack) return;
  SetRigibodyNormal();
  AddForceHero(hero_kinematics::fallPush);
  // The downward push alone covers a small drop; the falling state starts only when no ground is
  // near.
  if (isDown || CheckNearGround(hero_kinematics::nearGround)) return;
  StartFalling();
  if (CameraController* camera = Camera()) camera->timeFollow = camera->originTimeFollow;
}

// ---------------------------------------------------------------- bounce-back

void HeroController::GetCollWhenBack() {
  // Cleared before the layer lookup, so an unknown layer leaves an empty list instead of the
  // barriers of an earlier bump.
  listCollCheck.clear();
  const int layer = platform::Layers::NameToLayer("KRV-Barrier");
  if (layer < 0) return;
  for (platform::Collider* c : platform::Physics::get().OverlapSphere(transform().position(), 15, 1 << layer))
    listCollCheck.emplace_back(c);
}

void HeroController::BackHero(float timeMore) {
  RemoveForceHero(true);
  speedBack = numSpeedAct * speedMoveBack * timeMore;
  numberLaneNew = numberLaneOld;
  // The direction of travel on x: from x 2 back to an old x of 0 it is -1. RunBackHero uses it to
  // tell when the lane is reached.
  sightCheckBack = oldPointBefore.x < transform().position().x ? -1 : 1;
  doneBackHero = false;
  SetKinematic(false, false, true);
  mesStartBack = true;
  mesStartMove = false;
}

void HeroController::HandleBackHero(float timeMore) {
  // A bounce under way is not restarted, which would compute its speed and direction anew halfway.
  if (!doneBackHero) return;
  BackHero(timeMore);
  doneMoveLeftRight = true;
  stopMoveLeftRight = true;
}

void HeroController::RunBackHero() {
  if (Modules::statusGame == StatusGame::flyScene) mesStartBack = false;
  if (!mesStartBack) return;
  // the body's centre: the feet rest on the top faces of the ground the obstacles stand on
  const Vector3 p = myCollider ? myCollider->transform().position() : transform().position();
  for (const platform::Ref<platform::Collider>& ref : listCollCheck) {
    platform::Collider* c = ref.get();
    if (!c || !c->isActiveAndEnabled()) continue;  // gone or switched off since the bump
    // The bounce carries the hero sideways, perhaps into another barrier; the body's centre inside
    // one is a crash.
    if (!c->bounds().Contains(p)) continue;
    if (Modules::useSkis) {
      RebornSkis();
    } else {
      ColliderWithBarrier(TypeFalling::backScene);
      mesStartBack = false;
    }
    break;
  }
  const Vector3 now = transform().position();
  const Vector3 target{oldPointBefore.x, now.y, 0};
  const Vector3 next = platform::MoveTowards(now, target, speedBack * Time::deltaTime);
  transform().SetPosition(next);
  // Ends when the target is reached or passed. With target 0 and direction -1, x 0.5 gives 0.5 and
  // goes on, while x 0 gives 0 and stops.
  if ((target.x - next.x) * static_cast<float>(sightCheckBack) <= 0) SetDoneBackHero();
}

void HeroController::SetDoneBackHero() {
  RemoveSpeedSlow();
  // The flags are cleared before the early return below, so a flight or a lift that takes over
  // does not inherit an unfinished bounce.
  mesStartBack = false;
  doneBackHero = true;
  handleJumpSkisWall = 0;
  if (Modules::statusGame == StatusGame::flyScene || Modules::statusGame == StatusGame::bonusEffect ||
      Lifted())
    return;
  const Vector3 p = transform().position();
  // Snaps x to the lane and z to 0, so no offset builds up from one bounce to the next.
  transform().SetPosition({oldPointBefore.x, p.y, 0});
  SetRigibodyNormal();
  if (Modules::statusGame == StatusGame::play && typeAniRun == TypeAniRun::runNormal) PlayLookBack();
  AddForceHero(hero_kinematics::fallPush);
}

// ---------------------------------------------------------------- stumbles and the chaser level

void HeroController::ColliderObjectSlowSpeed() {
  if (Modules::statusGame != StatusGame::play || GameGuide::Pending()) return;
  // Two stumbles close together bring the chaser: 2 drops to 1, which slows the hero and schedules
  // a recovery, and a second one before that recovery reaches 0.
  Modules::distanceEnemy -= 1;
  if (Modules::distanceEnemy <= 0) {
    if (Modules::useSkis) {
      // the board is spent instead of the run; its timer panel closes with the item timers
      RemoveSkisItem(true);
      Modules::distanceEnemy = 2;
      statusHero = StatusHero::run;
    } else {
      ColliderWithBarrier(TypeFalling::policeCatch);
    }
  } else if (!Lifted()) {
    Modules::speedAddMoreUse = Modules::speedSlowCollider;
    Invoke("UpdateFarEnemy", static_cast<float>(Modules::timeFarEnemy), [this] { UpdateFarEnemy(); });
  }
  Modules::PlayAudioClipFree(Modules::audioCollider);
}

void HeroController::UpdateFarEnemy() {
  Modules::distanceEnemy += 1;
  // Keeps the level at 2 or below: a recovery that arrives after something else has already reset
  // it to 2 makes 3, which becomes 2 again.
  if (Modules::distanceEnemy >= 3) Modules::distanceEnemy = 2;
}

// ---------------------------------------------------------------- deaths

void HeroController::ColliderWithBarrier(TypeFalling typeDie) {
  if (Modules::statusGame == StatusGame::stop) return;
  // A crash on the bonus road ends the road, not the run.
  if (Modules::useBonus) {
    SetDownBonusRoad(1);
    return;
  }
  mesStartJump = false;
  doneJumpHero = true;
  SetBackObjectFollow();
  HandleBackHero(1);
  // Drops pending calls such as the chaser's recovery. It has to come before the ShowBoxSaveMe
  // call is scheduled below, or that would be cancelled too.
  CancelInvoke();
  // Seconds until the save-me step; the cases with a longer scene raise it to 2 or 3.
  float delay = 1;
  switch (typeDie) {
    case TypeFalling::front:
      statusHero = StatusHero::fallA;
      PlayClipOnce(aniDieFront, TypeAniRun::dieFront);
      break;
    case TypeFalling::back:
      statusHero = StatusHero::fallA;
      PlayClipOnce(aniDieBack, TypeAniRun::dieBack);
      break;
    case TypeFalling::backScene:
      statusHero = StatusHero::fallB;
      PlayClipOnce(aniDieBackScene, TypeAniRun::dieBackScene);
      SetCameraFollow(0.01f);
      delay = 2;
      break;
    case TypeFalling::policeCatch:
      statusHero = StatusHero::fallC;
      PlayClipOnce(aniDieCatch, TypeAniRun::dieCatch);
      Modules::distanceEnemy = 0;
      PlaceChaserNear();
      delay = 3;
      break;
  }
  if (Modules::panelChallenge) Modules::panelChallenge->SetActive(false);
  if (RunFlowBase* flow = RunFlowBase::Instance()) flow->GameOver();
  Invoke("ShowBoxSaveMe", delay, [this] { ShowBoxSaveMe(); });
}

void HeroController::ShowBoxSaveMe() {
  // The run may have been stopped during the delay, so the status is looked at again before
  // anything is shown.
  if (Modules::statusGame == StatusGame::stop) return;
  StopRecording();
  if (Modules::startViewOnline) {
    // a race offers no revive: leaving the room loses it here and wins it for the opponent
    if (RaceBase* race = RaceBase::Instance()) race->CancelRoom();
    return;
  }
  if (Modules::statusGame != StatusGame::over) return;
  GameObject* dialog = Modules::mesSaveMeBox.get();
  if (!dialog) {
    // no save-me dialog in this scene: the run ends as when the dialog times out
    if (RunFlowBase* flow = RunFlowBase::Instance()) flow->HandleGameOver();
    return;
  }
  dialog->SetActive(true);
  if (auto* animator = dialog->GetComponent<platform::Animator>()) animator->SetTrigger("TriOpen");
  platform::SendCall(*dialog, "StartShowMessage");
}

void HeroController::ShowPanelCrack() {
  GameObject* panel = Modules::panelCrackGlass.get();
  // ReturnRunBasic can ask again after the clip has ended; the active check keeps the sound from
  // repeating.
  if (!panel || panel->activeSelf()) return;
  panel->SetActive(true);
  Modules::PlayAudioClipFree(Modules::audioBrokenGlass);
  if (CameraController* camera = Camera()) camera->timeFollow = camera->originTimeFollow;
}

void HeroController::SetBackObjectFollow() {
  if (CameraController* camera = Camera()) {
    camera->ResetTimeFollow();
    camera->SetObjectFollow(Modules::mainCharacter.get());
  }
  if (GameObject* gate = itemCamera.get()) engine().Destroy(gate);
  itemCamera = nullptr;
}

void HeroController::SetStopGame() {
  SetRigibodyNormal();
  CallAniNew(aniIdleMenu, TypeAniRun::idleMenu, true, 1, 0, 1);
  statusHero = StatusHero::fallB;
  if (RunFlowBase* flow = RunFlowBase::Instance()) flow->StopRun();
  StopRecording();
  // Also withdraws a save-me step that is still waiting, so no dialog opens over the stopped game.
  CancelInvoke();
}
