#pragma once
#include <vector>

#include "platform/AnimationClip.hpp"
#include "platform/ClipPlayer.hpp"
#include "platform/Component.hpp"
#include "platform/Math.hpp"
#include "platform/Ref.hpp"
#include "track/StatusHero.hpp"

class HeroBase;

// The chaser: near (close behind the runner, shown), far (out of sight) or
// catching, after the shared level Modules::distanceEnemy (0 caught, 1 near,
// 2 far). It replays the runner's lateral and vertical path and its running,
// jumping and falling a few physics steps late, and plays a capture or a
// stunned clip at game over.
class EnemyController : public platform::Component {
 public:
  using Clip = platform::AnimationClipRef;

  platform::Ref<platform::ClipPlayer> aniEnemy;
  Clip aniRun, aniJump, aniFall, aniStan, aniAttack, aniIdleStart;
  float numEditSpeed = 0.75f;
  StatusHero mesRunAniNow = StatusHero::run, mesRunAniOld = StatusHero::run;
  platform::Vector3 detalPoint{0, 0, 0};  // runner minus chaser when the chase (re)starts
  int timeDelayFollow = 10;               // entries recorded before the path replay starts
  bool playAudio = true;
  std::vector<platform::Vector3> stepHero;  // recorded runner positions, oldest first
  std::vector<StatusHero> aniHero;          // recorded runner states, same index
  int speedMoveNearFar = 15;
  float pointZNear = -4.5f, pointZFar = -40, pointX = -1.5f;
  int oldDistanceEnemy = 1;
  bool mesMoveNearFar = false;
  bool overGame = false;
  platform::Vector3 pointNewEnemy{0, 0, 0};
  float speedMove = 1;
  float pointFinalMove = 1;
  int sightCheckMove = 1;

  // Starts following the runner; unless `firstStart` the run clip starts.
  void ReStart(bool firstStart);
  // Places the chaser at once: near or far by the level, at x `pointX` when
  // `newPointX`, at the runner's height; shown when near, else hidden.
  void SetNearFarPoint(bool newPointX);
  void ShowMesh();
  void HideMesh();
  // Plays `clip` at `speed` keeping its wrap mode; its length at that speed,
  // 0 (nothing played) without a clip or at speed 0.
  float CallAniMenu(const Clip& clip, float speed);
  void CallAniNew(const Clip& clip, StatusHero type, bool loop, float speedMore, float speedAdd,
                  float maxSpeed);

  void Awake() override;
  void FixedUpdate() override;
  void Update() override;

 private:
  HeroBase* Hero() const;
  platform::Vector3 HeroPosition() const;
  bool Paused() const;
  void StartMoveNearFar();
  void PlayMirrored(StatusHero state);
};
