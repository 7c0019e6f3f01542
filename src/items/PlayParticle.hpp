#pragma once
#include "core/Modules.hpp"
#include "platform/Component.hpp"

// A pooled eaten effect: a sound and the particle systems of its direct children.
class PlayParticle : public platform::Component {
 public:
  Modules::Clip audioPlay;

  // True while the first child's particle system plays.
  bool IsPlay() const;
  // The sound (coin sounds rise in pitch), then every child's particles.
  void Play(bool isCoins);
};
