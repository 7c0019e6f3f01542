/*
 * Draws a frame from the engine's object tree: DrawFrame flattens the tree into a Scene of
 * borrowed pointers, simulates particles, draws the cameras, copies views out, and puts the
 * interface on top. The cameras draw into the window or, in blocks, into a smaller target that is
 * later scaled up; sceneFramebuffer_ names the current one, and helpers that bind another
 * framebuffer go back to it. Meshes, packed vertices and texture targets are cached with the frame
 * they were last used in and dropped by EvictUnused. Init must succeed first, and the GL context
 * must be current throughout, destruction included.
 */
#include "platform/render/Renderer.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>

#include <glm/gtc/type_ptr.hpp>

#include "platform/Camera.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Light.hpp"
#include "platform/Log.hpp"
#include "platform/Material.hpp"
#include "platform/Mesh.hpp"
#include "platform/MeshRenderer.hpp"
#include "platform/ParticleSystem.hpp"
#include "platform/RenderTexture.hpp"
#include "platform/Time.hpp"
#include "platform/ViewCopy.hpp"
#include "platform/render/ParticleRenderer.hpp"
#include "platform/render/Shaders.hpp"
#include "platform/render/UiRenderer.hpp"
#include "platform/ui/Canvas.hpp"

namespace platform::render {

// The GPU side of one Mesh, owned by meshes_ and filled by Upload. The destructor calls GL
// directly, so an entry may only exist once the entry points are loaded.
struct Renderer::GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
  // Starts at the largest value, so the first comparison with a mesh's version differs and the
  // buffers get filled.
  std::uint64_t version = ~0ull;
  std::int64_t lastUsed = 0;
  ~GpuMesh() {
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ibo);
  }
};

