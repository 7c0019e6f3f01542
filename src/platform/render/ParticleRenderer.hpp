#pragma once
#include <cstdint>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Math.hpp"
#include "platform/Ref.hpp"
#include "platform/RenderSettings.hpp"
#include "platform/render/Gl.hpp"
#include "platform/render/ViewInfo.hpp"

namespace platform {
class ParticleSystem;
}

namespace platform::render {

// Simulates the particles of every playing ParticleSystem (looks from the
// ParticleSystemRenderer beside it) and draws them as camera-facing quads.
// Purely visual: it has its own random numbers and never touches the game's.
class ParticleRenderer {
 public:
  ParticleRenderer() = default;
  ~ParticleRenderer();
  bool Init(std::string* error);
  void Simulate(const std::vector<ParticleSystem*>& systems, float deltaTime, RenderStats& stats);
  void Draw(const ViewInfo& view, RenderStats& stats);
  void Clear() { emitters_.clear(); }

 private:
  struct Particle {
    Vector3 position, velocity;
    float age, life;
  };
  struct Emitter {
    Ref<ParticleSystem> system;
    std::vector<Particle> particles;
    float pending = 0;
    bool wasPlaying = false;
    bool additive = true;
    float startSize = 0, endSize = 0, speed = 1;
    Vector3 gravity{0, 0, 0};
    Color startColor, endColor;
    std::int64_t lastSeen = 0;
  };
  struct Vertex {
    float position[3];
    float uv[2];
    std::uint8_t color[4];
  };

  GLuint program_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0;
  GLint uViewProjection_ = -1, uBend_ = -1, uEye_ = -1, uFogColor_ = -1, uFog_ = -1, uAdditive_ = -1;
  std::unordered_map<const ParticleSystem*, Emitter> emitters_;
  std::minstd_rand random_{12345};
  std::int64_t tick_ = 0;
  std::vector<Vertex> vertices_;
  std::size_t indexCapacity_ = 0;
};

}  // namespace platform::render
