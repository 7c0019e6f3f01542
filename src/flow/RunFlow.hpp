#pragma once
#include "core/Modules.hpp"
#include "core/RunFlowBase.hpp"

namespace platform {
class GameObject;
}

// The life of a run above the subsystems it drives: the reset before every
// run, the game over and the page it opens, the revive and the clearing of the
// way, and a run left from a dialog. The state it changes is Modules'.
class RunFlow : public RunFlowBase {
 public:
  void ResetGame() override;
  void StartRun() override;
  void PlayRun() override;
  void FlyToScene() override;
  void CoverBonusRoad() override;
  void GameOver() override;
  void StopRun() override;
  void HandleGameOver() override;
  void EndRunForGood() override;
  bool HandleReborn() override;
  void RebornGame();
  void AbandonRun(bool fromPauseDialog) override;
  bool BookRunOnClose() override;
  void CheckShowAds();

  void OpenPage(const Modules::ObjectRef& container) override;
  void ReturnToMainPage(bool play) override;
  void ClearWayAround(const platform::Vector3& center, float radius) override;
  // Clears one object found by ClearWayAround; true when it was a barrier or pickup.
  bool ClearWayObject(platform::GameObject& object);

  // --- Operations of other subsystems (filled in by them) ---
  // Clears the rows of high items through the high-items component on poolOthers.
  void ResetHighItems() override;

 private:
  // Hides every page container but `container`.
  static void ShowOnly(const Modules::ObjectRef& container);
  // Banks the run's coins and picked-up stock and keeps a new best score, in one transaction.
  void BookRun();

  // The run in hand has been banked (by its game over, or on leaving it): nothing to book on
  // closing until the next reset.
  bool runBooked_ = false;
};