// Owns a framebuffer with its two attachments. Copying is disabled because two owners would delete
// the same GL names twice.
struct Renderer::Target {
  GLuint fbo = 0, color = 0, depth = 0;
  int width = 0, height = 0;
  bool colorTexture = false;  // colour in a texture (sampled later), else a renderbuffer (read back)
  std::int64_t lastUsed = 0;
  // A framebuffer with colour and depth of w x h.
  Target(int w, int h, bool texture) : width(w), height(h), colorTexture(texture) {
    // The constructor leaves the new framebuffer bound to both the draw and read targets. Callers
    // use that to check its status and must then bind whatever they need next.
    glGenFramebuffers(1, &fbo);
    glGenRenderbuffers(1, &depth);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    if (texture) {
      glGenTextures(1, &color);
      glBindTexture(GL_TEXTURE_2D, color);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
      // Scaled up by a whole number: each texel covers a square block, and the
      // software rasteriser reads a nearest texel in about half the time of a
      // filtered one.
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    } else {
      glGenRenderbuffers(1, &color);
      glBindRenderbuffer(GL_RENDERBUFFER, color);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
  }
  ~Target() {
    glDeleteFramebuffers(1, &fbo);
    // Textures and renderbuffers have separate name spaces, so colorTexture has to pick the
    // matching delete; the wrong one could remove an unrelated object with the same number.
    if (colorTexture)
      glDeleteTextures(1, &color);
    else
      glDeleteRenderbuffers(1, &color);
    glDeleteRenderbuffers(1, &depth);
  }
  Target(const Target&) = delete;
  Target& operator=(const Target&) = delete;
};

// One mesh instance for the current frame. The pointers are borrowed from the scene's components,
// so an Item must not outlive DrawFrame.
struct Renderer::Item {
  const Mesh* mesh;
  const Material* material;
  Matrix4 world;
  Color tint;
  Vector3 center;  // world bounding sphere
  float radius;
  int layer;
};

// Rebuilt from nothing in each DrawFrame and shared by all cameras of that frame; it owns none of
// the objects it points to.
struct Renderer::Scene {
  std::vector<Item> items;
  std::vector<Camera*> cameras;
  std::vector<ParticleSystem*> particleSystems;
  std::vector<Canvas*> canvases;
  const Light* light = nullptr;
  Matrix4 lightWorld{1.0f};
};

namespace {

// One shared instance, so all meshes without a material have the same material pointer and end up
// in the same batch in DrawMeshes.
const Material& DefaultMaterial() {
  static const Material material("Default");
  return material;
}

Vector3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }
Color Mul(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
std::uint8_t Byte(float v) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Recursive walk of active objects with world matrices built on the way down.
void Walk(const GameObject& object, const Matrix4& parentWorld, Renderer::Scene& scene) {
  // Returning here skips the whole subtree, not just this object.
  if (!object.activeInHierarchy() || object.destroyed()) return;
  const Matrix4 world = parentWorld * object.transform().localMatrix();
  for (const auto& owned : object.components()) {
    Component* c = owned.get();
    if (c->destroyed() || !c->enabled()) continue;
    if (auto* r = dynamic_cast<MeshRenderer*>(c)) {
      if (!r->mesh || r->mesh->indices.empty()) continue;
      const MeshBounds b = r->mesh->bounds();
      // The columns of the world matrix are its scaled axes, so their lengths are the scales.
      // Taking the largest keeps the sphere around the mesh under uneven scaling: scales 1, 3, 2
      // and a half diagonal of 1.73 give a radius of about 5.2.
      const float scale = std::max(
          {glm::length(Vector3(world[0])), glm::length(Vector3(world[1])), glm::length(Vector3(world[2]))});
      scene.items.push_back({r->mesh.get(), r->material ? r->material.get() : &DefaultMaterial(), world,
                             r->color, Vector3(world * Vector4(b.center(), 1)),
                             glm::length(b.size()) * 0.5f * scale, object.layer});
    } else if (auto* cam = dynamic_cast<Camera*>(c)) {
      scene.cameras.push_back(cam);
    } else if (auto* ps = dynamic_cast<ParticleSystem*>(c)) {
      scene.particleSystems.push_back(ps);
    } else if (auto* canvas = dynamic_cast<Canvas*>(c)) {
      // Only a canvas with no Canvas on any ancestor is listed.
      bool nested = false;
      for (const GameObject* up = object.parent(); up && !nested; up = up->parent())
        nested = up->GetComponent<Canvas>() != nullptr;
      if (!nested) scene.canvases.push_back(canvas);
    } else if (auto* light = dynamic_cast<Light*>(c)) {
      // The first enabled light in walk order lights the scene and later ones are ignored, so
      // reordering objects can change the lighting.
      if (!scene.light) {
        scene.light = light;
        scene.lightWorld = world;
      }
    }
  }
  for (std::size_t i = 0; i < object.childCount(); ++i) Walk(*object.GetChild(i), world, scene);
}

// Builds the six planes from sums and differences of the matrix rows, since a point is visible
// when each clip coordinate lies between -w and w. glm indexes by column first, so m[0][0],
// m[1][0], m[2][0], m[3][0] is a row. The inside of each plane is its positive side.
std::array<Vector4, 6> FrustumPlanes(const Matrix4& m) {
  const Vector4 r0(m[0][0], m[1][0], m[2][0], m[3][0]), r1(m[0][1], m[1][1], m[2][1], m[3][1]),
      r2(m[0][2], m[1][2], m[2][2], m[3][2]), r3(m[0][3], m[1][3], m[2][3], m[3][3]);
  std::array<Vector4, 6> p{r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  // Dividing by the normal's length makes dot + w a true distance, which DrawMeshes compares with
  // a sphere's radius.
  for (Vector4& v : p) v /= glm::length(Vector3(v));
  return p;
}

}  // namespace

Renderer::Renderer() = default;

Renderer::~Renderer() {
  // The caches go first, while the entry points and the context can still release their GL
  // objects.
  meshes_.clear();
  targets_.clear();
  sceneTarget_.reset();
  particles_.reset();
  ui_.reset();
  // Null when loading never got this far. Names left at 0 by an Init that stopped halfway are
  // ignored by the glDelete calls.
  if (glDeleteProgram) {
    glDeleteProgram(meshProgram_);
    glDeleteProgram(skyProgram_);
    glDeleteProgram(screenProgram_);
    glDeleteVertexArrays(1, &emptyVao_);
    glDeleteVertexArrays(1, &streamVao_);
    glDeleteBuffers(1, &streamVbo_);
    glDeleteBuffers(1, &streamIbo_);
  }
}

// Loads the entry points before anything else, because each later step calls them. On failure it
// returns at once and leaves what was already made for the destructor to release.
bool Renderer::Init(void* (*getProcAddress)(const char*), std::string* error) {
  if (!LoadGl(getProcAddress, error)) return false;
  meshProgram_ = BuildProgram(shaders::kMeshVertex, shaders::kMeshFragment, error);
  skyProgram_ = BuildProgram(shaders::kSkyVertex, shaders::kSkyFragment, error);
  screenProgram_ = BuildProgram(shaders::kScreenVertex, shaders::kScreenFragment, error);
  if (!meshProgram_ || !skyProgram_ || !screenProgram_) return false;
  auto loc = [](GLuint program, const char* name) { return glGetUniformLocation(program, name); };
  // Filled by position, so the order here must match the order in which the struct declares its
  // locations; a swapped pair would compile and send values to the wrong uniform. The same holds
  // for su_ below.
  mu_ = {loc(meshProgram_, "uViewProjection"), loc(meshProgram_, "uModel"),
         loc(meshProgram_, "uNormalMatrix"),   loc(meshProgram_, "uTint"),
         loc(meshProgram_, "uEmission"),       loc(meshProgram_, "uLightDirection"),
         loc(meshProgram_, "uLightColor"),     loc(meshProgram_, "uAmbient"),
         loc(meshProgram_, "uBend"),           loc(meshProgram_, "uEye"),
         loc(meshProgram_, "uFogColor"),       loc(meshProgram_, "uFog")};
  su_ = {loc(skyProgram_, "uCells"),   loc(skyProgram_, "uForward"), loc(skyProgram_, "uRight"),
         loc(skyProgram_, "uUp"),      loc(skyProgram_, "uTop"),     loc(skyProgram_, "uHorizon"),
         loc(skyProgram_, "uBottom"),  loc(skyProgram_, "uCloud"),   loc(skyProgram_, "uClouds"),
         loc(skyProgram_, "uRotation")};
  glGenVertexArrays(1, &emptyVao_);
  glGenVertexArrays(1, &streamVao_);
  glGenBuffers(1, &streamVbo_);
  glGenBuffers(1, &streamIbo_);
  glBindVertexArray(streamVao_);
  glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
  // The index buffer binding is stored in the vertex array, so DrawMeshes can refill streamIbo_
  // after binding only streamVao_.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, streamIbo_);
  glEnableVertexAttribArray(0);
  // Position at byte 0, normal at 12, colour bytes at 24. Upload sets up the same layout, which
  // lets one program draw both single and merged meshes.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(StreamVertex), reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(StreamVertex), reinterpret_cast<void*>(12));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(StreamVertex), reinterpret_cast<void*>(24));
  glBindVertexArray(0);
  particles_ = std::make_unique<ParticleRenderer>();
  ui_ = std::make_unique<UiRenderer>();
  if (!particles_->Init(error) || !ui_->Init(error)) return false;
  return true;
}

void Renderer::SceneUnloaded() {
  // Drops particles still in flight, which would otherwise carry on into the next scene. Mesh
  // buffers and targets stay and leave through EvictUnused.
  if (particles_) particles_->Clear();
}

// Returns the GPU copy of a mesh, making its buffers at first use and refilling them only when the
// mesh's version changed. Edits to a mesh that keep the version are therefore not seen. The
// reference holds until EvictUnused drops the entry.
Renderer::GpuMesh& Renderer::Upload(const Mesh& mesh) {
  auto& slot = meshes_[mesh.id()];
  if (!slot) {
    slot = std::make_unique<GpuMesh>();
    glGenVertexArrays(1, &slot->vao);
    glGenBuffers(1, &slot->vbo);
    glGenBuffers(1, &slot->ibo);
    glBindVertexArray(slot->vao);
    glBindBuffer(GL_ARRAY_BUFFER, slot->vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot->ibo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(StreamVertex), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(StreamVertex), reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(StreamVertex), reinterpret_cast<void*>(24));
  }
  GpuMesh& gpu = *slot;
  gpu.lastUsed = frame_;
  if (gpu.version != mesh.version()) {
    const std::vector<StreamVertex>& vertices = Packed(mesh);
    // Binding the vertex array also brings back its index buffer. The array buffer binding is not
    // part of that state and has to be set separately.
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(StreamVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * 4),
                 mesh.indices.data(), GL_STATIC_DRAW);
    gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
    gpu.version = mesh.version();
  }
  return gpu;
}

// Keeps an interleaved CPU copy of the mesh in local space, rebuilt when the version changes.
// Upload sends it to the GPU, and DrawMeshes reads it when merging small meshes, so both paths see
// the same bytes.
const std::vector<Renderer::StreamVertex>& Renderer::Packed(const Mesh& mesh) {
  PackedMesh& entry = packed_[mesh.id()];
  entry.lastUsed = frame_;
  if (entry.version != mesh.version()) {
    entry.vertices.resize(mesh.vertexCount());
    for (std::size_t i = 0; i < entry.vertices.size(); ++i) {
      const Vector3& p = mesh.positions[i];
      // Meshes may have fewer normals or colours than positions: the missing normals point up and
      // the missing colours take the default Color.
      const Vector3 n = i < mesh.normals.size() ? mesh.normals[i] : Vector3(0, 1, 0);
      const Color c = i < mesh.colors.size() ? mesh.colors[i] : Color{};
      entry.vertices[i] = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}};
    }
    entry.version = mesh.version();
  }
  return entry.vertices;
}

