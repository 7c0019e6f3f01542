#pragma once
#include "platform/Component.hpp"
#include "platform/Math.hpp"

namespace platform {

// How the particles of the ParticleSystem on the same object look and move.
// Particles leave the object's position in a cone around its forward (+z),
// live in world space and are drawn as soft round billboards.
class ParticleSystemRenderer : public Component {
 public:
  float emissionRate = 20;  // per second while playing
  int burst = 0;            // emitted at once when the system starts playing
  int maxParticles = 200;
  float startLifetime = 1;
  float startSpeed = 3;
  float spreadAngle = 25;  // half angle of the cone, degrees
  float shapeRadius = 0.1f;
  float startSize = 0.5f;
  float endSize = 0.1f;
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 0};
  Vector3 gravity{0, 0, 0};
  bool additive = true;  // glows (adds light); otherwise alpha-blended
};

}  // namespace platform
