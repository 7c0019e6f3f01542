// The power-ups on the hero: what each item does, the timed power-ups' starts
// and ends, the lifts that replace one another, the board's crash protection,
// the multiplier, the balloon flight and the bonus road.
#include "runner/HeroController.hpp"

#include <algorithm>
#include <string>

#include "core/GameGuide.hpp"
#include "core/Goals.hpp"
#include "core/Modules.hpp"
#include "core/RunFlowBase.hpp"
#include "core/TypeItems.hpp"
#include "platform/Animator.hpp"
#include "platform/ParticleSystem.hpp"
#include "platform/Physics.hpp"
#include "platform/Random.hpp"
#include "platform/Time.hpp"
#include "platform/Transform.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/ui/Text.hpp"
#include "runner/CameraController.hpp"
#include "runner/RunRecorder.hpp"
#include "track/EnemyController.hpp"
#include "track/TerrainController.hpp"

using platform::GameObject;
using platform::Physics;
using platform::Vector3;

namespace {

// The x-point gives back exactly what it added.
void TakeBackXPoint() {
  // Subtracts the amount noted at pickup instead of halving, so points gained meanwhile stay: 3
  // becomes 6, a bought booster makes 7, and the end leaves 4. The flag is not cleared here;
  // RemoveXPointItem does that.
  if (!Modules::useXPoint) return;
  Modules::xPointPlayer -= Modules::numberXpoint;
}

// With a maximum of 5, a stock of 4 becomes 5 and a stock of 5 stays there.
int Capped(int total, int max) { return std::min(total + 1, max); }

void SetPanel(const Modules::ObjectRef& panel, bool active) {
  if (GameObject* p = panel.get()) p->SetActive(active);
}

}  // namespace

void HeroController::CountCoin() {
  // The recording is done here because RunFunctionItem skips coins, so a coin coming through
  // either way is recorded once.
  RunRecorder::Took(TypeItems::coin);
  Modules::coinPlayer += 1;
}

void HeroController::Wear(const platform::Prefab& model, const std::string& name) {
  // The name is the key under which Unwear later finds the model, so both calls must use the same
  // one.
  Modules::SetModelUseItem(&gameObject(), codeBody, model, name, true);
}

void HeroController::Unwear(const std::string& name) { Modules::RemoveModelUseItem(&gameObject(), name); }

void HeroController::Timer(TypeItems codeItem, std::size_t icon) {
  // An icon index beyond the list gives a panel without a picture rather than a read past the end.
  Modules::SetPanelShowItem(codeItem,
                            icon < Modules::listIconItem.size() ? Modules::listIconItem[icon] : nullptr);
}

// Returns a reference to the hero's own clip field, so it holds no clip of its own. Styles not
// listed get the normal run clip.
const HeroController::Clip& HeroController::RunClip(TypeAniRun style) const {
  switch (style) {
    case TypeAniRun::runMagnet:
      return aniRunMagnet;
    case TypeAniRun::runSkis:
      return aniRunSkis;
    case TypeAniRun::runSkisMagnet:
      return aniRunSkisMagnet;
    case TypeAniRun::runRocket:
      return aniRunRocket;
    case TypeAniRun::runRocketMagnet:
      return aniRunRocketMagnet;
    case TypeAniRun::runCable:
      return aniRunCable;
    case TypeAniRun::runCableMagnet:
      return aniRunCableMagnet;
    case TypeAniRun::runJumper:
      return aniRunJumper;
    case TypeAniRun::runBonus:
      return aniRunBonus;
    default:
      return aniRunNormal;
  }
}

void HeroController::ResetItemUse() {
  // Takes off models by name and leaves the use flags as they are. The names must match those
  // given when the models were put on.
  for (const char* name : {"Skis", "ShoeLeft", "ShoeRight", "Magnet", "Rocket", "Parasol", "Cable"})
    Unwear(name);
  TakeBackXPoint();
}

