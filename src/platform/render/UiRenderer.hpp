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
#include "platform/ui/TextFit.hpp"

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
// texts through the TextRaster; consecutive quads with one texture and one
// shader share a draw. A rounded quad's fully covered middle is drawn with the
// plain shader, which costs the software rasteriser a fraction of the shaped
// one per pixel; only the ring along its edge is shaped.
//
// Where the 3D view is drawn in blocks of pixels, the quads without a texture
// (panels, shapes, shadows) that no textured quad before them overlaps are
// drawn into the view's blocks too, before it is scaled up: the coarse layer.
// Texts and sprites, and whatever must stay above them, are drawn at the
// screen's own pixels after it: the fine layer. The order of any two quads
// that overlap is kept.
class UiRenderer {
 public:
  enum class Layer { coarse, fine };
  UiRenderer() = default;
  ~UiRenderer();
  bool Init(std::string* error);
  // Lays the canvases out into the two layers; `blockScale` is the side of the
  // 3D view's blocks in screen pixels (1: everything is fine).
  void Layout(const std::vector<Canvas*>& canvases, int width, int height, int blockScale,
              RenderStats& stats);
  // Draws one layer of the last layout into the bound framebuffer of
  // `width` x `height`: the coarse one into the view, one pixel a block, the
  // fine one over the screen.
  void Draw(Layer layer, int width, int height, RenderStats& stats);
  void Evict(std::int64_t frame);
  // The bytes of the texts' and sprites' textures held.
  std::size_t textBytes() const { return text_.bytes(); }
  std::size_t spriteBytes() const;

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
    bool shaped;
    Layer layer;
  };
  // What AddQuad hands on to each piece of its quad.
  struct Quad {
    GLuint texture;
    const UiPlacement& placement;
    Vector2 min, max, uv0, uv1, center;
    Color colors[4];  // at min, (max.x, min.y), max, (min.x, max.y)
    Vector4 rect;
    Vector2 radial;
  };
  struct SpriteTexture {
    std::weak_ptr<Sprite> sprite;
    GLuint texture = 0;
    std::uint64_t version = ~0ull;
    std::int64_t lastUsed = 0;
    std::size_t bytes = 0;
  };

  void Node(const GameObject& object, const UiPlacement& placement, float alpha, RenderStats& stats);
  // The upright screen bounds of a placement, within the current clip.
  Clip Bounds(const UiPlacement& placement) const;
  void AddImage(const Image& image, const UiPlacement& placement, float alpha);
  void AddText(const Text& text, const UiPlacement& placement, float alpha);
  // A quad over local [min, max] with uvs [uv0, uv1] (uv0 at min), its corners
  // coloured `color`, then by the effect, then faded by `fade`; only its part
  // within [cropMin, cropMax] is drawn.
  void AddQuad(GLuint texture, const UiPlacement& placement, Vector2 min, Vector2 max, Vector2 uv0,
               Vector2 uv1, const Color& color, Vector2 center, const Vector4& rect, const Vector2& radial,
               const MeshEffect* effect = nullptr, float fade = 1, Vector2 cropMin = Vector2(-1e30f),
               Vector2 cropMax = Vector2(1e30f));
  // The part [min, max] of a quad, its uvs and colours interpolated.
  void AddPiece(const Quad& quad, Vector2 min, Vector2 max, bool shaped, Layer layer);
  // The layer of a quad whose screen bounds are [lo, hi].
  Layer LayerOf(GLuint texture, Vector2 lo, Vector2 hi);
  GLuint SpriteTextureOf(const std::shared_ptr<Sprite>& sprite);

  GLuint plainProgram_ = 0, shapeProgram_ = 0, vao_ = 0, vbo_ = 0, white_ = 0;
  GLint plainScreen_ = -1, shapeScreen_ = -1;
  std::vector<Vertex> vertices_;
  std::vector<Batch> batches_;
  std::vector<Clip> fineBounds_;  // of the fine quads laid out so far
  bool uploaded_ = false;         // vertices_ is in vbo_
  int width_ = 0, height_ = 0, blockScale_ = 1;
  std::unordered_map<const Sprite*, SpriteTexture> sprites_;
  TextRaster text_;
  TextFitter fitter_{text_};
  float canvasScale_ = 1;
  Clip clip_;  // what the quads being added may cover
  std::int64_t frame_ = 0;
};

}  // namespace platform::render
