#pragma once
#include "platform/Component.hpp"
#include "platform/GameObject.hpp"

// What an attraction area belongs to.
enum class TypeMagnet { magnet = 0, sneaker = 1, hoverboard = 2 };

// An attraction area on a worn model. The magnet gathers every visible coin
// around it; the sneakers and the board only the coins the hero passes over.
// Scans at most every 0.1 s of game time.
class MagnetController : public platform::Component {
 public:
  float radiusMagnet = 10;
  float speedMove = 0.1f;  // pull speed, units per physics step
  float radiusEnd = 0.1f;  // arrival distance
  TypeMagnet typeMagnet = TypeMagnet::magnet;
  float oldTime = 0;

  void FixedUpdate() override;
  // Starts the pull of `coinSet` toward `objectFollow`.
  void SetupCoins(platform::GameObject& coinSet, platform::GameObject& objectFollow) const;

 private:
  bool Works() const;
};
