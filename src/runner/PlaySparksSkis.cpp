/*
 * Stops the chosen side before playing it, so running sparks begin again; an unset side is
 * skipped.
 */
#include "runner/PlaySparksSkis.hpp"

void PlaySparksSkis::PlayParticle(bool leftSide) {
  platform::ParticleSystem* sparks = leftSide ? parLeft.get() : parRight.get();
  if (!sparks) return;
  sparks->Stop();
  sparks->Play();
}