void HeroController::RunFunctionItem(TypeItems codeItem, float pointXItems, bool useBuy) {
  if (codeItem != TypeItems::coin) RunRecorder::Took(codeItem);
  switch (codeItem) {
    case TypeItems::coin:
      CountCoin();
      break;
    case TypeItems::key:
      Modules::totalKey += 1;
      break;
    case TypeItems::sneaker:
      // A second pair taken while the first is worn must not put the shoes on again; it just calls
      // for the timer panel. The magnet below follows the same rule.
      if (!Modules::usePower) {
        Wear(Modules::itemShoeLeft, "ShoeLeft");
        Wear(Modules::itemShoeRight, "ShoeRight");
      }
      Modules::usePower = true;
      Timer(TypeItems::sneaker, 1);
      break;
    case TypeItems::magnet:
      if (!Modules::useMagnet) Wear(Modules::itemMagnet, "Magnet");
      Modules::useMagnet = true;
      Timer(TypeItems::magnet, 2);
      StartMagnet();
      break;
    case TypeItems::jetpack:
    case TypeItems::trampoline:
    case TypeItems::hoverbike:
      StartLift(codeItem, pointXItems);
      break;
    case TypeItems::xpoint:
      // The doubling happens once per effect: 3 becomes 6, and another x-point during it leaves 6.
      // The amount added is kept for TakeBackXPoint.
      if (!Modules::useXPoint) {
        Modules::numberXpoint = Modules::xPointPlayer;
        Modules::xPointPlayer += Modules::numberXpoint;
      }
      Modules::useXPoint = true;
      Timer(TypeItems::xpoint, 4);
      break;
    case TypeItems::hoverboard:
      Modules::totalSkis = Capped(Modules::totalSkis, Modules::maxHoverboard);
      break;
    case TypeItems::scoreBooster:
      // A bought booster raises the multiplier at once, while a collected one goes into the capped
      // stock.
      if (useBuy) {
        Modules::xPointPlayer += 1;
      } else {
        Modules::totalScoreBooster = Capped(Modules::totalScoreBooster, Modules::maxScorebooster);
      }
      break;
    case TypeItems::headStart:
      Modules::totalHeadStart = Capped(Modules::totalHeadStart, Modules::maxHeadstart);
      break;
    case TypeItems::mysteryBox:
      Modules::totalMysteryBox += 1;
      break;
    case TypeItems::balloon:
      StartBalloon(pointXItems);
      break;
    case TypeItems::missions:
      StepMissions();
      break;
    case TypeItems::challenge:
      StepChallenge();
      break;
    case TypeItems::roadBonus:
      StartBonusRoad(pointXItems);
      break;
    case TypeItems::boxBonus:
      if (Modules::useBonus) TakeBonusBox();
      break;
    default:  // the gate and the tunnel markers act on contact
      break;
  }
}

void HeroController::StartMagnet() {
  // Moves the style to its magnet twin. Styles without one here, such as runJumper or one that
  // already has the magnet, stay and have their clip started again.
  switch (typeAniRun) {
    case TypeAniRun::runNormal:
      typeAniRun = TypeAniRun::runMagnet;
      break;
    case TypeAniRun::runSkis:
      typeAniRun = TypeAniRun::runSkisMagnet;
      break;
    case TypeAniRun::runRocket:
      typeAniRun = TypeAniRun::runRocketMagnet;
      break;
    case TypeAniRun::runCable:
      typeAniRun = TypeAniRun::runCableMagnet;
      break;
    default:
      break;
  }
  PlayRunClip(RunClip(typeAniRun), typeAniRun);
  ResetDown(false, false);
}

void HeroController::HideSkisForLift() {
  // The reference changes only when a board was really hidden, so a second lift on top of the
  // first does not lose the board that SetReturnRunBasic shows again.
  if (GameObject* skis = Modules::HideModelUseItem(&gameObject(), "Skis")) skisHide = skis;
}

void HeroController::CreateEffectItemFly(float speedMore) {
  Modules::speedAddMoreUse = Modules::speedAddUseRocket * speedMore;
  if (Modules::parSpeedFly) Modules::parSpeedFly->Play();
  // Set from the original width rather than multiplied, so one lift taken during another still
  // gives twice the width and not four times.
  if (GameObject* child = myCollider.get()) child->transform().localScale.x = 2 * originScaleX;
}

void HeroController::RemoveEffectItemFly() {
  // The slowdown of a stumble shares this value, so ending a lift also clears that.
  Modules::speedAddMoreUse = 1;
  if (Modules::parSpeedFly) Modules::parSpeedFly->Stop();
  if (GameObject* child = myCollider.get()) child->transform().localScale.x = originScaleX;
}

