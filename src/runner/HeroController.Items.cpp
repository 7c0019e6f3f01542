// The power-up operations the movement and collision rules call. Pickups, item
// timers and worn models are not written yet: these keep to what the runner
// itself owns and leave the rest to them.
#include "runner/HeroController.hpp"

#include "core/Modules.hpp"
#include "core/RunFlowBase.hpp"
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
    if (Modules::textXPointPlay)
      Modules::textXPointPlay->text = std::string("x").append(std::to_string(Modules::xPointPlayer));
  }
}

void HeroController::UseSkis() {
  if (Modules::statusGame != StatusGame::play || Modules::useBonus || !CheckAniAllowSkis() ||
      Modules::totalSkis < 1)
    return;
  // the tutorial's board step belongs to the power-up rules
  if (Modules::gameGuide == "YES" && Modules::stepGuide != 5) return;
  Modules::PlayAudioClipFree(Modules::audioUpSkis);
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
  // the spent board ends 0.3 s later, as its closing timer panel would end it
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

void HeroController::RemoveCableItem(bool) {
  Modules::useCable = false;
  EndFlightEffect(*this);
}

void HeroController::CheckCeintBlock() {
  if (Modules::statusGame != StatusGame::play || Modules::gameGuide == "YES" || Modules::useBonus) return;
  const platform::Vector3 from =
      pointCheckRay ? pointCheckRay->transform().position() : transform().position();
  const int hero = platform::Layers::NameToLayer("KRV-Hero");
  const int mask = hero < 0 ? Physics::allLayers : Physics::allLayers & ~(1 << hero);
  platform::RaycastHit hit;
  if (!Physics::get().Raycast(from, {0, 1, 0}, Physics::infinity, mask, hit,
                              platform::QueryTriggers::ignore)) {
    Modules::allowUseHoverbike = true;
    return;
  }
  const GameObject* object = hit.gameObject.get();
  if (object && object->layer != 0) Modules::allowUseHoverbike = false;
}

// The end of the bonus road comes with the bonus road.
void HeroController::SetDownBonusRoad(int) {}

// The balloon flight comes with the power-ups.
void HeroController::RunFlyBalloon() {}
