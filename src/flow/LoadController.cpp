/*
 * Runs the loading scene as a chain of delayed calls: the pools are handed to Modules, the terrain
 * pool is started, its progress is polled until it reaches 1, and the next scene is loaded.
 */
#include "flow/LoadController.hpp"

#include "core/Modules.hpp"
#include "platform/Engine.hpp"
#include "platform/Log.hpp"
#include "platform/ui/RunEffectPanel.hpp"
#include "track/CreatePoolTerrains.hpp"

void LoadController::CallStart() {
  Modules::poolTerrains = poolTerrains;
  Modules::poolOthers = poolOthers;
  Invoke("CallRun", 1, [this] { CallRun(); });
}

void LoadController::CallRun() {
  if (auto* pool = poolTerrains ? poolTerrains->GetComponent<CreatePoolTerrains>() : nullptr)
    pool->CallStart();
  Invoke("CheckProgress", 0.02f, [this] { CheckProgress(); });
}

void LoadController::CheckProgress() {
  auto* pool = poolTerrains ? poolTerrains->GetComponent<CreatePoolTerrains>() : nullptr;
  // Without a pool the progress counts as complete, so the sequence still reaches the next scene.
  const float progress = pool ? pool->GetPercent() : 1.0f;
  if (imgProgress) {
    imgProgress->fillAmount = progress;
    imgProgress->color = platform::Color::Lerp(colorStart, colorEnd, progress);
  }
  // Each poll schedules at most one successor, so the closing steps below run once.
  if (progress < 1) {
    Invoke("CheckProgress", 0.02f, [this] { CheckProgress(); });
    return;
  }
  if (effectPanel) {
    effectPanel->SetActive(true);
    if (auto* panel = effectPanel->GetComponent<platform::RunEffectPanel>()) panel->CallClose();
  }
  Invoke("NextScene", 1.2f, [this] { NextScene(); });
}

void LoadController::NextScene() {
  CancelInvoke();
  if (!engine().LoadScene(nameSceneLoad)) platform::Log("loading: no scene named " + nameSceneLoad);
}