// Lifts exclude one another: each case ends the other kinds before raising its own flag. The
// style, the flight effect and the jump then follow for whichever lift was taken.
void HeroController::StartLift(TypeItems codeItem, float pointXItems) {
  const bool magnet = Modules::useMagnet;
  switch (codeItem) {
    case TypeItems::jetpack:
      // Tested before the flag is set below, so a jetpack taken during a jetpack flight does not
      // put the model on twice.
      if (!Modules::useRocket) Wear(Modules::itemRocket, "Rocket");
      Modules::RemoveProgress(TypeItems::hoverbike);
      HideSkisForLift();
      // Removes just the flag and the model. Going through RemoveCableItem would also end the
      // flight effect, which goes on here under the new lift.
      if (Modules::useCable) {
        Modules::useCable = false;
        Unwear("Cable");
      }
      Modules::useJumper = false;
      Modules::useRocket = true;
      Timer(TypeItems::jetpack, 3);
      typeAniRun = magnet ? TypeAniRun::runRocketMagnet : TypeAniRun::runRocket;
      break;
    case TypeItems::hoverbike:
      if (!Modules::useCable) Wear(Modules::itemCable, "Cable");
      Modules::RemoveProgress(TypeItems::jetpack);
      HideSkisForLift();
      if (Modules::useRocket) {
        Modules::useRocket = false;
        Unwear("Rocket");
      }
      Modules::useJumper = false;
      Modules::useCable = true;
      Timer(TypeItems::hoverbike, 5);
      typeAniRun = magnet ? TypeAniRun::runCableMagnet : TypeAniRun::runCable;
      break;
    default:  // the trampoline
      Modules::RemoveProgress(TypeItems::jetpack);
      Modules::RemoveProgress(TypeItems::hoverbike);
      HideSkisForLift();
      // Passing false keeps the fall clip from starting. The removal still resets the flight
      // effect through EndLift, so it has to come before CreateEffectItemFly below.
      if (Modules::useCable) RemoveCableItem(false);
      if (Modules::useRocket) RemoveRocketItem(false);
      Modules::useJumper = true;
      typeAniRun = TypeAniRun::runJumper;
      break;
  }
  SetLaneFollowItem(pointXItems);
  Modules::distanceEnemy = 2;
  // The trampoline adds three quarters of the speed of the other lifts.
  CreateEffectItemFly(codeItem == TypeItems::trampoline ? 0.75f : 1.0f);
  if (codeItem == TypeItems::trampoline) {
    // The trampoline's clip plays once, whereas the other lifts loop a run clip until they end.
    PlayClipOnce(aniRunJumper, TypeAniRun::runJumper);
    ResetDown(false, false);
  } else {
    PlayRunClip(RunClip(typeAniRun), typeAniRun);
  }
  JumpHero();
}

void HeroController::AudoHideChallenge() { SetPanel(Modules::panelChallenge, false); }

void HeroController::UseSkis() {
  if (Modules::statusGame != StatusGame::play || Modules::useBonus || !CheckAniAllowSkis()) return;
  // the guide's board step passes without a board in stock, or the tutorial could never end
  if (GameGuide::Pending() && Modules::stepGuide == GameGuide::stepBoard && GameGuide::BoardUsed())
    Invoke("RemoveGuide", 1, [] { GameGuide::Remove(); });
  // This test follows the BoardUsed call, so the guide's step is the one that holds after it.
  // While the guide is pending, a board is spent only at stepHeadStart.
  if (Modules::totalSkis < 1 || (GameGuide::Pending() && Modules::stepGuide != GameGuide::stepHeadStart))
    return;
  Modules::PlayAudioClipFree(Modules::audioUpSkis);
  Timer(TypeItems::hoverboard, 0);
  Modules::useSkis = true;
  Modules::totalSkis -= 1;
  // Saved as soon as the stock drops, so the board counts as used however the run ends.
  Modules::SaveSkis();
  skisNow = Modules::SetModelUseItem(&gameObject(), codeBody, mySkis, "Skis", true);
  // Kept so that, without a mounting clip, the run clip restarts only if the style changed.
  const TypeAniRun before = typeAniRun;
  if (typeAniRun == TypeAniRun::runNormal) typeAniRun = TypeAniRun::runSkis;
  if (typeAniRun == TypeAniRun::runMagnet) typeAniRun = TypeAniRun::runSkisMagnet;
  // With a mounting clip the rest is left to SetReturnRunBasic, which sees callSkis, starts the
  // board's run clip and ends the slowdown.
  if (aniCallSkis) {
    PlayClipOnce(aniCallSkis, TypeAniRun::callSkis);
  } else {
    RemoveSpeedSlow();
    if (typeAniRun != before) PlayRunClip(RunClip(typeAniRun), typeAniRun);
  }
  ResetDown(false, false);
}