void Renderer::Collect(Engine& engine, Scene& scene) const {
  for (GameObject* root : engine.roots()) Walk(*root, Matrix4(1.0f), scene);
}

// Gathers what the draw steps need from a camera, so meshes, sky and particles share the same
// matrices, bend and fog.
ViewInfo Renderer::MakeView(const Camera& camera, int width, int height) const {
  ViewInfo v;
  // The floor of 1 avoids a division by zero for an empty height.
  v.aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
  v.view = camera.viewMatrix();
  v.projection = camera.projectionMatrix(v.aspect);
  v.viewProjection = v.projection * v.view;
  const Transform& t = camera.transform();
  v.eye = t.position();
  v.forward = t.forward();
  v.right = t.right();
  v.up = t.up();
  // Half the height of the view at distance 1, which DrawSky uses to scale its axes; a field of
  // view of 90 degrees gives 1.
  v.tanHalfFov = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
  const CurvedWorld& cw = RenderSettings::curvedWorld;
  // With the curved world off, the bend is a zero vector.
  v.bend = cw.enabled ? Vector4(cw.bendX * 0.001f, cw.bendY * 0.001f, cw.biasX, cw.biasY) : Vector4(0);
  v.fogColor = Rgb(RenderSettings::fogColor);
  const float span = std::max(RenderSettings::fogEndDistance - RenderSettings::fogStartDistance, 1e-3f);
  // Holds the start, the reciprocal of the span and an on switch. Fog from 50 to 150 gives 50,
  // 0.01 and 1. The minimum span above keeps the reciprocal finite when start and end coincide.
  v.fog = {RenderSettings::fogStartDistance, 1.0f / span, RenderSettings::fog ? 1.0f : 0.0f};
  v.cullingMask = camera.cullingMask;
  v.nearClearance = camera.nearClearance;
  return v;
}

// Sets the uniforms and culling that differ between materials. It expects meshProgram_ to be in
// use, as DrawMeshes arranges, because glUniform calls go to the current program.
void Renderer::ApplyMaterial(const Material& material, const ViewInfo& view, const Color& tint) {
  const Color c = Mul(material.color, tint);
  glUniform4f(mu_.tint, c.r, c.g, c.b, c.a);
  glUniform1f(mu_.emission, material.emission);
  // Fog applies only if both the view and the material want it.
  glUniform3f(mu_.fog, view.fog.x, view.fog.y, material.fog ? view.fog.z : 0.0f);
  if (material.doubleSided)
    glDisable(GL_CULL_FACE);
  else
    glEnable(GL_CULL_FACE);
}

