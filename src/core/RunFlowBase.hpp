#pragma once
#include "platform/Component.hpp"
#include "platform/GameObject.hpp"
#include "platform/Math.hpp"
#include "platform/Ref.hpp"

// What the subsystems below the run flow call of it: the main page its reset,
// the hero the game over and the clearing of the way, the dialogs the revive
// and the leaving of a run. The run flow derives from this and the main scene
// holds it. Instance() is the one created last, or null in a scene without a
// run flow.
class RunFlowBase : public platform::Component {
 public:
  RunFlowBase();
  static RunFlowBase* Instance();

  // Puts the per-run state back before every run and on every return to the menu.
  virtual void ResetGame() = 0;

  // The status of the run (Modules::statusGame) changes only through these and ResetGame.
  // The tap to play: the start animation runs (status start).
  virtual void StartRun() = 0;
  // The runner runs (status play): the start animation ended, a landing after a balloon flight,
  // the drop onto the bonus road or back from it.
  virtual void PlayRun() = 0;
  // A balloon lifts the runner to the next scene (status flyScene).
  virtual void FlyToScene() = 0;
  // The screen is covered for a change to or from the bonus road (status bonusEffect).
  virtual void CoverBonusRoad() = 0;
  // The runner crashed or fell out of the world (status over); the revive or the game over follows.
  virtual void GameOver() = 0;
  // The run stands still for good with the runner idle (status stop).
  virtual void StopRun() = 0;
  // Books the run and opens the next page.
  virtual void HandleGameOver() = 0;
  // The run ends for good after a declined revive: the first-play bonus first when it is still due
  // (its dialog's close books the run), else HandleGameOver.
  virtual void EndRunForGood() = 0;
  // Buys a revive for Modules::RevivePrice() keys; false (and nothing changed) when too few keys.
  virtual bool HandleReborn() = 0;
  // Books a run left from the pause dialog or the online result dialog and goes
  // back to the menu. The caller closes its own dialog.
  virtual void AbandonRun(bool fromPauseDialog) = 0;
  // Books a run still under way when the game closes, as AbandonRun does, without leaving it
  // for the menu; true when there was one. A run already booked is not booked again.
  virtual bool BookRunOnClose() = 0;
  // Resets and hides every barrier and pickup whose collider lies in the sphere.
  virtual void ClearWayAround(const platform::Vector3& center, float radius) = 0;
  // Hides the high coin rows and their power-ups.
  virtual void ResetHighItems() = 0;
  // Activates `container`, deactivates containMainGame and every other page, and starts the page
  // on its "MainCamera".
  virtual void OpenPage(const platform::Ref<platform::GameObject>& container) = 0;
  // Back from a page to the main page: every other page hidden, the main page shown and, after a
  // run (the game in `over`), reset for the next one; `play` starts that run at once.
  virtual void ReturnToMainPage(bool play) = 0;

 private:
  static inline platform::Ref<RunFlowBase> instance_;
};