void HeroController::RebornSkis() {
  Modules::PlayAudioClipFree(Modules::audioParColSkis);
  // The cleared range grows with the speed of the game: a rangeReborn of 10 at speed 1.5 clears 15
  // units, which gives the faster hero more room.
  if (GameObject* hero = Modules::mainCharacter.get())
    if (RunFlowBase* flow = RunFlowBase::Instance())
      flow->ClearWayAround(hero->transform().position(), Modules::rangeReborn * Modules::speedGame);
  // the spent board ends 0.3 s later, when its closing timer panel ends it
  if (!Modules::RemoveProgress(TypeItems::hoverboard))
    Invoke("RemoveSkisItem", 0.3f, [this] { RemoveSkisItem(true); });
  // useSkis stays true until RemoveSkisItem runs, so another crash in that short time comes back
  // here instead of ending the run.
  Modules::distanceEnemy = 2;
  statusHero = StatusHero::run;
}

void HeroController::RemoveSkisItem(bool setAni) {
  Modules::useSkis = false;
  Unwear("Skis");
  // With false just the flag and the model go; the caller then sets the style and clip itself, as
  // StartBonusRoad does.
  if (!setAni) return;
  if (typeAniRun == TypeAniRun::runSkisMagnet) {
    typeAniRun = TypeAniRun::runMagnet;
    PlayRunClip(aniRunMagnet, typeAniRun);
  } else if (typeAniRun == TypeAniRun::runSkis) {
    typeAniRun = TypeAniRun::runNormal;
    PlayRunClip(aniRunNormal, typeAniRun);
  }
  if (isDown) SetFallingAfterAction(false, false);
  ResetDown(false, false);
}

void HeroController::RemovePowerItem() {
  Modules::usePower = false;
  Unwear("ShoeLeft");
  Unwear("ShoeRight");
}

void HeroController::RemoveMagnetItem(bool setAni) {
  Modules::useMagnet = false;
  Unwear("Magnet");
  if (!setAni) return;
  // The reverse of StartMagnet's mapping; a style without the magnet comes back unchanged.
  const auto back = [](TypeAniRun style) {
    switch (style) {
      case TypeAniRun::runMagnet:
        return TypeAniRun::runNormal;
      case TypeAniRun::runSkisMagnet:
        return TypeAniRun::runSkis;
      case TypeAniRun::runRocketMagnet:
        return TypeAniRun::runRocket;
      case TypeAniRun::runCableMagnet:
        return TypeAniRun::runCable;
      default:
        return style;
    }
  };
  const TypeAniRun style = back(typeAniRun);
  // When the style has no magnet part, as on the trampoline, its clip is not interrupted.
  if (style != typeAniRun) {
    typeAniRun = style;
    PlayRunClip(RunClip(style), style);
  }
  if (isDown) SetFallingAfterAction(false, false);
  ResetDown(false, false);
}

void HeroController::RemoveXPointItem() {
  // Has to precede the clearing of the flag, since TakeBackXPoint does nothing once useXPoint is
  // false.
  TakeBackXPoint();
  Modules::useXPoint = false;
}

void HeroController::EndLift(bool setAni) {
  if (setAni) {
    // The style is compared by its enumerator number: 6 and 7 lead to the rocket's fall clip, 8
    // and 9 to the cable's and 10 to the jumper's. Reordering TypeAniRun would mix them up. A
    // missing fall clip is skipped.
    const int style = static_cast<int>(typeAniRun);
    if ((style == 6 || style == 7) && aniFallRocket)
      PlayClipOnce(aniFallRocket, TypeAniRun::fallRocket);
    else if (style == 10 && aniFallJumper)
      PlayClipOnce(aniFallJumper, TypeAniRun::fallJumper);
    else if ((style == 8 || style == 9) && aniFallCable)
      PlayClipOnce(aniFallCable, TypeAniRun::fallCable);
    // Comes after the clip choice because it overwrites the lift style that the choice reads.
    SetAniAfterFall();
  }
  // Runs for either value of setAni, so speed, particles and collider width return to normal even
  // when one lift replaces another.
  RemoveEffectItemFly();
}

