// The power-up operations the movement, collision rules and in-run buttons
// call. Pickups and worn models are not written yet: these keep to what the
// runner itself owns and leave the rest to them.
#include "runner/HeroController.hpp"

#include <algorithm>
#include <string>

#include "core/GameGuide.hpp"
#include "core/Modules.hpp"
#include "core/RunFlowBase.hpp"
#include "core/TypeItems.hpp"
#include "platform/ParticleSystem.hpp"
#include "platform/Physics.hpp"
#include "platform/Transform.hpp"
#include "platform/ui/Text.hpp"

using platform::GameObject;
using platform::Physics;

namespace {

void RestoreWidth(const HeroController& hero) {
  if (GameObject* child = hero.myCollider.get()) child->transform().localScale.x = hero.originScaleX;
}

void UpdateXPointText() {
  if (Modules::textXPointPlay)
    Modules::textXPointPlay->text = std::string("x").append(std::to_string(Modules::xPointPlayer));
}

void EndFlightEffect(const HeroController& hero) {
  Modules::speedAddMoreUse = 1;
  if (Modules::parSpeedFly) Modules::parSpeedFly->Stop();
  RestoreWidth(hero);
}

}  // namespace

void HeroController::ResetItemUse() {
  // the worn models go with the attachment operations of the character page
  if (Modules::useXPoint) {
    Modules::xPointPlayer -= Modules::numberXpoint;
    UpdateXPointText();
  }
}

void HeroController::RunFunctionItem(TypeItems codeItem, float pointXItems, bool useBuy) {
  switch (codeItem) {
    case TypeItems::hoverbike:
      // the worn cable model comes with the attachments of the character page
      SetLaneFollowItem(pointXItems);
      Modules::distanceEnemy = 2;
      Modules::useCable = true;
      Modules::SetPanelShowItem(TypeItems::hoverbike,
                                Modules::listIconItem.size() > 5 ? Modules::listIconItem[5] : nullptr);
      // the flight effect: faster track, a wider path
      Modules::speedAddMoreUse = Modules::speedAddUseRocket;
      if (Modules::parSpeedFly) Modules::parSpeedFly->Play();
      if (GameObject* child = myCollider.get()) child->transform().localScale.x = 2 * originScaleX;
      // a cable ride replaces a jetpack flight and a trampoline jump
      Modules::RemoveProgress(TypeItems::jetpack);
      Modules::useRocket = false;
      Modules::useJumper = false;
      typeAniRun = Modules::useMagnet ? TypeAniRun::runCableMagnet : TypeAniRun::runCable;
      PlayRunClip(Modules::useMagnet ? aniRunCableMagnet : aniRunCable, typeAniRun);
      JumpHero();
      break;
    case TypeItems::scoreBooster:
      if (useBuy) {
        Modules::xPointPlayer += 1;
        Invoke("UpdateXPoint", 0.3f, [this] { UpdateXPoint(); });
      } else {
        Modules::totalScoreBooster = std::min(Modules::totalScoreBooster + 1, Modules::maxScorebooster);
      }
      break;
    default:
      break;
  }
}

void HeroController::UpdateXPoint() { UpdateXPointText(); }

void HeroController::UseSkis() {
  if (Modules::statusGame != StatusGame::play || Modules::useBonus || !CheckAniAllowSkis()) return;
  // the guide's board step passes without a board in stock, or the tutorial could never end
  if (GameGuide::Pending() && Modules::stepGuide == GameGuide::stepBoard && GameGuide::BoardUsed())
    Invoke("RemoveGuide", 1, [] { GameGuide::Remove(); });
  if (Modules::totalSkis < 1 || (GameGuide::Pending() && Modules::stepGuide != GameGuide::stepHeadStart))
    return;
  Modules::PlayAudioClipFree(Modules::audioUpSkis);
  Modules::SetPanelShowItem(TypeItems::hoverboard,
                            Modules::listIconItem.empty() ? nullptr : Modules::listIconItem[0]);
  Modules::useSkis = true;
  Modules::totalSkis -= 1;
  Modules::SaveSkis();
  const TypeAniRun before = typeAniRun;
  if (typeAniRun == TypeAniRun::runNormal) typeAniRun = TypeAniRun::runSkis;
  if (typeAniRun == TypeAniRun::runMagnet) typeAniRun = TypeAniRun::runSkisMagnet;
  if (aniCallSkis) {
    PlayClipOnce(aniCallSkis, TypeAniRun::callSkis);
  } else {
    RemoveSpeedSlow();
    if (typeAniRun != before)
      PlayRunClip(typeAniRun == TypeAniRun::runSkis ? aniRunSkis : aniRunSkisMagnet, typeAniRun);
  }
  ResetDown(false, false);
}

void HeroController::RebornSkis() {
  if (Modules::parSkisCollider) Modules::parSkisCollider->Play();
  Modules::PlayAudioClipFree(Modules::audioParColSkis);
  if (GameObject* hero = Modules::mainCharacter.get())
    if (RunFlowBase* flow = RunFlowBase::Instance())
      flow->ClearWayAround(hero->transform().position(), Modules::rangeReborn * Modules::speedGame);
  // the spent board ends 0.3 s later, when its closing timer panel ends it
  if (!Modules::RemoveProgress(TypeItems::hoverboard))
    Invoke("RemoveSkisItem", 0.3f, [this] { RemoveSkisItem(true); });
  Modules::distanceEnemy = 2;
  statusHero = StatusHero::run;
}

void HeroController::RemoveSkisItem(bool setAni) {
  Modules::useSkis = false;
  if (!setAni) return;
  if (typeAniRun == TypeAniRun::runSkisMagnet) {
    typeAniRun = TypeAniRun::runMagnet;
    PlayRunClip(aniRunMagnet, typeAniRun);
  } else if (typeAniRun == TypeAniRun::runSkis) {
    typeAniRun = TypeAniRun::runNormal;
    PlayRunClip(aniRunNormal, typeAniRun);
  }
  ResetDown(false, false);
}

void HeroController::RemoveJumperItem(bool) {
  Modules::useJumper = false;
  EndFlightEffect(*this);
}

void HeroController::RemoveRocketItem(bool) {
  Modules::useRocket = false;
  EndFlightEffect(*this);
}

void HeroController::RemoveCableItem(bool setAni) {
  Modules::useCable = false;
  if (setAni) {
    if (aniFallCable && (typeAniRun == TypeAniRun::runCable || typeAniRun == TypeAniRun::runCableMagnet))
      PlayClipOnce(aniFallCable, TypeAniRun::fallCable);
    SetAniAfterFall();
  }
  EndFlightEffect(*this);
}

void HeroController::CheckCeintBlock() {
  if (Modules::statusGame != StatusGame::play || GameGuide::Pending() || Modules::useBonus) return;
  const platform::Vector3 from =
      pointCheckRay ? pointCheckRay->transform().position() : transform().position();
  const int hero = platform::Layers::NameToLayer("KRV-Hero");
  const int mask = hero < 0 ? Physics::allLayers : Physics::allLayers & ~(1 << hero);
  platform::RaycastHit hit;
  if (!Physics::get().Raycast(from, {0, 1, 0}, Physics::infinity, mask, hit,
                              platform::QueryTriggers::ignore)) {
    Modules::SetAllowHoverbike(true);
    return;
  }
  const GameObject* object = hit.gameObject.get();
  if (object && object->layer != 0) Modules::SetAllowHoverbike(false);
}

// The end of the bonus road comes with the bonus road.
void HeroController::SetDownBonusRoad(int) {}

// The balloon flight comes with the power-ups.
void HeroController::RunFlyBalloon() {}
