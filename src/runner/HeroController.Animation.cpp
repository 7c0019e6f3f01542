// Clip states: the play operation, the clip choice of the movement's actions,
// the watchdog that returns to the run clip and the gates.
#include "runner/HeroController.hpp"

#include "core/Modules.hpp"
#include "platform/Random.hpp"

namespace {

int State(TypeAniRun state) { return static_cast<int>(state); }
// Both ends are inclusive. The gates at the end of this file pass raw enumerator numbers, so
// reordering TypeAniRun or inserting a state changes which clips they let through.
bool Between(TypeAniRun state, int first, int last) { return State(state) >= first && State(state) <= last; }

}  // namespace

// An empty list gives null, which CallAniNew ignores. The upper bound of the draw is exclusive, so
// a list of 3 yields index 0, 1 or 2.
HeroController::Clip HeroController::Pick(const ClipList& list) {
  if (list.empty()) return nullptr;
  return list[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(list.size())))];
}

// Without a player or a clip it returns before mesAniRunNow changes, so the state goes on naming
// the earlier clip.
void HeroController::CallAniNew(const Clip& aniClip, TypeAniRun typeAni, bool loopAni, float speedMore,
                                float speedAdd, float maxSpeed) {
  platform::ClipPlayer* player = aniHero.get();
  if (!player || !aniClip) return;
  mesAniRunNow = typeAni;
  // With numSpeedAni 1.2, speedMore 1 and speedAdd 0.5 the clip runs at 1.7, or at maxSpeed if
  // that is lower. A maxSpeed of -1 means no cap.
  float speed = numSpeedAni * speedMore + speedAdd;
  if (maxSpeed != -1 && speed > maxSpeed) speed = maxSpeed;
  player->Play(aniClip, speed,
               loopAni ? platform::ClipPlayer::WrapMode::loop : platform::ClipPlayer::WrapMode::once);
}

// Returns how long the clip will take: a length of 2 s at speed 0.5 gives 4 s. Nothing played
// gives 0, which also keeps a zero speed out of the division. mesAniRunNow is left alone, unlike
// in CallAniNew.
float HeroController::CallAniMenu(const Clip& aniClip, float speedAni, bool loopAni) {
  platform::ClipPlayer* player = aniHero.get();
  if (!player || !aniClip || speedAni == 0) return 0;
  player->Play(aniClip, speedAni,
               loopAni ? platform::ClipPlayer::WrapMode::loop : platform::ClipPlayer::WrapMode::once, false);
  return aniClip->length / speedAni;
}

void HeroController::PlayRunClip(const Clip& clip, TypeAniRun state) {
  // a balloon flight hands over from clip to clip (lift-off, climb, landing); the run style
  // chosen meanwhile plays after the landing
  if (Modules::statusGame == StatusGame::flyScene) return;
  CallAniNew(clip, state, true, 1, Modules::moreSpeedAni, Modules::maxSpeedAni);
}

void HeroController::PlaySideClip(bool left) {
  // no side step while a plain jump is in the air or while falling
  if (!doneJumpHero && !Lifted()) return;
  if (checkFalling) return;
  // Side clips run at three quarters of numSpeedAni, without the moreSpeedAni bonus and without a
  // cap.
  const float f = 0.75f;
  // The run style chooses the clip, not the clip now playing. Styles without side clips, such as
  // runJumper, keep their current clip.
  switch (typeAniRun) {
    case TypeAniRun::runNormal:
      CallAniNew(left ? aniLeftNormal : aniRightNormal,
                 left ? TypeAniRun::moveNormalLeft : TypeAniRun::moveNormalRight, false, f, 0, -1);
      break;
    case TypeAniRun::runMagnet:
      CallAniNew(left ? aniLeftMagnet : aniRightMagnet,
                 left ? TypeAniRun::moveMagnetLeft : TypeAniRun::moveMagnetRight, false, f, 0, -1);
      break;
    case TypeAniRun::runSkis:
      CallAniNew(left ? aniLeftSkis : aniRightSkis,
                 left ? TypeAniRun::moveSkisLeft : TypeAniRun::moveSkisRight, false, f, 0, -1);
      break;
    case TypeAniRun::runSkisMagnet:
      CallAniNew(left ? aniLeftSkisMagnet : aniRightSkisMagnet,
                 left ? TypeAniRun::moveSkisMagnetLeft : TypeAniRun::moveSkisMagnetRight, false, f, 0, -1);
      break;
    case TypeAniRun::runRocket:
      CallAniNew(left ? aniLeftRocket : aniRightRocket,
                 left ? TypeAniRun::moveRocketLeft : TypeAniRun::moveRocketRight, false, f, 0, -1);
      break;
    case TypeAniRun::runRocketMagnet:
      CallAniNew(left ? aniLeftRocketMagnet : aniRightRocketMagnet,
                 left ? TypeAniRun::moveRocketMagnetLeft : TypeAniRun::moveRocketMagnetRight, false, f, 0,
                 -1);
      break;
    case TypeAniRun::runCable:
      CallAniNew(Pick(left ? aniLeftCable : aniRightCable),
                 left ? TypeAniRun::moveCableLeft : TypeAniRun::moveCableRight, false, f, 0, -1);
      break;
    case TypeAniRun::runCableMagnet:
      CallAniNew(Pick(left ? aniLeftCableMagnet : aniRightCableMagnet),
                 left ? TypeAniRun::moveCableMagnetLeft : TypeAniRun::moveCableMagnetRight, false, f, 0, -1);
      break;
    default:
      break;
  }
}

void HeroController::PlayLookBack() {
  if (platform::Random::Range(0, 2) == 0)
    PlayClipOnce(aniSideLeft, TypeAniRun::seeSideLeft);
  else
    PlayClipOnce(aniSideRight, TypeAniRun::seeSideRight);
}