void HeroController::RemoveJumperItem(bool setAni) {
  // Each of the three lift removers clears its flag and then shares EndLift, which rebuilds the
  // style from the board and magnet flags.
  Modules::useJumper = false;
  EndLift(setAni);
}

void HeroController::RemoveRocketItem(bool setAni) {
  Modules::useRocket = false;
  Unwear("Rocket");
  EndLift(setAni);
}

void HeroController::RemoveCableItem(bool setAni) {
  Modules::useCable = false;
  Unwear("Cable");
  EndLift(setAni);
}

void HeroController::CheckCeintBlock() {
  if (Modules::statusGame != StatusGame::play || GameGuide::Pending() || Modules::useBonus) return;
  // The ray starts at the probe point if there is one, otherwise at the hero's own position, and
  // goes straight up.
  const Vector3 from = pointCheckRay ? pointCheckRay->transform().position() : transform().position();
  const int hero = platform::Layers::NameToLayer("KRV-Hero");
  // Takes the hero's own layer out of the mask so the ray cannot hit the body it starts in. With
  // layer 8, bit 8 is cleared; with an unknown layer nothing is left out.
  const int mask = hero < 0 ? Physics::allLayers : Physics::allLayers & ~(1 << hero);
  platform::RaycastHit hit;
  if (!Physics::get().Raycast(from, {0, 1, 0}, Physics::infinity, mask, hit,
                              platform::QueryTriggers::ignore)) {
    Modules::SetAllowHoverbike(true);
    return;
  }
  const GameObject* object = hit.gameObject.get();
  // Something overhead on layer 0 leaves the earlier permission as it is; another layer forbids
  // the hoverbike until a later ray finds nothing above.
  if (object && object->layer != 0) Modules::SetAllowHoverbike(false);
}

// ---------------------------------------------------------------- missions and challenges

void HeroController::StepMissions() {
  Modules::runItemMissions += 1;
  // An exact match pays the reward once: with a total of 3 the third item pays, and a fourth no
  // longer matches.
  if (Modules::runItemMissions == Modules::totalItemMissions) {
    Modules::newMissions = false;
    // The finished mission is copied and saved as the old one before the current one is cleared,
    // or it would be lost.
    Modules::dataMissionsOld = Modules::dataMissionsUse;
    Modules::SaveDataMissionsOld();
    Modules::dataMissionsUse = "";
    Modules::SaveDataMissions();
    SetPanel(Modules::panelMissions, false);
    ++Goals::Tally::missionsDone;
    Modules::BonusMissionsChallenge(Modules::indexBonusMissions, "", Modules::totalBonusMissions, {0, 0, 0});
  } else if (!Modules::dataMissionsUse.empty()) {
    Modules::UpdateValueMissions();
    SetPanel(Modules::panelMissions, true);
  }
}

void HeroController::StepChallenge() {
  // Pieces count only in order: with 2 collected just index 2 is accepted, so a repeated or
  // skipped piece changes nothing.
  if (indexChallenge < 0 || static_cast<std::size_t>(indexChallenge) != Modules::listTextColect.size())
    return;
  Modules::listTextColect.push_back(valueChallenge);
  if (Modules::listTextColect.size() >= Modules::listTextRequire.size()) {
    Modules::newChallenge = false;
    Modules::dataChallengeOld = Modules::dataChallengeUse;
    Modules::SaveDataChallengeOld();
    Modules::dataChallengeUse = "";
    Modules::SaveDataChallenge();
    SetPanel(Modules::panelChallenge, false);
    ++Goals::Tally::challengesDone;
    Modules::BonusMissionsChallenge(Modules::indexBonusChallenge, "", Modules::totalBonusChallenge,
                                    {0, 0, 0});
  } else if (!Modules::dataChallengeUse.empty()) {
    Modules::UpdateValueChallenge();
    SetPanel(Modules::panelChallenge, true);
    // The panel is a short notice after each piece and hides itself 2 seconds later.
    Invoke("AudoHideChallenge", 2, [this] { AudoHideChallenge(); });
  }
}

// ---------------------------------------------------------------- balloon flight

