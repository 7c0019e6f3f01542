#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Math.hpp"
#include "platform/RenderSettings.hpp"
#include "platform/render/Gl.hpp"
#include "platform/render/TextRaster.hpp"
#include "platform/ui/RectTransform.hpp"

namespace platform {
class Canvas;
class GameObject;
class Image;
class MeshEffect;
class Sprite;
class Text;
}  // namespace platform

namespace platform::render {

// Draws canvases over the screen: images as flat, rounded or sprite quads,
// texts through the TextRaster; consecutive quads with one texture share a draw.
class UiRenderer {
 public:
  UiRenderer() = default;
  ~UiRenderer();
  bool Init(std::string* error);
  void Draw(const std::vector<Canvas*>& canvases, int width, int height, RenderStats& stats);
  void Evict(std::int64_t frame);

 private:
  struct Vertex {
    float position[2];
    float uv[2];
    std::uint8_t color[4];
    float local[2];
    float rect[4];
    float radial[2];
  };
  // A screen rectangle in pixels, origin lower left.
  struct Clip {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Clip&) const = default;
  };
  struct Batch {
    GLuint texture;
    std::size_t first, count;  // vertices
    Clip clip;
  };
  struct SpriteTexture {
    std::weak_ptr<Sprite> sprite;
    GLuint texture = 0;
    std::uint64_t version = ~0ull;
    std::int64_t lastUsed = 0;
  };

  void Node(const GameObject& object, const UiPlacement& placement, float alpha, RenderStats& stats);
  // The upright screen bounds of a placement, within the current clip.
  Clip Bounds(const UiPlacement& placement) const;
  void AddImage(const Image& image, const UiPlacement& placement, float alpha);
  void AddText(const Text& text, const UiPlacement& placement, float alpha);
  // A quad over local [min, max] with uvs [uv0, uv1] (uv0 at min), its corners
  // coloured `color`, then by the effect, then faded by `fade`.
  void AddQuad(GLuint texture, const UiPlacement& placement, Vector2 min, Vector2 max, Vector2 uv0,
               Vector2 uv1, const Color& color, Vector2 center, const Vector4& rect, const Vector2& radial,
               const MeshEffect* effect = nullptr, float fade = 1);
  GLuint SpriteTextureOf(const std::shared_ptr<Sprite>& sprite);

  GLuint program_ = 0, vao_ = 0, vbo_ = 0, white_ = 0;
  GLint uScreen_ = -1, uTexture_ = -1;
  std::vector<Vertex> vertices_;
  std::vector<Batch> batches_;
  std::unordered_map<const Sprite*, SpriteTexture> sprites_;
  TextRaster text_;
  float canvasScale_ = 1;
  Clip clip_;  // what the quads being added may cover
  std::int64_t frame_ = 0;
};

}  // namespace platform::render