// A style without its own fall clip keeps the clip that is playing.
void HeroController::SetAniFalling() {
  if (aniFallNormal && typeAniRun == TypeAniRun::runNormal)
    PlayClipOnce(aniFallNormal, TypeAniRun::fallNormal);
  else if (aniFallMagnet && typeAniRun == TypeAniRun::runMagnet)
    PlayClipOnce(aniFallMagnet, TypeAniRun::fallMagnet);
  else if (aniFallSkis && typeAniRun == TypeAniRun::runSkis)
    PlayClipOnce(aniFallSkis, TypeAniRun::fallSkis);
  else if (aniFallSkisMagnet && typeAniRun == TypeAniRun::runSkisMagnet)
    PlayClipOnce(aniFallSkisMagnet, TypeAniRun::fallSkisMagnet);
  // Set even when no clip was started, so the status tells of the fall in either case.
  statusHero = StatusHero::fall;
}

// Rebuilds the style from the board and magnet flags alone, which drops any lift style. It plays
// nothing; the matching run clip starts when a later call such as SetReturnRunBasic picks it up.
void HeroController::SetAniAfterFall() {
  if (Modules::useSkis && Modules::useMagnet)
    typeAniRun = TypeAniRun::runSkisMagnet;
  else if (Modules::useSkis)
    typeAniRun = TypeAniRun::runSkis;
  else if (Modules::useMagnet)
    typeAniRun = TypeAniRun::runMagnet;
  else
    typeAniRun = TypeAniRun::runNormal;
}

// With autoReturn true the call respects the gate on clips that must finish. With false, as after
// a landing contact, it cuts such a clip short.
void HeroController::SetReturnRunBasic(bool autoReturn) {
  if (ResetDown(true, true)) return;
  if (overBonusRoad) return;
  if (autoReturn && !CheckAniAllowReturnRun()) return;
  // UseSkis has already changed the style, so the end of the mounting clip has to start the
  // board's run clip and take off the slowdown. When there is no mounting clip, UseSkis does both
  // itself.
  if (mesAniRunNow == TypeAniRun::callSkis) {
    if (typeAniRun == TypeAniRun::runSkisMagnet)
      PlayRunClip(aniRunSkisMagnet, TypeAniRun::runSkisMagnet);
    else if (typeAniRun == TypeAniRun::runSkis)
      PlayRunClip(aniRunSkis, TypeAniRun::runSkis);
    RemoveSpeedSlow();
    statusHero = StatusHero::run;
    return;
  }
  switch (typeAniRun) {
    case TypeAniRun::runNormal:
      PlayRunClip(aniRunNormal, typeAniRun);
      break;
    case TypeAniRun::runMagnet:
      PlayRunClip(aniRunMagnet, typeAniRun);
      break;
    case TypeAniRun::runSkis:
      PlayRunClip(aniRunSkis, typeAniRun);
      break;
    case TypeAniRun::runSkisMagnet:
      PlayRunClip(aniRunSkisMagnet, typeAniRun);
      break;
    case TypeAniRun::runRocket:
      PlayRunClip(aniRunRocket, typeAniRun);
      break;
    case TypeAniRun::runRocketMagnet:
      PlayRunClip(aniRunRocketMagnet, typeAniRun);
      break;
    case TypeAniRun::runCable:
      PlayRunClip(aniRunCable, typeAniRun);
      break;
    case TypeAniRun::runCableMagnet:
      PlayRunClip(aniRunCableMagnet, typeAniRun);
      break;
    case TypeAniRun::runJumper:
      PlayRunClip(aniRunJumper, typeAniRun);
      break;
    default:
      break;
  }
  // the board hidden during a lift is ridden again
  if (typeAniRun == TypeAniRun::runSkis || typeAniRun == TypeAniRun::runSkisMagnet)
    if (platform::GameObject* skis = skisHide.get()) skis->SetActive(true);
  statusHero = StatusHero::run;
  AutoControlLast();
}

void HeroController::ReturnRunBasic() {
  const platform::ClipPlayer* player = aniHero.get();
  const bool playing = player && player->isPlaying();
  // What follows runs once a clip has ended. A missing player counts as ended, so the balloon
  // steps still go on without one.
  if (playing) return;
  switch (Modules::statusGame) {
    case StatusGame::flyScene:
      // the balloon's clips hand over: the climb after the lift-off, the run after the landing
      if (mesAniRunNow == TypeAniRun::balloonUp)
        FlyBalloon();
      else if (mesAniRunNow == TypeAniRun::balloonDown)
        EndBalloonLanding();
      break;
    case StatusGame::over:
      if (statusHero == StatusHero::fallB) ShowPanelCrack();
      break;
    case StatusGame::play:
      // A run clip that has stopped is left alone; any other finished clip hands back to the run,
      // subject to the gate in SetReturnRunBasic.
      if (!CheckAniRunBasic()) SetReturnRunBasic(true);
      break;
    default:
      break;
  }
}

bool HeroController::CheckAniRunBasic() const { return Between(mesAniRunNow, 2, 10); }

// States 12 to 26 refuse the automatic return. The jump gate below blocks 12 to 19, so a state
// from 20 to 26 allows a jump, unless the hero is lifted, but no automatic return.
bool HeroController::CheckAniAllowReturnRun() const { return !Between(mesAniRunNow, 12, 26); }

bool HeroController::CheckAniAllowJump() const { return !Between(mesAniRunNow, 12, 19) && !Lifted(); }

bool HeroController::CheckAniAllowDown() const { return !Lifted(); }

bool HeroController::CheckAniAllowSkis() const { return !Modules::useSkis && !Lifted(); }
