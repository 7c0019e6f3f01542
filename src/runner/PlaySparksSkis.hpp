#pragma once
#include "platform/Component.hpp"
#include "platform/ParticleSystem.hpp"
#include "platform/Ref.hpp"

// The sparks of a board's wall ride, one system at each side of the board.
class PlaySparksSkis : public platform::Component {
 public:
  platform::Ref<platform::ParticleSystem> parLeft;
  platform::Ref<platform::ParticleSystem> parRight;

  // Restarts the sparks of the side that meets the wall.
  void PlayParticle(bool leftSide);
};