// Culls the items for one camera, splits them into opaque and transparent, and draws the opaque
// ones first so that the transparent ones blend over them and are hidden by their depth. Large
// opaque meshes and all transparent ones are drawn on their own through drawOwn; the other opaque
// ones are merged by material.
void Renderer::DrawMeshes(const Scene& scene, const ViewInfo& view, RenderStats& stats) {
  const auto planes = FrustumPlanes(view.viewProjection);
  const CurvedWorld& cw = RenderSettings::curvedWorld;
  struct Visible {
    const Item* item;
    float distance;
    float opacity;  // below 1 while it fades out near the eye
  };
  std::vector<Visible> opaque, transparent;
  for (const Item& item : scene.items) {
    // Each layer is one bit of the mask: a mask of binary 101 keeps layers 0 and 2 and drops layer
    // 1.
    if (((view.cullingMask >> item.layer) & 1) == 0) continue;
    // The bend moves objects relative to the eye, so the tests below use the shifted centre rather
    // than the one stored in the item.
    const Vector3 c = cw.Apply(item.center, view.eye);
    bool inside = true;
    // An item is dropped only if its sphere lies wholly behind one plane. Near the frustum's
    // corners a few invisible items may pass, which costs time but loses nothing on screen.
    for (const Vector4& p : planes)
      if (glm::dot(Vector3(p), c) + p.w < -item.radius) {
        inside = false;
        break;
      }
    const float distance = glm::length(c - view.eye);
    // Beyond the fog's end only the fog would show. With an end of 100 and a radius of 5, an item
    // at distance 107 is skipped because 102 is over 101; the extra unit is a margin.
    if (inside && view.fog.z > 0 && item.material->fog &&
        distance - item.radius > RenderSettings::fogEndDistance + 1.0f)
      inside = false;
    // An item faded out completely near the eye counts as culled. One faded partly goes to the
    // transparent list below, even if its material is opaque.
    const float opacity = inside ? view.nearClearance.Opacity(distance, item.radius) : 0;
    if (opacity <= 0) {
      ++stats.culled;
      continue;
    }
    ++stats.meshRenderers;
    (item.material->transparent || item.tint.a < 1 || opacity < 1 ? transparent : opaque)
        .push_back({&item, distance, opacity});
  }
  // Near items first lets the depth test reject hidden pixels of those behind before they are
  // shaded.
  std::sort(opaque.begin(), opaque.end(),
            [](const Visible& a, const Visible& b) { return a.distance < b.distance; });
  std::sort(transparent.begin(), transparent.end(),
            [](const Visible& a, const Visible& b) { return a.distance > b.distance; });

  glUseProgram(meshProgram_);
  glUniformMatrix4fv(mu_.viewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
  glUniform4f(mu_.bend, view.bend.x, view.bend.y, view.bend.z, view.bend.w);
  glUniform3f(mu_.eye, view.eye.x, view.eye.y, view.eye.z);
  glUniform3f(mu_.fogColor, view.fogColor.x, view.fogColor.y, view.fogColor.z);
  Vector3 lightDir(0.35f, 0.8f, -0.45f);
  Color lightColor{1.0f, 0.95f, 0.85f, 1};
  float intensity = 1;
  if (scene.light) {
    // Turns the light's local z axis into world space and negates it, giving the direction towards
    // the light: one shining straight down yields (0, 1, 0). The zero fourth component leaves out
    // the light's position.
    lightDir = -glm::normalize(Vector3(scene.lightWorld * Vector4(0, 0, 1, 0)));
    lightColor = scene.light->color;
    intensity = scene.light->intensity;
  }
  // Needed for the default direction, whose length is about 0.98 rather than 1.
  lightDir = glm::normalize(lightDir);
  glUniform3f(mu_.lightDirection, lightDir.x, lightDir.y, lightDir.z);
  glUniform3f(mu_.lightColor, lightColor.r * intensity, lightColor.g * intensity, lightColor.b * intensity);
  const Color& amb = RenderSettings::ambientLight;
  glUniform3f(mu_.ambient, amb.r, amb.g, amb.b);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glFrontFace(GL_CW);  // the view mirrors z, which turns front faces clockwise on screen
  glCullFace(GL_BACK);

  const Matrix4 identity(1.0f);
  const glm::mat3 identity3(1.0f);
  auto drawOwn = [&](const Item& item, float opacity) {
    GpuMesh& gpu = Upload(*item.mesh);
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling,
    // where the world matrix itself would tilt them.
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(item.world)));
    glUniformMatrix4fv(mu_.model, 1, GL_FALSE, glm::value_ptr(item.world));
    glUniformMatrix3fv(mu_.normalMatrix, 1, GL_FALSE, glm::value_ptr(normal));
    // The fade multiplies only alpha, so the item's colour stays the same while it disappears.
    ApplyMaterial(*item.material, view, {item.tint.r, item.tint.g, item.tint.b, item.tint.a * opacity});
    glBindVertexArray(gpu.vao);
    glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats.drawCalls;
    stats.triangles += gpu.indexCount / 3;
  };

  // Opaque: large meshes on their own, the rest merged per material (near first).
  std::vector<const Material*> order;
  // The map has no useful order, so the separate list records each material at its first, and so
  // nearest, item.
  std::unordered_map<const Material*, std::vector<const Item*>> groups;
  for (const Visible& v : opaque) {
    // Merging transforms each vertex on the CPU in every frame, so big meshes are cheaper to keep
    // on the GPU with a draw call of their own.
    if (v.item->mesh->vertexCount() > kBatchVertexLimit) {
      drawOwn(*v.item, 1);
      continue;
    }
    auto& group = groups[v.item->material];
    if (group.empty()) order.push_back(v.item->material);
    group.push_back(v.item);
  }
  if (!order.empty()) {
    streamVertices_.clear();
    streamIndices_.clear();
    struct Range {
      const Material* material;
      std::size_t first, count;
    };
    std::vector<Range> ranges;
    for (const Material* material : order) {
      const std::size_t first = streamIndices_.size();
      for (const Item* item : groups[material]) {
        const Mesh& mesh = *item->mesh;
        const std::vector<StreamVertex>& local = Packed(mesh);
        // Where this mesh starts in the shared stream. Its indices are shifted by this amount
        // further down: with 24 vertices already there, index 2 becomes 26.
        const auto base = static_cast<std::uint32_t>(streamVertices_.size());
        const glm::mat3 m(item->world);
        const Vector3 t(item->world[3]);
        glm::mat3 nm = glm::transpose(glm::inverse(m));
        // Same scale on every axis: the normal matrix only needs one rescale, done here.
        const float sx = glm::length(m[0]), sy = glm::length(m[1]), sz = glm::length(m[2]);
        const bool uniform = std::abs(sx - sy) < 1e-4f * sx && std::abs(sx - sz) < 1e-4f * sx;
        // Dividing by the scale leaves a matrix that keeps lengths, so unit normals stay unit
        // normals and the normalize in the loop can be skipped.
        if (uniform && sx > 0) nm = m / sx;
        const Color& tint = item->tint;
        // An item with the default tint copies its colour bytes unchanged.
        const bool tinted = !(tint == Color{});
        const std::uint32_t tr = Byte(tint.r), tg = Byte(tint.g), tb = Byte(tint.b), ta = Byte(tint.a);
        streamVertices_.resize(base + local.size());
        // Taken after the resize, which may move the storage and would leave an earlier pointer
        // dangling.
        StreamVertex* out = streamVertices_.data() + base;
        for (std::size_t i = 0; i < local.size(); ++i) {
          const StreamVertex& v = local[i];
          const Vector3 p = m * Vector3(v.position[0], v.position[1], v.position[2]) + t;
          Vector3 n = nm * Vector3(v.normal[0], v.normal[1], v.normal[2]);
          if (!uniform) n = glm::normalize(n);
          StreamVertex& o = out[i];
          o.position[0] = p.x;
          o.position[1] = p.y;
          o.position[2] = p.z;
          o.normal[0] = n.x;
          o.normal[1] = n.y;
          o.normal[2] = n.z;
          if (tinted) {
            // Adding 127 makes the integer division round to the nearest value: 100 * 50 is 5000,
            // and 5127 / 255 gives 20 where plain division would give 19.
            o.color[0] = static_cast<std::uint8_t>((v.color[0] * tr + 127) / 255);
            o.color[1] = static_cast<std::uint8_t>((v.color[1] * tg + 127) / 255);
            o.color[2] = static_cast<std::uint8_t>((v.color[2] * tb + 127) / 255);
            o.color[3] = static_cast<std::uint8_t>((v.color[3] * ta + 127) / 255);
          } else {
            std::copy_n(v.color, 4, o.color);
          }
        }
        const std::size_t at = streamIndices_.size();
        streamIndices_.resize(at + mesh.indices.size());
        std::uint32_t* idx = streamIndices_.data() + at;
        for (std::size_t i = 0; i < mesh.indices.size(); ++i) idx[i] = base + mesh.indices[i];
      }
      // Remembers this material's slice of the index stream, so one upload serves all materials
      // and each still gets its own draw call.
      ranges.push_back({material, first, streamIndices_.size() - first});
    }
    glBindVertexArray(streamVao_);
    glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(streamVertices_.size() * sizeof(StreamVertex)),
                 streamVertices_.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(streamIndices_.size() * 4),
                 streamIndices_.data(), GL_STREAM_DRAW);
    // The merged vertices are already in world space, so the model matrix must not move them
    // again.
    glUniformMatrix4fv(mu_.model, 1, GL_FALSE, glm::value_ptr(identity));
    glUniformMatrix3fv(mu_.normalMatrix, 1, GL_FALSE, glm::value_ptr(identity3));
    for (const Range& r : ranges) {
      // The tints are already multiplied into the vertex colours; passing an item's tint here
      // would apply it twice.
      ApplyMaterial(*r.material, view, Color{});
      // With a buffer bound, the last argument is an offset in bytes: index 300 of 32-bit indices
      // starts at byte 1200.
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(r.count), GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(r.first * 4));
      ++stats.drawCalls;
      stats.triangles += static_cast<long long>(r.count / 3);
    }
  }

  // Transparent: far to near, blended, without depth writes.
  if (!transparent.empty()) {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const Visible& v : transparent) drawOwn(*v.item, v.opacity);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  // The last material may have been double-sided and left culling off.
  glEnable(GL_CULL_FACE);
  glBindVertexArray(0);
}