void HeroController::StartBalloon(float pointXItems) {
  SetLaneFollowItem(pointXItems);
  RemoveEffectItemFly();
  // Unfinished side moves, jumps and bounces are dropped and marked as done, so none of them keeps
  // moving the hero while the balloon carries it.
  mesStartMove = false;
  mesStartJump = false;
  mesStartBack = false;
  doneMoveLeftRight = doneJumpHero = doneBackHero = true;
  Modules::distanceEnemy = 2;
  if (RunFlowBase* flow = RunFlowBase::Instance()) flow->FlyToScene();
  Modules::RemoveProgress(TypeItems::jetpack);
  Modules::RemoveProgress(TypeItems::hoverbike);
  HideSkisForLift();
  // The lifts end by flag and model alone. RemoveEffectItemFly has already run above, and EndLift
  // would start a fall clip in place of the lift-off.
  if (Modules::useCable) {
    Modules::useCable = false;
    Unwear("Cable");
  }
  if (Modules::useRocket) {
    Modules::useRocket = false;
    Unwear("Rocket");
  }
  Modules::useJumper = false;
  // With the lift flags gone the style becomes the one for running after the landing; nothing
  // plays it yet.
  SetAniAfterFall();
  PlayClipOnce(aniMoveUp, TypeAniRun::balloonUp);
  // Raises the camera's offset for the flight; SetFallBalloon takes it back.
  if (CameraController* camera = Camera()) camera->UpdateDeltaPoint({0, 3, 0});
  if (RunFlowBase* flow = RunFlowBase::Instance()) flow->ResetHighItems();
  // without a climb-up clip the climb starts at once
  if (!aniMoveUp) FlyBalloon();
}

void HeroController::FlyBalloon() {
  CallAniNew(aniDriver, TypeAniRun::balloonDriver, true, 1, 0, Modules::maxSpeedAni);
  // Contacts during the climb must not look like a landing, which OnCollisionEnter recognises by
  // this flag together with balloonDriver.
  checkFalling = false;
  ResetCameraFollow();
  speedFlying = numSpeedAct * speedBalloonFly;
  // Physics is handed off here and the height comes from RunFlyBalloon; SetFallBalloon calls
  // SetRigibodyNormal to give it back.
  SetKinematic(true, false, false);
  mesFlyBalloon = true;
  SetFlightFog(true);
  // Starts the count anew for this flight; RunFlyBalloon adds to it only at full height.
  runTimeFlying = 0;
}

void HeroController::RunFlyBalloon() {
  if (!mesFlyBalloon) return;
  const float dt = platform::Time::deltaTime;
  const Vector3 p = transform().position();
  const Vector3 top{p.x, balloonHeight, 0};
  // Keeps x and draws z to 0. With speedFlying 10 and a step of 0.02 s the balloon moves 0.2 units
  // and does not overshoot the top.
  transform().SetPosition(platform::MoveTowards(p, top, speedFlying * dt));
  // While still climbing the camera tilts and the flight time stands still, so timeFlying measures
  // the stay at the top alone.
  if (transform().position().y < balloonHeight) {
    if (CameraController* camera = Camera()) camera->LowerPitch(70 * dt);
    return;
  }
  // isFlying lets the new scene be requested once per flight, on reaching the top, and not on each
  // later step.
  if (!isFlying) {
    isFlying = true;
    if (TerrainController* terrain = TerrainController::Instance()) terrain->SetNewScene(-1);
  }
  runTimeFlying += dt;
  if (runTimeFlying >= timeFlying) SetFallBalloon();
}

void HeroController::SetFallBalloon() {
  RemoveSpeedSlow();
  // The state is still balloonDriver, and the two together make the next contact a landing in
  // OnCollisionEnter.
  checkFalling = true;
  isFlying = false;
  mesFlyBalloon = false;
  SetRigibodyNormal();
  if (CameraController* camera = Camera()) camera->ResetDeltaPoint();
}

void HeroController::LandBalloon(GameObject& ground) {
  HandleOnTerrain();
  SetFlightFog(false);
  if (GameObject* balloon = myHotAirBalloon.get()) {
    // left on what it landed on; the engine removes it, so a crash cancelling the hero's calls cannot keep it
    balloon->SetParent(&ground, true);
    engine().Destroy(balloon, 3);
    myHotAirBalloon = nullptr;
  }
  // With a landing clip the flight ends when ReturnRunBasic finds it finished; without one it ends
  // right away.
  if (aniMoveDown)
    PlayClipOnce(aniMoveDown, TypeAniRun::balloonDown);
  else
    EndBalloonLanding();
}

