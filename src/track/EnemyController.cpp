/*
 * Drives the chaser from a delayed recording of the runner. FixedUpdate queues the runner's
 * position and state and turns the oldest entry into a target; Update eases x and y towards that
 * target, moves z separately between the near and far points, and picks the clip. ReStart has to
 * run before a chase, since it empties the queues and measures the offset that the targets are
 * built with. Modules supplies the runner, the game status and the distance level.
 */
#include "track/EnemyController.hpp"

#include <algorithm>

#include "core/Modules.hpp"
#include "platform/GameObject.hpp"
#include "platform/Time.hpp"
#include "platform/Transform.hpp"
#include "track/HeroBase.hpp"

using platform::Vector3;

void EnemyController::Awake() {
  if (!aniEnemy) aniEnemy = gameObject().GetComponent<platform::ClipPlayer>();
}

HeroBase* EnemyController::Hero() const {
  platform::GameObject* hero = Modules::mainCharacter.get();
  return hero ? hero->GetComponent<HeroBase>() : nullptr;
}

Vector3 EnemyController::HeroPosition() const {
  const platform::GameObject* hero = Modules::mainCharacter.get();
  return hero ? hero->transform().position() : Vector3{0, 0, 0};
}

// Game over is not a pause, so the recorded path goes on being replayed while the attack or
// stunned clip plays.
bool EnemyController::Paused() const {
  const StatusGame s = Modules::statusGame;
  return platform::Time::timeScale == 0 || s == StatusGame::menu || s == StatusGame::start ||
         s == StatusGame::pause;
}

void EnemyController::ReStart(bool firstStart) {
  overGame = false;
  stepHero.clear();
  aniHero.clear();
  mesMoveNearFar = false;
  oldDistanceEnemy = Modules::distanceEnemy;
  // Placement comes before the offset is measured. With the runner at x 0 and pointX -1.5,
  // detalPoint.x becomes 1.5, and a runner at x 5 is later followed at x 3.5.
  SetNearFarPoint(true);
  detalPoint = HeroPosition() - transform().position();
  mesRunAniNow = mesRunAniOld = StatusHero::run;
  if (!firstStart) CallAniNew(aniRun, StatusHero::run, true, 1, Modules::moreSpeedAni, Modules::maxSpeedAni);
}

void EnemyController::SetNearFarPoint(bool newPointX) {
  const Vector3 at = transform().position();
  // Level 0 (caught) is placed near as well, since only level 2 and above count as far.
  const Vector3 placed{newPointX ? pointX : at.x, HeroPosition().y,
                       Modules::distanceEnemy < 2 ? pointZNear : pointZFar};
  transform().SetPosition(placed);
  pointNewEnemy = placed;
  if (Modules::distanceEnemy < 2)
    ShowMesh();
  else
    HideMesh();
}

void EnemyController::ShowMesh() {
  // The chaser stays hidden on the bonus road, whatever its level.
  if (Modules::useBonus) return;
  for (std::size_t i = 0; i < gameObject().childCount(); ++i) gameObject().GetChild(i)->SetActive(true);
}

void EnemyController::HideMesh() {
  for (std::size_t i = 0; i < gameObject().childCount(); ++i) gameObject().GetChild(i)->SetActive(false);
}

float EnemyController::CallAniMenu(const Clip& clip, float speed) {
  platform::ClipPlayer* player = aniEnemy.get();
  if (!player || !clip || speed == 0) return 0;
  player->Play(clip, speed, player->wrapMode(), false);
  return clip->length / speed;
}

void EnemyController::CallAniNew(const Clip& clip, StatusHero type, bool loop, float speedMore,
                                 float speedAdd, float maxSpeed) {
  platform::ClipPlayer* player = aniEnemy.get();
  if (!player || !clip) return;
  mesRunAniNow = type;
  // With numEditSpeed 0.75, speedMore 1 and speedAdd 0.5 the clip plays at 1.25, unless maxSpeed
  // is lower; -1 means no limit.
  float speed = numEditSpeed * speedMore + speedAdd;
  if (maxSpeed != -1 && speed > maxSpeed) speed = maxSpeed;
  player->Play(clip, speed,
               loop ? platform::ClipPlayer::WrapMode::loop : platform::ClipPlayer::WrapMode::once);
}