// Draws the sky from the view's axes alone: the bound vertex array has no attributes, so the draw
// call supplies just a vertex count, six for each cell of the grid.
void Renderer::DrawSky(const ViewInfo& view, RenderStats& stats) {
  const Material* sky = RenderSettings::skybox.get();
  const Color fog = RenderSettings::fogColor;
  auto color = [&](const char* name, const Color& fallback) {
    return sky ? sky->GetColor(name, fallback) : fallback;
  };
  // Each colour falls back when the material lacks it or there is no skybox: the horizon to the
  // fog colour, so that fogged objects melt into it, and the bottom to the horizon.
  const Color horizon = color("_HorizonColor", fog);
  // The default top is a darker, bluer horizon: (0.8, 0.9, 1.0) gives (0.44, 0.63, 1.0), with blue
  // capped at 1.
  const Color top =
      color("_TopColor", {horizon.r * 0.55f, horizon.g * 0.7f, std::min(horizon.b * 1.1f, 1.0f), 1});
  const Color bottom = color("_BottomColor", horizon);
  const Color cloud = color("_CloudColor", {1, 1, 1, 1});
  glUseProgram(skyProgram_);
  glUniform2f(su_.cells, static_cast<float>(kSkyColumns), static_cast<float>(kSkyRows));
  glUniform3f(su_.forward, view.forward.x, view.forward.y, view.forward.z);
  // Scales the axes to the edges of the view at distance 1, so forward plus or minus them reaches
  // the borders. With 90 degrees and an aspect of 1.5, right has length 1.5 and up has length 1.
  const Vector3 right = view.right * view.tanHalfFov * view.aspect, up = view.up * view.tanHalfFov;
  glUniform3f(su_.right, right.x, right.y, right.z);
  glUniform3f(su_.up, up.x, up.y, up.z);
  glUniform3f(su_.top, top.r, top.g, top.b);
  glUniform3f(su_.horizon, horizon.r, horizon.g, horizon.b);
  glUniform3f(su_.bottom, bottom.r, bottom.g, bottom.b);
  glUniform3f(su_.cloud, cloud.r, cloud.g, cloud.b);
  glUniform1f(su_.clouds, sky ? sky->GetFloat("_Clouds", 0.6f) : 0.6f);
  glUniform1f(su_.rotation, glm::radians(sky ? sky->GetFloat("_Rotation", 0) : 0.0f));
  glEnable(GL_DEPTH_TEST);
  // Less-or-equal lets fragments at depth 1 pass against a depth buffer cleared to 1, which a
  // strict less would reject.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, kSkyColumns * kSkyRows * 6);
  glDepthMask(GL_TRUE);
  ++stats.drawCalls;
  stats.triangles += kSkyColumns * kSkyRows * 2;
}