void HeroController::EndBalloonLanding() {
  // PlayRun comes first because PlayRunClip plays nothing while the game is still in flyScene.
  if (RunFlowBase* flow = RunFlowBase::Instance()) flow->PlayRun();
  SetReturnRunBasic(true);
}

void HeroController::DestroyBalloon() {
  if (GameObject* balloon = myHotAirBalloon.get()) engine().Destroy(balloon);
  myHotAirBalloon = nullptr;
}

// ---------------------------------------------------------------- bonus road

void HeroController::StartBonusRoad(float pointXItems) {
  SetLaneFollowItem(pointXItems);
  Modules::distanceEnemy = 2;
  // The timer panels are closed first, then the effects are ended one by one below, so no panel is
  // left running for a power-up that is gone.
  for (TypeItems code : {TypeItems::hoverboard, TypeItems::sneaker, TypeItems::magnet, TypeItems::xpoint,
                         TypeItems::jetpack, TypeItems::hoverbike})
    Modules::RemoveProgress(code);
  // The removals pass false because the style and the clip are set for the road further down; fall
  // or run clips started here would be replaced at once.
  if (Modules::useSkis) RemoveSkisItem(false);
  if (Modules::usePower) RemovePowerItem();
  if (Modules::useMagnet) RemoveMagnetItem(false);
  if (Modules::useXPoint) RemoveXPointItem();
  if (Modules::useCable) RemoveCableItem(false);
  if (Modules::useRocket) RemoveRocketItem(false);
  // From here on UseSkis and CheckCeintBlock do nothing, bonus boxes count, and a crash leads to
  // SetDownBonusRoad instead of a death.
  Modules::useBonus = true;
  Modules::SetAllowHoverbike(false);
  if (RunFlowBase* flow = RunFlowBase::Instance()) flow->CoverBonusRoad();
  Modules::runAffterDownBonus = false;
  typeAniRun = TypeAniRun::runNormal;
  PlayClipOnce(aniRunBonus, TypeAniRun::runBonus);
  JumpHero();
}

void HeroController::TakeBonusBox() {
  Modules::PlayAudioClipFree(Modules::audioEatBonusBox);
  static constexpr int amounts[] = {15, 15, 10, 7};
  // The draw gives 1 to 4, and the amount sits one place lower in the table: 3 pays 10 and 4 pays
  // 7. A further kind needs both a wider range and another entry.
  const int r = platform::Random::Range(1, 5);
  Modules::BonusMissionsChallenge(r, "", amounts[r - 1], {0, 0, 0});
  SetDownBonusRoad(2);
}

// Chooses the clip for leaving the road: 1 after a crash, 0 for a fall and anything else, such as
// the 2 from TakeBonusBox, for the idle clip.
void HeroController::SetDownBonusRoad(int typeAni) {
  if (Modules::statusGame == StatusGame::bonusEffect) return;
  // Keeps SetReturnRunBasic from bringing back a run clip until CheckEffectBonusDone has placed
  // the hero on the normal track.
  overBonusRoad = true;
  if (RunFlowBase* flow = RunFlowBase::Instance()) flow->CoverBonusRoad();
  if (typeAni == 1)
    PlayClipOnce(aniDieBack, TypeAniRun::dieBack);
  else if (typeAni == 0)
    SetAniFalling();
  else
    CallAniNew(aniIdleMenu, TypeAniRun::idleMenu, true, 1, 0, 1);
  if (GameObject* effect = Modules::panelBGEffectBonus.get()) {
    effect->SetActive(true);
    if (auto* animator = effect->GetComponent<platform::Animator>()) animator->SetTrigger("TriOpen");
  }
  // The hero is not moved yet: the effect first has to cover the screen, which
  // CheckEffectBonusDone polls for.
  Invoke("CheckEffectBonusDone", 0.1f, [this] { CheckEffectBonusDone(); });
}

namespace {

// True once the animator has reached its showing state; a missing panel or animator counts as not
// covered. The state's name must match the one in the animator.
bool BonusCovered() {
  const GameObject* effect = Modules::panelBGEffectBonus.get();
  const auto* animator = effect ? effect->GetComponent<platform::Animator>() : nullptr;
  return animator && animator->IsInState("BGEffectBonusRoadShow");
}

void SetChildrenActive(GameObject& object, bool active) {
  // Switches the direct children, not the hero's own object, so this controller's object stays
  // active while its figure is hidden.
  for (std::size_t i = 0; i < object.childCount(); ++i) object.GetChild(i)->SetActive(active);
}

void CloseBonusEffect() {
  if (GameObject* effect = Modules::panelBGEffectBonus.get())
    if (auto* animator = effect->GetComponent<platform::Animator>()) animator->SetTrigger("TriClose");
}

}  // namespace