// Records the runner each physics step and, once `timeDelayFollow` entries are
// held, takes the oldest as the follow target: the position recorded in a step
// is followed from the ninth step after it (the tenth, counting its own).
void EnemyController::FixedUpdate() {
  if (Paused()) return;
  HeroBase* hero = Hero();
  if (!hero) return;
  stepHero.push_back(HeroPosition());
  aniHero.push_back(hero->GetStatusHero());
  if (static_cast<int>(stepHero.size()) < timeDelayFollow) return;
  const Vector3 p = stepHero.front() - detalPoint;
  const bool over = Modules::statusGame == StatusGame::over;
  // At game over x is the runner's lane itself, without the offset, so the chaser closes in
  // sideways. z is left to the near/far move in Update.
  pointNewEnemy = {over ? hero->GetOldPoint().x : p.x, p.y, transform().position().z};
  mesRunAniNow = aniHero.front();
  stepHero.erase(stepHero.begin());
  aniHero.erase(aniHero.begin());
}

void EnemyController::Update() {
  const float dt = platform::Time::deltaTime;
  if (Paused()) return;
  const bool over = Modules::statusGame == StatusGame::over || Modules::statusGame == StatusGame::stop;
  // overGame lets the final clip start once. A state other than the three falls leaves it unset,
  // so the next frame looks again.
  if (over && !overGame) {
    if (const HeroBase* hero = Hero()) {
      const StatusHero s = hero->GetStatusHero();
      if (s == StatusHero::fallC) {
        CallAniNew(aniAttack, StatusHero::fallC, false, 1, 0, -1);
        overGame = true;
      } else if (s == StatusHero::fallB || s == StatusHero::fallA) {
        CallAniNew(aniStan, s, false, 1, 0, -1);
        overGame = true;
      }
    }
  }
  // Level 0 starts no move and is not remembered, so going from 1 to 0 and back to 1 leaves the
  // chaser where it is.
  if (Modules::distanceEnemy != oldDistanceEnemy && Modules::distanceEnemy != 0) {
    oldDistanceEnemy = Modules::distanceEnemy;
    StartMoveNearFar();
  }
  Vector3 at = transform().position();
  if (mesMoveNearFar) {
    const float step = speedMove * dt;
    at.z =
        at.z < pointFinalMove ? std::min(pointFinalMove, at.z + step) : std::max(pointFinalMove, at.z - step);
    // The step is clamped to the target, so the product is positive on the way and 0 on arrival.
    // Only then is a far chaser hidden; hiding it earlier would make it vanish in view.
    if ((pointFinalMove - at.z) * static_cast<float>(sightCheckMove) <= 0) {
      mesMoveNearFar = false;
      if (Modules::distanceEnemy == 2) HideMesh();
    }
  }
  // the factor is clamped, so a long frame lands on the target rather than past it
  const float follow = std::min(1.0f, 20 * dt);
  at.x += (pointNewEnemy.x - at.x) * follow;
  at.y += (pointNewEnemy.y - at.y) * follow;
  transform().SetPosition(at);
  if (Modules::statusGame == StatusGame::play && mesRunAniNow != mesRunAniOld) {
    PlayMirrored(mesRunAniNow);
    mesRunAniOld = mesRunAniNow;
  }
  const platform::ClipPlayer* player = aniEnemy.get();
  // Restarts the clip of the current state when a one-shot clip has run out; a finished fall is
  // not repeated.
  if (!over && player && !player->isPlaying() && mesRunAniNow != StatusHero::fall) PlayMirrored(mesRunAniNow);
}

void EnemyController::StartMoveNearFar() {
  speedMove = static_cast<float>(speedMoveNearFar) * Modules::speedGame;
  if (Modules::distanceEnemy == 2) {
    if (playAudio) Modules::PlayAudioClipFree(Modules::audioPoFar);
    pointFinalMove = pointZFar;
    sightCheckMove = -1;
  } else {
    if (playAudio) Modules::PlayAudioClipFree(Modules::audioPoNear);
    pointFinalMove = pointZNear;
    sightCheckMove = 1;
    // Shown before the move starts, so the chaser is seen coming up from behind.
    ShowMesh();
  }
  mesMoveNearFar = true;
}

void EnemyController::PlayMirrored(StatusHero state) {
  switch (state) {
    case StatusHero::run:
      CallAniNew(aniRun, state, true, 1, Modules::moreSpeedAni, Modules::maxSpeedAni);
      break;
    case StatusHero::jump:
      CallAniNew(aniJump, state, false, 1, 0, -1);
      break;
    case StatusHero::fall:
      CallAniNew(aniFall, state, false, 1, 0, -1);
      break;
    // Sliding, lane changes and the other states have no clip here, so the current one keeps
    // playing.
    default:
      break;
  }
}