// Draws one camera into whichever framebuffer is bound, so the caller chooses between window,
// scene target and texture. The size passed in sets both the viewport and the aspect.
void Renderer::DrawCamera(const Scene& scene, const Camera& camera, int width, int height,
                          RenderStats& stats) {
  const ViewInfo view = MakeView(camera, width, height);
  glViewport(0, 0, width, height);
  // glClear obeys the depth mask, so with writes off the depth of the previous camera would
  // remain.
  glDepthMask(GL_TRUE);
  switch (camera.clearFlags) {
    case CameraClearFlags::skybox:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::solidColor: {
      const Color& c = camera.backgroundColor;
      glClearColor(c.r, c.g, c.b, c.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    }
    case CameraClearFlags::depthOnly:
      // Keeps the colours drawn so far, so this camera's objects appear on top of those from
      // cameras with a lower depth.
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
  }
  DrawMeshes(scene, view, stats);
  if (camera.clearFlags == CameraClearFlags::skybox) DrawSky(view, stats);
  // Last, because particles blend over what is already there and write no depth themselves.
  particles_->Draw(view, stats);
}

// Draws a camera into an offscreen target and reads the result into the texture's CPU pixels at
// once. The read waits for the GPU, unlike the fenced path in CopyViews.
void Renderer::RenderToTexture(const Scene& scene, Camera& camera, RenderStats& stats) {
  RenderTexture& texture = *camera.targetTexture;
  if (texture.width <= 0 || texture.height <= 0) return;
  auto& slot = targets_[&texture];
  // A change in the texture's size replaces the target, since its storage is fixed when it is
  // made.
  if (!slot || slot->width != texture.width || slot->height != texture.height)
    slot = std::make_unique<Target>(texture.width, texture.height, false);
  slot->lastUsed = frame_;
  glBindFramebuffer(GL_FRAMEBUFFER, slot->fbo);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
    // DrawCamera clears only depth for a skybox camera, so the colour gets a defined start here,
    // as DrawFrame does for the main view.
    if (camera.clearFlags == CameraClearFlags::skybox) {
      const Color& f = RenderSettings::fogColor;
      glClearColor(f.r, f.g, f.b, 1);
      glClear(GL_COLOR_BUFFER_BIT);
    }
    DrawCamera(scene, camera, texture.width, texture.height, stats);
    texture.pixels.resize(static_cast<std::size_t>(texture.width) * texture.height * 4);
    std::vector<std::uint8_t> rows(texture.pixels.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, texture.width, texture.height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    const std::size_t stride = static_cast<std::size_t>(texture.width) * 4;
    // GL returns the bottom row first while the texture keeps the top row first, so rows are
    // copied in reverse: at height 4, row 0 comes from row 3.
    for (int y = 0; y < texture.height; ++y)
      std::copy_n(rows.data() + (texture.height - 1 - y) * stride, stride,
                  texture.pixels.data() + y * stride);
    texture.frameDrawn = Time::frameCount;
  }
  // Cameras drawn after this one expect the scene's framebuffer. The viewport still has the
  // texture's size, and DrawFrame resets it.
  glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer_);
}

// A view copy on its way back from the GPU: the view is scaled down by halves (each step a
// bilinear blit that averages 2 x 2 pixels, so small detail does not flicker) into `steps`, the
// last of the copy's own size, which is read into a pixel buffer; the fence says when it is done.
struct Renderer::Readback {
  static constexpr int kMaxSteps = 4;  // down to a sixteenth of the size
  int width, height;
  std::vector<std::unique_ptr<Target>> steps;  // steps[k]: width << k by height << k, made when needed
  GLuint buffer = 0;
  GLsync fence = nullptr;
  std::int64_t lastUsed = 0;
  Readback(int w, int h) : width(w), height(h), steps(kMaxSteps + 1) {
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, buffer);
    // Reserves the storage without data; glReadPixels fills it later on the GPU's own time.
    glBufferData(GL_PIXEL_PACK_BUFFER, bytes(), nullptr, GL_STREAM_READ);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
  }
  ~Readback() {
    if (fence) glDeleteSync(fence);
    glDeleteBuffers(1, &buffer);
  }
  Readback(const Readback&) = delete;
  Readback& operator=(const Readback&) = delete;
  GLsizeiptr bytes() const { return static_cast<GLsizeiptr>(width) * height * 4; }
  // Makes the step when first asked for: a copy 160 wide has a step 2 of 640. Creating a Target
  // changes the framebuffer binding, so a caller must fetch the step before binding for a blit.
  Target& Step(int k) {
    if (!steps[k]) steps[k] = std::make_unique<Target>(width << k, height << k, false);
    return *steps[k];
  }
};