// Holds the hero between the jump and the road, one step per call: it waits at a fixed height,
// swaps the world once the screen is covered, and lets go when the road has come.
void HeroController::HoldBonusRoad() {
  if (Modules::startBonusRoad) {
    // the road has come: the hero drops onto it
    if (RunFlowBase* flow = RunFlowBase::Instance()) flow->PlayRun();
    // Consumed here so that the drop onto the road starts once.
    Modules::startBonusRoad = false;
    mesStartMove = mesStartBack = false;
    doneMoveLeftRight = doneBackHero = true;
    hideMeshBonus = false;
    SetShadow(true);
    SetChildrenActive(gameObject(), true);
    SetAniFalling();
    ResetCameraFollow();
    return;
  }
  // hideMeshBonus makes the swap a single event, although the screen may stay covered for several
  // calls.
  if (!hideMeshBonus && BonusCovered()) {
    // behind the covered screen the world turns into the road
    hideMeshBonus = true;
    SetShadow(false);
    SetChildrenActive(gameObject(), false);
    numberLaneOld = numberLaneNew = 0;
    transform().SetPosition({0, transform().position().y, 0});
    // Taken after the move to the middle lane, so that a later bounce-back returns there and not
    // to the lane the hero jumped from.
    oldPointBefore = transform().position();
    if (EnemyController* chaser = Chaser()) chaser->HideMesh();
    if (TerrainController* terrain = TerrainController::Instance()) terrain->SetBonusScene();
    if (CameraController* camera = Camera()) {
      camera->SetPointAngle({0, 19.5f, -5.5f}, {25, 0, 0}, Modules::timeShowChest, 1);
      Modules::PlayAudioClipLoop(Modules::audioRoadBonus, &camera->gameObject());
    }
    CloseBonusEffect();
    return;
  }
  // Pins the height and z while waiting and leaves x to the side moves.
  transform().SetPosition({transform().position().x, jumpBonusHeight, 0});
}

void HeroController::CheckEffectBonusDone() {
  if (!BonusCovered()) {
    // Looks again every 0.1 s, so the jump back to the normal track happens behind the covered
    // screen.
    Invoke("CheckEffectBonusDone", 0.1f, [this] { CheckEffectBonusDone(); });
    return;
  }
  RemoveSpeedSlow();
  Modules::useBonus = false;
  Modules::SetAllowHoverbike(true);
  numberLaneOld = numberLaneNew = 0;
  // The hero reappears high above the middle lane and falls from there. oldPointBefore is read
  // after the move, so it holds the new place.
  transform().SetPosition({0, jumpCableHeight, 0});
  oldPointBefore = transform().position();
  mesStartMove = mesStartJump = mesStartBack = false;
  doneMoveLeftRight = doneBackHero = true;
  // An open jump together with checkFalling describes a hero in the air; the first contact closes
  // the jump and, from below, ends the fall.
  doneJumpHero = false;
  checkFalling = true;
  SetAniFalling();
  SetRigibodyNormal();
  AddForceHero(7);
  // A chaser that was close before is shown again, and its recovery is scheduled anew so that it
  // falls back after timeFarEnemy.
  if (Modules::distanceEnemy < 2) {
    if (EnemyController* chaser = Chaser()) chaser->ShowMesh();
    Invoke("UpdateFarEnemy", static_cast<float>(Modules::timeFarEnemy), [this] { UpdateFarEnemy(); });
  }
  ResetCameraFollow();
  if (TerrainController* terrain = TerrainController::Instance()) terrain->SetNewScene(-1);
  Modules::runAffterDownBonus = true;
  if (CameraController* camera = Camera())
    Modules::PlayAudioClipLoop(Modules::audioBackgrond, &camera->gameObject());
  CloseBonusEffect();
  if (RunFlowBase* flow = RunFlowBase::Instance()) flow->PlayRun();
  // Cleared once the hero, the track and the game state are back to normal, which lets
  // SetReturnRunBasic choose run clips again.
  overBonusRoad = false;
}
