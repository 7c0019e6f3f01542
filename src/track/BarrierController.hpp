#pragma once
#include <memory>

#include "platform/Component.hpp"
#include "platform/GameObject.hpp"
#include "platform/Ref.hpp"
#include "platform/audio/AudioClip.hpp"

// An obstacle: it may appear or hand its place to a substitute, may move toward
// the runner, honk and light up, and hides itself once well behind the runner.
class BarrierController : public platform::Component {
 public:
  float lengthBarrier = 0;
  int percentShow = 100;
  // Movement along z per physics step and per unit of game speed (negative: toward the runner).
  float speedMove = 0;
  platform::Ref<platform::GameObject> objectOther;
  float farMoreHide = 0;
  platform::Ref<platform::GameObject> listLights;
  std::shared_ptr<const platform::AudioClip> audioHorn;
  int percentPlay = 100;
  float distancePlay = 70;
  bool statusPlay = false;
  bool startNow = false;

  // Decides whether the obstacle appears for this placement of its segment.
  void CallStart();
  // Makes the obstacle inert.
  void ResetBarrier();
  // Shows a substitute that takes an obstacle's or a pickup's place: an obstacle,
  // a pickup, or a group of pickups, each deciding for itself as placed.
  static void StartSubstitute(platform::GameObject* other);
  void FixedUpdate() override;

 private:
  void Hide();
  void SetLights(bool on);
};