// Serves each ViewCopy in two halves: first it delivers a readback that has finished, then it
// starts a new one if the copy asks. A result therefore arrives at least one frame after its
// request, and the CPU does not wait for the GPU.
void Renderer::CopyViews(const Size& view) {
  for (ViewCopy* copy : ViewCopy::All()) {
    auto& slot = readbacks_[copy->id()];
    if (!slot) slot = std::make_unique<Readback>(copy->width(), copy->height());
    Readback& r = *slot;
    r.lastUsed = frame_;
    if (r.fence) {
      // A timeout of 0 only polls the fence. While it is pending the loop moves on before
      // TakeRequest, so a copy has at most one readback in flight and its buffer is not
      // overwritten.
      const GLenum state = glClientWaitSync(r.fence, 0, 0);
      if (state == GL_TIMEOUT_EXPIRED) continue;  // still on the GPU: the next frame looks again
      glDeleteSync(r.fence);
      r.fence = nullptr;
      if (state == GL_WAIT_FAILED) continue;
      glBindBuffer(GL_PIXEL_PACK_BUFFER, r.buffer);
      const auto* rows = static_cast<const std::uint8_t*>(
          glMapBufferRange(GL_PIXEL_PACK_BUFFER, 0, r.bytes(), GL_MAP_READ_BIT));
      if (rows) {
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(r.bytes()));
        const std::size_t stride = static_cast<std::size_t>(r.width) * 4;
        for (int y = 0; y < r.height; ++y)
          std::copy_n(rows + (r.height - 1 - y) * stride, stride, pixels.data() + y * stride);
        // The view's alpha is whatever blending left behind, so the delivered picture is made
        // opaque.
        for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
        // The buffer has to be unmapped before the glReadPixels below may write to it again.
        glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
        copy->Deliver(std::move(pixels));
      }
      glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    }
    if (!copy->TakeRequest()) continue;
    // the middle of the view at the copy's shape
    int w = view.width, h = view.height;
    // Compares the shapes by cross-multiplying in 64 bits, so large sizes do not overflow. A 1920
    // x 1080 view for a 100 x 100 copy is cut to 1080 x 1080, starting at x = 420.
    if (static_cast<long long>(w) * r.height > static_cast<long long>(h) * r.width)
      w = static_cast<int>(static_cast<long long>(h) * r.width / r.height);
    else
      h = static_cast<int>(static_cast<long long>(w) * r.height / r.width);
    int x = (view.width - w) / 2, y = (view.height - h) / 2;
    // Finds the largest step still narrower than the cut view. For 1080 down to 100 that is k = 3,
    // so the blits go to 800, 400, 200 and then 100 pixels; all but the first are exact halvings.
    int k = 0;
    while (k < Readback::kMaxSteps && (r.width << (k + 1)) < w) ++k;
    GLuint from = sceneFramebuffer_;
    for (; k >= 0; --k) {
      Target& step = r.Step(k);
      step.lastUsed = frame_;
      // Bound after Step, whose first call for a size binds the new target and would undo an
      // earlier binding.
      glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, step.fbo);
      glBlitFramebuffer(x, y, x + w, y + h, 0, 0, step.width, step.height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
      from = step.fbo;
      // From the second blit on, the source is the whole previous step rather than the cut from
      // the view.
      x = y = 0, w = step.width, h = step.height;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, r.buffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // With a pack buffer bound, the null pointer means offset 0 in that buffer, so the call can
    // return before the pixels have arrived.
    glReadPixels(0, 0, r.width, r.height, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    // Placed after the read, so a signalled fence means the buffer is filled.
    r.fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  }
  // Drops the readbacks of copies that no longer exist, together with their fences, buffers and
  // steps.
  std::erase_if(readbacks_, [](const auto& entry) {
    const auto& all = ViewCopy::All();
    return std::none_of(all.begin(), all.end(), [&](const ViewCopy* c) { return c->id() == entry.first; });
  });
  glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer_);
}

// Picks the smallest whole block size that brings the width down to maxWidth: 1920 with a limit of
// 1280 gives 3199 / 1280 = 2 and a view of 960 x 540. A limit of 0 or less means none.
Renderer::Size Renderer::SceneSize(int width, int height, int maxWidth) {
  if (maxWidth <= 0 || width <= maxWidth) return {width, height, 1};
  return InBlocks(width, height, (width + maxWidth - 1) / maxWidth);
}

Renderer::Size Renderer::InBlocks(int width, int height, int scale) {
  scale = std::max(scale, 1);
  // Rounds up so that the blocks cover the whole screen: 1921 x 1081 in blocks of 2 becomes 961 x
  // 541.
  return {(width + scale - 1) / scale, std::max((height + scale - 1) / scale, 1), scale};
}

// Returns the framebuffer for the block view, or 0 for the window. An empty size frees the target,
// and a changed size replaces it.
GLuint Renderer::SceneFramebuffer(const Size& size) {
  if (size.width <= 0 || size.height <= 0 || sceneTargetRefused_) {
    sceneTarget_.reset();
    return 0;
  }
  if (!sceneTarget_ || sceneTarget_->width != size.width || sceneTarget_->height != size.height) {
    sceneTarget_ = std::make_unique<Target>(size.width, size.height, true);
    // Checks the new target, which its constructor left bound.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      Log("velora: renderer: no framebuffer of " + std::to_string(size.width) + "x" +
          std::to_string(size.height) + " for the 3D view; it is drawn at the screen's size");
      sceneTarget_.reset();
      // Remembered so that later frames go straight to the window instead of failing and logging
      // again each time.
      sceneTargetRefused_ = true;
      return 0;
    }
  }
  return sceneTarget_->fbo;
}

