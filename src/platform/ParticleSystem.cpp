/*
 * Works out on demand whether an effect still plays: without looping, duration 2 at
 * simulationSpeed 4 lasts 0.5 of Time::time.
 */
#include "platform/ParticleSystem.hpp"

#include "platform/Time.hpp"

namespace platform {

void ParticleSystem::Play() {
  playing_ = true;
  startedAt_ = Time::time;
}

void ParticleSystem::Stop() { playing_ = false; }

bool ParticleSystem::isPlaying() const {
  return playing_ &&
         (looping || Time::time - startedAt_ < duration / (simulationSpeed > 0 ? simulationSpeed : 1));
}

}  // namespace platform
