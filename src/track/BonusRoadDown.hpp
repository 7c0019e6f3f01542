#pragma once
#include "platform/Component.hpp"
#include "platform/GameObject.hpp"
#include "platform/Math.hpp"
#include "platform/Ref.hpp"

// A bonus-road platform that dips when the runner lands on it, rebounds and falls away.
class BonusRoadDown : public platform::Component {
 public:
  platform::Ref<platform::GameObject> parentTran;
  platform::Vector2 timeFall{0.1f, 0.5f};
  float timeDownStart = 0.2f, speedDownStart = 16;
  float timeDownEnd = 0.4f, speedDownEnd = 8;
  float timeDownTrap = 2, speedDownTrap = 70;
  int percentPlay = 100;
  bool statusRun = false;
  float runStart = 0, runEnd = 0, runTrap = 0;
  bool startRunStart = false, startRunEnd = false, startRunTrap = false;

  // True while the platform is falling: the runner finds no ground on it.
  bool GetStatusTrap() const { return startRunTrap; }
  // A landing of the runner; sets the platform off at the `percentPlay` chance.
  void HeroLanded();

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnCollisionEnter(const platform::Collision& collision) override;

 private:
  void StartTrap();
  void MoveDown(float distance);

  platform::Vector3 startPoint_{0, 0, 0};  // parentTran's local position before any dip
};