// Runs a whole frame in a fixed order: collect, simulate, texture cameras, screen cameras, view
// copies, interface, then eviction and statistics. The finished picture ends up in the window's
// framebuffer, not yet presented.
RenderStats Renderer::DrawFrame(Engine& engine, int width, int height, int blockScale) {
  const auto started = std::chrono::steady_clock::now();
  ++frame_;
  RenderStats stats;
  Scene scene;
  scene.items.reserve(512);
  Collect(engine, scene);
  // A stable sort keeps cameras of equal depth in hierarchy order, so their layering does not
  // flicker between frames. The canvases below are sorted the same way.
  std::stable_sort(scene.cameras.begin(), scene.cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  // Once a frame and before any camera, so each camera shows the same particles and time does not
  // advance twice.
  particles_->Simulate(scene.particleSystems, Time::deltaTime, stats);

  // In blocks the cameras draw into a smaller framebuffer, which is then
  // scaled up over the screen by a whole number. The interface's flat shapes
  // go into that framebuffer too, its texts and sprites are drawn at the
  // screen's size (UiRenderer's two layers).
  Size view = InBlocks(width, height, blockScale);
  sceneFramebuffer_ = SceneFramebuffer(view.scale > 1 ? view : Size{0, 0});
  // Without a scene target, whether not wanted or refused, the view goes back to full size and the
  // steps below need no special case.
  if (!sceneFramebuffer_) view = {width, height, 1};
  stats.sceneScale = view.scale;
  glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer_);
  glViewport(0, 0, view.width, view.height);
  const Color& f = RenderSettings::fogColor;
  glClearColor(f.r, f.g, f.b, 1);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Texture cameras come first, so their pixels are up to date before the screen cameras draw.
  for (Camera* camera : scene.cameras)
    if (camera->targetTexture) RenderToTexture(scene, *camera, stats);
  glViewport(0, 0, view.width, view.height);
  for (Camera* camera : scene.cameras)
    if (!camera->targetTexture) DrawCamera(scene, *camera, view.width, view.height, stats);
  // Also entered when only readbacks remain, so that CopyViews can release those whose copies are
  // gone. It runs before the interface, which therefore does not appear in the copies.
  if (!ViewCopy::All().empty() || !readbacks_.empty()) {
    CopyViews(view);
    glViewport(0, 0, view.width, view.height);
  }
  std::stable_sort(scene.canvases.begin(), scene.canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  // Laid out once at the screen's size; the two Draw calls then take their layer from the same
  // layout.
  ui_->Layout(scene.canvases, width, height, view.scale, stats);
  if (sceneFramebuffer_) {
    ui_->Draw(UiRenderer::Layer::coarse, view.width, view.height, stats);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    sceneFramebuffer_ = 0;
    // The last row and column of blocks may reach past the screen's edge.
    glViewport(0, 0, view.width * view.scale, view.height * view.scale);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(screenProgram_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sceneTarget_->color);
    glBindVertexArray(emptyVao_);
    // Six vertices make two triangles, placed by the shader without a vertex buffer.
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindVertexArray(0);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    ++stats.drawCalls;
    stats.triangles += 2;
  }

  ui_->Draw(UiRenderer::Layer::fine, width, height, stats);
  // After all drawing, so everything used in this frame already carries the current frame number.
  EvictUnused();
  stats.textBytes = static_cast<long long>(ui_->textBytes());
  // Colour and depth, four bytes each, a pixel.
  const auto targetBytes = [](const Target& t) { return 8LL * t.width * t.height; };
  stats.textureBytes = stats.textBytes + static_cast<long long>(ui_->spriteBytes()) +
                       (sceneTarget_ ? targetBytes(*sceneTarget_) : 0);
  for (const auto& [key, target] : targets_) stats.textureBytes += targetBytes(*target);
  for (const auto& [id, readback] : readbacks_) {
    stats.textureBytes += readback->bytes();
    for (const auto& step : readback->steps)
      if (step) stats.textureBytes += targetBytes(*step);
  }
  stats.cpuMilliseconds =
      std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - started).count();
  return stats;
}

// Drops what has not been used for more than 120 frames: an entry last used in frame 100 survives
// frame 220 and goes in frame 221. Waiting avoids uploading again each time an object briefly
// leaves the view.
void Renderer::EvictUnused() {
  constexpr std::int64_t kKeepFrames = 120;
  std::erase_if(meshes_, [&](const auto& entry) { return frame_ - entry.second->lastUsed > kKeepFrames; });
  std::erase_if(packed_, [&](const auto& entry) { return frame_ - entry.second.lastUsed > kKeepFrames; });
  std::erase_if(targets_, [&](const auto& entry) { return frame_ - entry.second->lastUsed > kKeepFrames; });
  ui_->Evict(frame_);
}

void Renderer::Finish() const { glFinish(); }

// Reads the window's framebuffer and returns it top row first and opaque. It has to run before the
// next present, and it leaves framebuffer 0 bound.
std::vector<std::uint8_t> Renderer::ReadPixels(int width, int height) const {
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(width) * height * 4), out(rows.size());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  const std::size_t stride = static_cast<std::size_t>(width) * 4;
  for (int y = 0; y < height; ++y)
    std::copy_n(rows.data() + (height - 1 - y) * stride, stride, out.data() + y * stride);
  for (std::size_t i = 3; i < out.size(); i += 4) out[i] = 255;
  return out;
}

}  // namespace platform::render
