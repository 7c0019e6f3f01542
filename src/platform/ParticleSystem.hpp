#pragma once
#include "platform/Component.hpp"

namespace platform {

// A particle effect. The renderer emits and draws its particles while it plays.
class ParticleSystem : public Component {
 public:
  float duration = 1;
  bool looping = false;
  float simulationSpeed = 1;

  void Play();
  void Stop();
  bool isPlaying() const;

 private:
  double startedAt_ = 0;
  bool playing_ = false;
};

}  // namespace platform
