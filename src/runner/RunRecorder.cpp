/*
 * Watches the game's status once a frame and turns its changes into a tally of runs, deaths,
 * power-up seconds and scenes. LateUpdate compares the status with the one kept in last_, so a
 * change is noticed on one frame. A run opens when start turns to play, and a death stores the
 * distance covered since that opening. Items come in separately through Took, which does nothing
 * until Awake has set the instance.
 */
#include "runner/RunRecorder.hpp"

#include <algorithm>

#include "core/Modules.hpp"
#include "platform/Time.hpp"
#include "runner/HeroController.hpp"
#include "track/TerrainController.hpp"

namespace {

double Travelled() {
  const TerrainController* terrain = TerrainController::Instance();
  return terrain ? terrain->distanceTravelled : 0;
}

// How the run ended, read from the hero as the death left it.
std::string DeathKind() {
  const platform::GameObject* object = Modules::mainCharacter.get();
  const HeroController* hero = object ? object->GetComponent<HeroController>() : nullptr;
  if (!hero) return "outOfWorld";
  switch (hero->statusHero) {
    case StatusHero::fallA:
      return hero->mesAniRunNow == TypeAniRun::dieBack ? "back" : "front";
    case StatusHero::fallB:
      return "backScene";
    case StatusHero::fallC:
      return hero->typeCollider == TypeCollider::front ? "policeCatch" : "caught";
    default:
      return "outOfWorld";
  }
}

// Whether a timed power-up is on now.
bool On(TypeItems kind) {
  switch (kind) {
    case TypeItems::hoverboard:
      return Modules::useSkis;
    case TypeItems::sneaker:
      return Modules::usePower;
    case TypeItems::magnet:
      return Modules::useMagnet;
    case TypeItems::jetpack:
      return Modules::useRocket;
    case TypeItems::xpoint:
      return Modules::useXPoint;
    case TypeItems::hoverbike:
      return Modules::useCable;
    default:
      return false;
  }
}

}  // namespace

RunRecorder* RunRecorder::Instance() { return instance_.get(); }

void RunRecorder::Took(TypeItems kind) {
  const auto index = static_cast<std::size_t>(kind);
  if (RunRecorder* recorder = instance_.get(); recorder && index < kinds) ++recorder->taken[index];
}

void RunRecorder::Awake() { instance_ = this; }

void RunRecorder::LateUpdate() {
  const StatusGame now = Modules::statusGame;
  if (now == StatusGame::play && last_ == StatusGame::start) {
    ++runs;
    runStart_ = Travelled();
    hero = Modules::codeHeroUse;
    board = Modules::codeSkisUse;
  }
  const bool wasRunning =
      last_ == StatusGame::play || last_ == StatusGame::bonusEffect || last_ == StatusGame::flyScene;
  // On the next frames of over, last_ is over too, so the death is recorded once. A status that
  // goes from over back to play leaves runs unchanged, so one run can list two deaths.
  if (now == StatusGame::over && wasRunning && runs > 0)
    deaths.push_back({runs, DeathKind(), std::max(0.0, Travelled() - runStart_)});
  if (runs > 0) {
    scoreBest = std::max(scoreBest, Modules::scorePlayer);
    xPointMax = std::max(xPointMax, Modules::xPointPlayer);
    for (const TypeItems kind : timed)
      if (On(kind)) seconds[static_cast<std::size_t>(kind)] += platform::Time::deltaTime;
    // A scene is added only when it differs from the last one listed: 0, 0, 2, 2, 0 is kept as 0,
    // 2, 0.
    if (const TerrainController* terrain = TerrainController::Instance();
        terrain && (scenes.empty() || scenes.back() != terrain->indexScenesNow))
      scenes.push_back(terrain->indexScenesNow);
  }
  last_ = now;
}
