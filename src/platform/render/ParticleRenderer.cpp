/*
 * Moves particles on the CPU and draws them as one vertex stream for each blend mode. Init builds
 * the program and buffers, then Simulate runs once a frame and leaves its result in emitters_,
 * which Draw reads for each camera without changing it. An emitter copies the look of its system,
 * so its particles can finish their flight after the system has gone. All GL work needs the
 * context that was current in Init.
 */
#include "platform/render/ParticleRenderer.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/type_ptr.hpp>

#include "platform/GameObject.hpp"
#include "platform/ParticleSystem.hpp"
#include "platform/ParticleSystemRenderer.hpp"
#include "platform/render/Shaders.hpp"

namespace platform::render {

namespace {
std::uint8_t Byte(float v) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

ParticleRenderer::~ParticleRenderer() {
  // The pointer is null when the entry points were never loaded. After an Init that failed early
  // the names are still 0, which the glDelete calls ignore.
  if (!glDeleteProgram) return;
  glDeleteProgram(program_);
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vbo_);
  glDeleteBuffers(1, &ibo_);
}

bool ParticleRenderer::Init(std::string* error) {
  program_ = BuildProgram(shaders::kParticleVertex, shaders::kParticleFragment, error);
  if (!program_) return false;
  uViewProjection_ = glGetUniformLocation(program_, "uViewProjection");
  uBend_ = glGetUniformLocation(program_, "uBend");
  uEye_ = glGetUniformLocation(program_, "uEye");
  uFogColor_ = glGetUniformLocation(program_, "uFogColor");
  uFog_ = glGetUniformLocation(program_, "uFog");
  uAdditive_ = glGetUniformLocation(program_, "uAdditive");
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glEnableVertexAttribArray(0);
  // The offsets follow Vertex: 12 bytes of position, 8 of uv, then the colour at byte 20. Changing
  // the struct means changing these numbers.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(12));
  glEnableVertexAttribArray(2);
  // GL_TRUE normalises the bytes, so 255 reaches the shader as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(20));
  // The vertex array remembers the index buffer bound above, which lets Draw refill it with only
  // the vertex array bound.
  glBindVertexArray(0);
  return true;
}

void ParticleRenderer::Simulate(const std::vector<ParticleSystem*>& systems, float deltaTime,
                                RenderStats& stats) {
  ++tick_;
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  static const ParticleSystemRenderer defaults;
  // Particles in flight keep moving even when their system left the scene.
  for (auto& [key, e] : emitters_) {
    // Uses the speed and gravity stored by the last tick that saw the system. Velocity changes
    // before position: from rest, gravity -10 and dt 0.1 give velocity -1 and a move of -0.1.
    const float dt = deltaTime * e.speed;
    for (Particle& p : e.particles) {
      p.age += dt;
      p.velocity += e.gravity * dt;
      p.position += p.velocity * dt;
    }
    // Runs before emission, so expired particles make room under maxParticles in the same tick.
    std::erase_if(e.particles, [](const Particle& p) { return p.age >= p.life; });
  }
  for (ParticleSystem* system : systems) {
    Emitter& e = emitters_[system];
    // The map is keyed by address. If the Ref does not yield this system, the entry is new or left
    // from another one at the same address, so it starts again without particles.
    if (e.system.get() != system) e = Emitter{Ref<ParticleSystem>(system)};
    e.lastSeen = tick_;
    const ParticleSystemRenderer* look = system->gameObject().GetComponent<ParticleSystemRenderer>();
    if (!look) look = &defaults;
    e.additive = look->additive;
    e.startSize = look->startSize;
    e.endSize = look->endSize;
    e.startColor = look->startColor;
    e.endColor = look->endColor;
    e.gravity = look->gravity;
    e.speed = std::max(system->simulationSpeed, 0.0f);
    const float dt = deltaTime * e.speed;
    const bool playing = system->isPlaying() && system->isActiveAndEnabled();
    int emit = 0;
    if (playing) {
      // The burst comes only on the step from not playing to playing.
      if (!e.wasPlaying) emit += look->burst;
      e.pending += look->emissionRate * dt;
      // The fraction is carried over: 50 a second at dt 0.03 is 1.5, so one particle now and 0.5
      // kept; the next tick reaches 2.0 and emits two.
      emit += static_cast<int>(e.pending);
      e.pending -= std::floor(e.pending);
    } else {
      e.pending = 0;
    }
    e.wasPlaying = playing;
    if (emit > 0) {
      const Transform& t = system->transform();
      const Vector3 origin = t.position(), forward = t.forward(), right = t.right(), up = t.up();
      // Stops at 89 degrees because the tangent grows without bound towards 90. At 45 degrees it
      // is 1, so the sideways part can equal the forward part.
      const float spread = std::tan(glm::radians(std::clamp(look->spreadAngle, 0.0f, 89.0f)));
      // Particles over the limit are dropped, not postponed, since pending has already been
      // reduced.
      for (int i = 0; i < emit && static_cast<int>(e.particles.size()) < look->maxParticles; ++i) {
        // The square root spreads points evenly over the disc; the plain random number would crowd
        // them at the centre.
        const float a = unit(random_) * 6.2831853f, r = std::sqrt(unit(random_));
        const Vector3 offset = (right * std::cos(a) + up * std::sin(a)) * r;
        const Vector3 dir = glm::normalize(forward + offset * spread);
        const float b = unit(random_) * 6.2831853f, rr = std::sqrt(unit(random_)) * look->shapeRadius;
        const Vector3 at = origin + (right * std::cos(b) + up * std::sin(b)) * rr;
        // Speed varies from 0.8 to 1.2 times the setting and lifetime from 0.85 to 1.15. The floor
        // of 0.01 keeps Draw from dividing by a zero life.
        e.particles.push_back({at, dir * look->startSpeed * (0.8f + 0.4f * unit(random_)), 0.0f,
                               std::max(look->startLifetime * (0.85f + 0.3f * unit(random_)), 0.01f)});
      }
    }
  }
  // Forget systems no longer in the scene.
  std::erase_if(emitters_, [&](const auto& entry) {
    // Systems absent this tick keep their entry until their last particle has died.
    return entry.second.lastSeen != tick_ && entry.second.particles.empty();
  });
  for (const auto& [key, e] : emitters_) stats.particles += static_cast<int>(e.particles.size());
}

void ParticleRenderer::Draw(const ViewInfo& view, RenderStats& stats) {
  // Alpha-blended emitters go first and additive ones second; within a pass particles are not
  // sorted by depth.
  for (int pass = 0; pass < 2; ++pass) {
    const bool additive = pass == 1;
    vertices_.clear();
    for (const auto& [key, e] : emitters_) {
      if (e.additive != additive) continue;
      for (const Particle& p : e.particles) {
        const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
        const float half = 0.5f * (e.startSize + (e.endSize - e.startSize) * t);
        const Color c = Color::Lerp(e.startColor, e.endColor, t);
        const std::uint8_t rgba[4] = {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
        const Vector3 r = view.right * half, u = view.up * half;
        // The corners run bottom left, top left, top right, bottom right, the order that both the
        // uvs and the index pattern rely on.
        const Vector3 corners[4] = {p.position - r - u, p.position - r + u, p.position + r + u,
                                    p.position + r - u};
        const float uvs[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        for (int k = 0; k < 4; ++k)
          vertices_.push_back({{corners[k].x, corners[k].y, corners[k].z},
                               {uvs[k][0], uvs[k][1]},
                               {rgba[0], rgba[1], rgba[2], rgba[3]}});
      }
    }
    if (vertices_.empty()) continue;
    const std::size_t quads = vertices_.size() / 4;
    glUseProgram(program_);
    glBindVertexArray(vao_);
    if (quads > indexCapacity_) {
      // Growth at least doubles, so index uploads become rare. The pattern does not depend on the
      // particles and can be reused; quad 1 gets 4, 5, 6, 4, 6, 7.
      indexCapacity_ = std::max(quads, indexCapacity_ * 2);
      std::vector<std::uint32_t> indices;
      indices.reserve(indexCapacity_ * 6);
      for (std::uint32_t q = 0; q < indexCapacity_; ++q)
        indices.insert(indices.end(), {q * 4, q * 4 + 1, q * 4 + 2, q * 4, q * 4 + 2, q * 4 + 3});
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4), indices.data(),
                   GL_STATIC_DRAW);
    }
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glUniformMatrix4fv(uViewProjection_, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glUniform4f(uBend_, view.bend.x, view.bend.y, view.bend.z, view.bend.w);
    glUniform3f(uEye_, view.eye.x, view.eye.y, view.eye.z);
    glUniform3f(uFogColor_, view.fogColor.x, view.fogColor.y, view.fogColor.z);
    glUniform3f(uFog_, view.fog.x, view.fog.y, view.fog.z);
    glUniform1f(uAdditive_, additive ? 1.0f : 0.0f);
    glEnable(GL_DEPTH_TEST);
    // Particles are still hidden by nearer geometry but do not hide each other.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The additive mode adds light to the colour and leaves the target's alpha as it was.
    if (additive)
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
    ++stats.drawCalls;
    stats.triangles += static_cast<long long>(quads * 2);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glBindVertexArray(0);
  }
}

}  // namespace platform::render
