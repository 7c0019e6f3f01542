/*
 * Starts an effect's sound and then the particle systems on its direct children; IsPlay looks at
 * the first child alone, so that child's system decides whether the effect counts as running.
 */
#include "items/PlayParticle.hpp"

#include "platform/GameObject.hpp"
#include "platform/ParticleSystem.hpp"

bool PlayParticle::IsPlay() const {
  if (gameObject().childCount() == 0) return false;
  const auto* particles = gameObject().GetChild(0)->GetComponent<platform::ParticleSystem>();
  return particles && particles->isPlaying();
}

void PlayParticle::Play(bool isCoins) {
  Modules::PlayAudioClipFree(audioPlay, isCoins);
  for (std::size_t i = 0; i < gameObject().childCount(); ++i)
    if (auto* particles = gameObject().GetChild(i)->GetComponent<platform::ParticleSystem>())
      particles->Play();
}
