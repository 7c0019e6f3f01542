#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Math.hpp"
#include "platform/RenderSettings.hpp"
#include "platform/render/Gl.hpp"
#include "platform/render/ViewInfo.hpp"

namespace platform {
class Camera;
class Engine;
class Material;
class Mesh;
}  // namespace platform

namespace platform::render {

class ParticleRenderer;
class UiRenderer;

// Draws a scene with the current GL context: every camera in depth order with
// its meshes, sky and particles, then the UI over the screen. Internal to the
// render backend; the RenderSystem drives it.
class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Needs a current OpenGL 3.3 core (or ES 3.0) context.
  bool Init(void* (*getProcAddress)(const char*), std::string* error);
  // Draws the scene of `engine` into the default framebuffer of width x height,
  // the 3D view in square blocks of `blockScale` screen pixels a side.
  RenderStats DrawFrame(Engine& engine, int width, int height, int blockScale);
  // Drops per-scene state (particles in flight).
  void SceneUnloaded();
  // Waits until the GPU has finished every command sent.
  void Finish() const;
  // RGBA, top row first, of the default framebuffer's back buffer.
  std::vector<std::uint8_t> ReadPixels(int width, int height) const;

  struct Size {
    int width, height;
    int scale = 1;  // screen pixels per view pixel, in each direction
  };
  // The size the 3D view of a width x height screen is drawn at: the screen's
  // size divided by the smallest whole number that makes it at most maxWidth
  // wide (0: no limit), rounded up, so that each view pixel fills a square
  // block of screen pixels.
  static Size SceneSize(int width, int height, int maxWidth);
  // The 3D view of a width x height screen in blocks of `scale` pixels a side,
  // rounded up.
  static Size InBlocks(int width, int height, int scale);

  // Meshes with more vertices than this keep their own buffers and draw call;
  // smaller ones are merged per material every frame.
  static constexpr std::size_t kBatchVertexLimit = 1024;

  struct Item;
  struct Scene;

 private:
  struct GpuMesh;
  struct Target;
  struct Readback;
  struct MeshUniforms {
    GLint viewProjection, model, normalMatrix, tint, emission, lightDirection, lightColor, ambient, bend, eye,
        fogColor, fog;
  };
  struct SkyUniforms {
    GLint cells, forward, right, up, top, horizon, bottom, cloud, clouds, rotation;
  };
  // The sky's grid over the screen: its colour is exact at the corners of the
  // cells and blended between them (a cell spans a few degrees of view).
  static constexpr int kSkyColumns = 16, kSkyRows = 32;
  struct StreamVertex {
    float position[3];
    float normal[3];
    std::uint8_t color[4];
  };

  void Collect(Engine& engine, Scene& scene) const;
  ViewInfo MakeView(const Camera& camera, int width, int height) const;
  void DrawCamera(const Scene& scene, const Camera& camera, int width, int height, RenderStats& stats);
  void DrawMeshes(const Scene& scene, const ViewInfo& view, RenderStats& stats);
  void DrawSky(const ViewInfo& view, RenderStats& stats);
  GpuMesh& Upload(const Mesh& mesh);
  // The mesh's vertices packed as the GPU takes them, kept while the mesh is drawn.
  const std::vector<StreamVertex>& Packed(const Mesh& mesh);
  void ApplyMaterial(const Material& material, const ViewInfo& view, const Color& tint);
  void RenderToTexture(const Scene& scene, Camera& camera, RenderStats& stats);
  // Serves the view copies (platform::ViewCopy) from the 3D view of `view`'s size just drawn:
  // hands over the copies the GPU has finished, starts the ones asked for.
  void CopyViews(const Size& view);
  void EvictUnused();
  // The framebuffer the cameras draw into at `size` (made or remade as needed);
  // 0, the screen's own, for an empty size or when the driver cannot make one.
  GLuint SceneFramebuffer(const Size& size);

  GLuint meshProgram_ = 0;
  GLuint skyProgram_ = 0;
  GLuint screenProgram_ = 0;  // the 3D view's texture over the whole screen
  GLuint emptyVao_ = 0;
  GLuint streamVao_ = 0, streamVbo_ = 0, streamIbo_ = 0;
  MeshUniforms mu_{};
  SkyUniforms su_{};
  std::unordered_map<std::uint64_t, std::unique_ptr<GpuMesh>> meshes_;
  struct PackedMesh {
    std::vector<StreamVertex> vertices;
    std::uint64_t version = ~0ull;
    std::int64_t lastUsed = 0;
  };
  std::unordered_map<std::uint64_t, PackedMesh> packed_;
  std::unordered_map<const void*, std::unique_ptr<Target>> targets_;
  std::unordered_map<std::uint64_t, std::unique_ptr<Readback>> readbacks_;  // by ViewCopy::id()
  std::unique_ptr<Target> sceneTarget_;  // the 3D view when it is drawn smaller than the screen
  GLuint sceneFramebuffer_ = 0;          // where this frame's cameras draw
  bool sceneTargetRefused_ = false;      // the driver could not make one: the screen's own is used
  std::unique_ptr<ParticleRenderer> particles_;
  std::unique_ptr<UiRenderer> ui_;
  std::int64_t frame_ = 0;
  std::vector<StreamVertex> streamVertices_;
  std::vector<std::uint32_t> streamIndices_;
};

}  // namespace platform::render
