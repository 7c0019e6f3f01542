/*
 * Turns canvas object trees into a list of coloured, textured triangles and plays it back through
 * OpenGL. Layout walks the objects depth first, adding each one's image and text as quads that are
 * cropped, assigned to a layer, perhaps split, and appended to one vertex array with batches over
 * it. Draw then replays the batches of one layer in the order they were added. Clip, canvas scale
 * and frame number are members that the walk sets and the quad code reads. Init has to succeed
 * first, and Layout has to precede the Draw calls that show it.
 */
#include "platform/render/UiRenderer.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/Sprite.hpp"
#include "platform/render/Shaders.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/MeshEffect.hpp"
#include "platform/ui/RectMask.hpp"
#include "platform/ui/Text.hpp"

namespace platform::render {

namespace {
// Out of range values saturate and the rest round to nearest: 0.5 gives 127.5, stored as 128.
std::uint8_t Byte(float v) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// The upright screen bounds [lo, hi] of the local rectangle [min, max].
std::pair<Vector2, Vector2> ScreenSpan(const UiPlacement& placement, Vector2 min, Vector2 max) {
  // Starts inverted so that the first corner replaces both bounds. Four corners are needed because
  // under a rotation any of them can be the extreme one.
  Vector2 lo(1e9f), hi(-1e9f);
  for (const Vector2& corner : {min, Vector2(max.x, min.y), max, Vector2(min.x, max.y)}) {
    const Vector2 s = placement.ToScreen(corner);
    lo = glm::min(lo, s);
    hi = glm::max(hi, s);
  }
  return {lo, hi};
}

// The enabled mesh effect on a drawn component's object, if any.
const MeshEffect* EffectOf(const Component& drawn) {
  const MeshEffect* effect = drawn.gameObject().GetComponent<MeshEffect>();
  return effect && effect->enabled() ? effect : nullptr;
}
}  // namespace

UiRenderer::~UiRenderer() {
  // The GL functions are pointers here; if they were never loaded there is no texture or program
  // to free, and calling one would crash.
  if (!glDeleteProgram) return;
  for (auto& [key, s] : sprites_) glDeleteTextures(1, &s.texture);
  glDeleteTextures(1, &white_);
  glDeleteProgram(plainProgram_);
  glDeleteProgram(shapeProgram_);
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vbo_);
}

bool UiRenderer::Init(std::string* error) {
  plainProgram_ = BuildProgram(shaders::kUiVertex, shaders::kUiPlainFragment, error);
  shapeProgram_ = BuildProgram(shaders::kUiVertex, shaders::kUiShapeFragment, error);
  if (!plainProgram_ || !shapeProgram_) return false;
  plainScreen_ = glGetUniformLocation(plainProgram_, "uScreen");
  shapeScreen_ = glGetUniformLocation(shapeProgram_, "uScreen");
  for (const GLuint program : {plainProgram_, shapeProgram_}) {
    glUseProgram(program);
    // Sampler unit 0 matches the GL_TEXTURE0 that Draw makes active.
    glUniform1i(glGetUniformLocation(program, "uTexture"), 0);
  }
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The position in this table is the attribute location, so its order must agree with the vertex
  // shader's inputs and its offsets with Vertex. The colour's four bytes are normalized, reaching
  // the shader as 0 to 1.
  const struct {
    GLint size;
    GLenum type;
    GLboolean normalized;
    std::size_t offset;
  } attributes[] = {{2, GL_FLOAT, GL_FALSE, offsetof(Vertex, position)},
                    {2, GL_FLOAT, GL_FALSE, offsetof(Vertex, uv)},
                    {4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(Vertex, color)},
                    {2, GL_FLOAT, GL_FALSE, offsetof(Vertex, local)},
                    {4, GL_FLOAT, GL_FALSE, offsetof(Vertex, rect)},
                    {2, GL_FLOAT, GL_FALSE, offsetof(Vertex, radial)}};
  for (GLuint i = 0; i < 6; ++i) {
    glEnableVertexAttribArray(i);
    // The vertex array object records the buffer bound now, so Draw can refill vbo_ without
    // describing the attributes again.
    glVertexAttribPointer(i, attributes[i].size, attributes[i].type, attributes[i].normalized, sizeof(Vertex),
                          reinterpret_cast<void*>(attributes[i].offset));
  }
  glBindVertexArray(0);
  // One white texel lets untextured quads use the same shaders as sprites. LayerOf also takes this
  // texture as the sign that a quad has no texture of its own.
  const std::uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  std::string textError;
  // A failed text setup is logged but does not fail Init, so images still draw.
  if (!text_.Init(&textError)) Log("velora: text disabled: " + textError);
  return true;
}

GLuint UiRenderer::SpriteTextureOf(const std::shared_ptr<Sprite>& sprite) {
  // A missing, empty or short pixel buffer falls back to white, which keeps the upload below from
  // reading past the vector's end. The cast makes the product a size_t before it can overflow an
  // int.
  if (!sprite || sprite->width <= 0 || sprite->height <= 0 ||
      sprite->pixels.size() < static_cast<std::size_t>(sprite->width) * sprite->height * 4)
    return white_;
  // The key is a bare address, so the weak pointer in the entry has to confirm that it is still
  // the same sprite. A newly made entry holds an empty one and takes the reset path too.
  SpriteTexture& entry = sprites_[sprite.get()];
  if (entry.sprite.lock() != sprite) {  // new, or an old sprite's address reused
    if (entry.texture) glDeleteTextures(1, &entry.texture);
    entry = SpriteTexture{sprite};
  }
  entry.lastUsed = frame_;
  if (!entry.texture) {
    glGenTextures(1, &entry.texture);
    glBindTexture(GL_TEXTURE_2D, entry.texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  // A fresh entry's version is the largest 64-bit value, so its first use uploads. Later uses
  // upload again only when the sprite's version has changed.
  if (entry.version != sprite->version()) {
    glBindTexture(GL_TEXTURE_2D, entry.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, sprite->width, sprite->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 sprite->pixels.data());
    entry.version = sprite->version();
    entry.bytes = static_cast<std::size_t>(sprite->width) * sprite->height * 4;
  }
  return entry.texture;
}

void UiRenderer::AddQuad(GLuint texture, const UiPlacement& placement, Vector2 min, Vector2 max, Vector2 uv0,
                         Vector2 uv1, const Color& color, Vector2 center, const Vector4& rect,
                         const Vector2& radial, const MeshEffect* effect, float fade, Vector2 cropMin,
                         Vector2 cropMax) {
  // Leaving before LayerOf also keeps a fully clipped quad out of fineBounds_, where it would
  // force later quads into the fine layer.
  if (clip_.width <= 0 || clip_.height <= 0) return;
  // Quad keeps a reference to the placement, so it must not outlive this call. Its min and max
  // stay those of the uncropped quad.
  Quad quad{texture, placement, min, max, uv0, uv1, center, {}, rect, radial};
  const Vector2 corners[4] = {{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}};
  UiVertex mesh[4];
  for (int k = 0; k < 4; ++k) mesh[k] = {corners[k], color};
  // The effect sees the colours before fading, and only the colours are read back: corner
  // positions it moves have no influence.
  if (effect) effect->ModifyMesh(mesh);
  for (int k = 0; k < 4; ++k) {
    quad.colors[k] = mesh[k].color;
    quad.colors[k].a *= fade;
  }
  // The part drawn; its pieces take their colours and uvs from the whole quad.
  min = glm::max(min, cropMin);
  max = glm::min(max, cropMax);
  if (max.x <= min.x || max.y <= min.y) return;
  const auto [lo, hi] = ScreenSpan(placement, min, max);
  // Chosen once from the cropped bounds and shared by the pieces, so a split quad never straddles
  // two layers.
  const Layer layer = LayerOf(texture, lo, hi);
  // In rect, x and y are the half size, z the corner radius and w the edge softness; radial.y is
  // the fill direction, 0 for no radial fill. A radial fill is not split below, since its middle
  // may be partly empty.
  const bool shaped = rect.z > 0 || rect.w > 0 || radial.y != 0;
  if (shaped && radial.y == 0) {
    // Inside the shape's half size less its radius and its edge's softness the
    // field covers every pixel fully.
    const float scale =
        std::min(glm::length(Vector2(placement.toScreen[0])), glm::length(Vector2(placement.toScreen[1])));
    // local units per pixel drawn: a block's side in the coarse layer
    const float pixel = scale > 0 ? (layer == Layer::coarse ? blockScale_ : 1) / scale : 0;
    // With radius 10, no softness and 2 screen pixels per unit in the fine layer, pixel is 0.5 and
    // inset 11. A half size of 50 by 30 then leaves a plain middle of 78 by 38 units, well over
    // the 4 units needed to split.
    const float inset = rect.z + (rect.w > 0 ? rect.w : pixel) + pixel;
    const Vector2 half(rect.x, rect.y);
    const Vector2 innerMin = glm::max(min, center - half + inset),
                  innerMax = glm::min(max, center + half - inset);
    constexpr float kWorthSplitting = 8;  // screen pixels across the middle
    if (pixel > 0 && innerMax.x - innerMin.x > kWorthSplitting * pixel &&
        innerMax.y - innerMin.y > kWorthSplitting * pixel) {
      // Bottom and top strips take the full width, left and right ones fill the height between.
      // The pieces meet without overlapping, as a translucent quad would otherwise blend twice
      // along the seams.
      AddPiece(quad, min, {max.x, innerMin.y}, true, layer);
      AddPiece(quad, {min.x, innerMax.y}, max, true, layer);
      AddPiece(quad, {min.x, innerMin.y}, {innerMin.x, innerMax.y}, true, layer);
      AddPiece(quad, {innerMax.x, innerMin.y}, {max.x, innerMax.y}, true, layer);
      AddPiece(quad, innerMin, innerMax, false, layer);
      return;
    }
  }
  AddPiece(quad, min, max, shaped, layer);
}

// Decides by what is already laid out: the fine layer ends up on top, so a quad that overlaps an
// earlier fine one must be fine too. With blocks of 4, a panel under a label can be coarse, while
// a second panel over that label becomes fine.
UiRenderer::Layer UiRenderer::LayerOf(GLuint texture, Vector2 lo, Vector2 hi) {
  // A quad's blocks reach up to a block's side past its edges.
  const float reach = static_cast<float>(blockScale_);
  const auto x0 = static_cast<int>(std::floor(lo.x - reach)), y0 = static_cast<int>(std::floor(lo.y - reach));
  const auto x1 = static_cast<int>(std::ceil(hi.x + reach)), y1 = static_cast<int>(std::ceil(hi.y + reach));
  const auto overlaps = [&](const Clip& c) {
    // Strict comparisons: rectangles that only touch do not overlap.
    return x0 < c.x + c.width && c.x < x1 && y0 < c.y + c.height && c.y < y1;
  };
  // A mask's edge would be cut along blocks: masked quads stay fine.
  if (blockScale_ > 1 && texture == white_ && clip_ == Clip{0, 0, width_, height_} &&
      std::none_of(fineBounds_.begin(), fineBounds_.end(), overlaps))
    return Layer::coarse;
  const auto fx0 = static_cast<int>(std::floor(lo.x)), fy0 = static_cast<int>(std::floor(lo.y));
  // Recorded in whole pixels rounded outwards, without the block reach, which the later candidate
  // adds on its own side.
  fineBounds_.push_back(
      {fx0, fy0, static_cast<int>(std::ceil(hi.x)) - fx0, static_cast<int>(std::ceil(hi.y)) - fy0});
  return Layer::fine;
}

void UiRenderer::AddPiece(const Quad& quad, Vector2 min, Vector2 max, bool shaped, Layer layer) {
  if (max.x <= min.x || max.y <= min.y) return;
  // Only the last batch can grow, because joining an earlier one would change the drawing order. A
  // change of texture, clip, shader or layer starts a new one at the current end of vertices_.
  if (batches_.empty() || batches_.back().texture != quad.texture || !(batches_.back().clip == clip_) ||
      batches_.back().shaped != shaped || batches_.back().layer != layer)
    batches_.push_back({quad.texture, vertices_.size(), 0, clip_, shaped, layer});
  const Vector2 span = quad.max - quad.min;
  const Vector2 corners[4] = {{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}};
  const int order[6] = {0, 1, 2, 0, 2, 3};
  for (int k : order) {
    const Vector2& p = corners[k];
    // Where the point lies in the whole quad, 0 to 1 on each axis. The span is not zero, as
    // AddQuad has already dropped empty quads.
    const Vector2 t = (p - quad.min) / span;
    const Vector2 uv = glm::mix(quad.uv0, quad.uv1, t);
    const Color* c = quad.colors;
    // Bilinear weights of the whole quad's corners: t = (0.25, 0.5) gives 0.375, 0.125, 0.125 and
    // 0.375, which add up to 1. Neighbouring pieces thus get the same colour at a shared corner.
    auto blend = [&](float Color::*channel) {
      return Byte((1 - t.x) * (1 - t.y) * c[0].*channel + t.x * (1 - t.y) * c[1].*channel +
                  t.x * t.y * c[2].*channel + (1 - t.x) * t.y * c[3].*channel);
    };
    const Vector2 s = quad.placement.ToScreen(p);
    vertices_.push_back({{s.x, s.y},
                         {uv.x, uv.y},
                         {blend(&Color::r), blend(&Color::g), blend(&Color::b), blend(&Color::a)},
                         {p.x - quad.center.x, p.y - quad.center.y},
                         {quad.rect.x, quad.rect.y, quad.rect.z, quad.rect.w},
                         {quad.radial.x, quad.radial.y}});
  }
  batches_.back().count += 6;
}

void UiRenderer::AddImage(const Image& image, const UiPlacement& placement, float alpha) {
  Vector2 min = placement.rectMin, max = placement.rectMax;
  if (max.x <= min.x || max.y <= min.y) return;
  // Taken before a fill shrinks min and max, so a partly filled image keeps the corners of its
  // full shape instead of rounding the cut edge.
  const Vector2 center = (min + max) * 0.5f, half = (max - min) * 0.5f;
  // At most half the shorter side: a radius of 30 on a 100 by 20 image becomes 10.
  const float radius = std::clamp(image.cornerRadius, 0.0f, std::min(half.x, half.y));
  if (image.shadowColor.a > 0 && alpha > 0) {
    // The floor keeps rect.w above zero, so a shadow is drawn with the shaped shader even when its
    // corners are square.
    const float soft = std::max(image.shadowSoftness, 0.5f);
    Color c = image.shadowColor;
    c.a *= alpha * image.color.a;
    const Vector2 grow(soft);  // the shadow fades out within `soft` of its edge
    const Vector2 at = center + image.shadowOffset;
    // Added before the image, so it lies beneath. The quad is grown but the half size passed on is
    // not, leaving room for the fade outside the shape's edge.
    AddQuad(white_, placement, min + image.shadowOffset - grow, max + image.shadowOffset + grow, {0, 0},
            {1, 1}, c, at, {half.x, half.y, radius, soft}, {0, 0});
  }
  if (image.color.a * alpha <= 0) return;
  // Sprites store their top row first: v runs from 1 at the bottom to 0 at the top.
  Vector2 uv0(0, 1), uv1(1, 0);
  const float amount = std::clamp(image.fillAmount, 0.0f, 1.0f);
  Vector2 radial(0, 0);
  switch (image.fillMethod) {
    case FillMethod::none:
      break;
    case FillMethod::horizontal:
      if (image.fillOrigin == 1) {
        // Origin 1 keeps the right end and cuts the uvs alike, so the sprite is revealed, not
        // squeezed: for x from 0 to 100 and amount 0.25, min.x is 75 and uv0.x 0.75.
        min.x = max.x - (max.x - min.x) * amount;
        uv0.x = 1 - amount;
      } else {
        max.x = min.x + (max.x - min.x) * amount;
        uv1.x = amount;
      }
      break;
    case FillMethod::vertical:
      if (image.fillOrigin == 1) {
        // Origin 1 keeps the top. As v falls upwards, amount 0.25 shows v from 0.25 to 0.
        min.y = max.y - (max.y - min.y) * amount;
        uv0.y = amount;
      } else {
        max.y = min.y + (max.y - min.y) * amount;
        uv1.y = 1 - amount;
      }
      break;
    case FillMethod::radial360:
      // An empty fill has to stop here because the rectangle itself does not shrink. A full one
      // leaves radial at zero, so the quad can still be split or drawn plain.
      if (amount <= 0) return;
      if (amount < 1) radial = {amount, image.fillClockwise ? 1.0f : -1.0f};
      break;
  }
  if (max.x <= min.x || max.y <= min.y) return;
  AddQuad(SpriteTextureOf(image.sprite), placement, min, max, uv0, uv1, image.color, center,
          {half.x, half.y, radius, 0}, radial, EffectOf(image), alpha);
}

void UiRenderer::AddText(const Text& text, const UiPlacement& placement, float alpha) {
  const float a = text.color.a * alpha;
  if (a <= 0 || text.text.empty()) return;
  // Text is fitted and rasterised in canvas-scaled pixels; dividing by canvasScale_ below brings
  // the block back to local units.
  const TextFit fit = fitter_.Fit(text, placement.size() * canvasScale_, canvasScale_, frame_);
  const TextRaster::Block* block = text_.Get(text, fit.pixelSize, fit.wrapWidth, frame_);
  if (!block) return;
  const Vector2 extent(block->width / canvasScale_, block->height / canvasScale_);
  // Alignments are numbered in rows of three from the top left: 5 is column 2, row 1, the right
  // edge at middle height.
  const int column = static_cast<int>(text.alignment) % 3, row = static_cast<int>(text.alignment) / 3;
  Vector2 min;
  min.x = column == 0   ? placement.rectMin.x
          : column == 1 ? (placement.rectMin.x + placement.rectMax.x - extent.x) * 0.5f
                        : placement.rectMax.x - extent.x;
  min.y = row == 0   ? placement.rectMax.y - extent.y
          : row == 1 ? (placement.rectMin.y + placement.rectMax.y - extent.y) * 0.5f
                     : placement.rectMin.y;
  // Snap to whole screen pixels when unrotated and unscaled, so glyphs stay sharp.
  if (placement.toScreen[0][1] == 0 && placement.toScreen[1][0] == 0) {
    const Vector2 s = placement.ToScreen(min);
    const Vector2 snapped(std::round(s.x), std::round(s.y));
    // The shift is in screen pixels, so it is divided by the scale: a corner at x 10.3 with scale
    // 2 moves by -0.15 units.
    min += (snapped - s) / Vector2(placement.toScreen[0][0], placement.toScreen[1][1]);
  }
  // Only the inked part of the block is drawn (row 0 is its top).
  if (block->inkWidth <= 0 || block->inkHeight <= 0) return;
  // Ink rows count down from the top while local y goes up: in a block 40 high, ink at row 5 and
  // 20 high starts 15 above the bottom.
  const Vector2 inkMin =
      min + Vector2(block->inkX, block->height - block->inkY - block->inkHeight) / canvasScale_;
  const Vector2 inkMax = inkMin + Vector2(block->inkWidth, block->inkHeight) / canvasScale_;
  // The whole block is passed with the ink as its crop, so an effect's colours spread over the
  // block and not just over the inked part. White leaves the texture's colours as they are; only
  // the text's alpha is applied here.
  AddQuad(block->texture, placement, min, min + extent, {0, 1}, {1, 0}, {1, 1, 1, text.color.a}, min,
          {0, 0, 0, 0}, {0, 0}, EffectOf(text), alpha, inkMin, inkMax);
}

// Rounds outwards and intersects with the current clip, so nested masks can only narrow it. A
// rotated mask clips to its upright box, and no overlap gives a zero size, which AddQuad drops.
UiRenderer::Clip UiRenderer::Bounds(const UiPlacement& placement) const {
  const auto [lo, hi] = ScreenSpan(placement, placement.rectMin, placement.rectMax);
  const int x0 = std::max(clip_.x, static_cast<int>(std::floor(lo.x)));
  const int y0 = std::max(clip_.y, static_cast<int>(std::floor(lo.y)));
  const int x1 = std::min(clip_.x + clip_.width, static_cast<int>(std::ceil(hi.x)));
  const int y1 = std::min(clip_.y + clip_.height, static_cast<int>(std::ceil(hi.y)));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Draws an object before its children, and children in index order, so later ones lie on top.
// Alpha multiplies down the tree, and a fully transparent group skips its whole subtree.
void UiRenderer::Node(const GameObject& object, const UiPlacement& placement, float alpha,
                      RenderStats& stats) {
  if (!object.activeInHierarchy() || object.destroyed()) return;
  if (const CanvasGroup* group = object.GetComponent<CanvasGroup>(); group && group->enabled())
    alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
  if (alpha <= 0) return;
  if (const Image* image = object.GetComponent<Image>(); image && image->enabled()) {
    AddImage(*image, placement, alpha);
    ++stats.uiElements;
  }
  if (const Text* text = object.GetComponent<Text>(); text && text->enabled()) {
    AddText(*text, placement, alpha);
    ++stats.uiElements;
  }
  // The mask is applied after the object's own image and text, so it limits just the descendants.
  // Restoring the clip at the end keeps it from reaching siblings.
  const Clip outer = clip_;
  if (const RectMask* mask = object.GetComponent<RectMask>(); mask && mask->enabled())
    clip_ = Bounds(placement);
  for (std::size_t i = 0; i < object.childCount(); ++i) {
    const GameObject& child = *object.GetChild(i);
    if (!child.activeSelf()) continue;
    Node(child, PlaceChild(placement, child), alpha, stats);
  }
  clip_ = outer;
}

void UiRenderer::Layout(const std::vector<Canvas*>& canvases, int width, int height, int blockScale,
                        RenderStats& stats) {
  // This count is the clock for lastUsed and Evict, so cache ages are measured in layouts.
  ++frame_;
  vertices_.clear();
  batches_.clear();
  fineBounds_.clear();
  uploaded_ = false;
  width_ = width;
  height_ = height;
  // At least 1, because Draw divides by it.
  blockScale_ = std::max(blockScale, 1);
  // LayerOf compares the clip with the full screen to recognise unmasked quads, so this must match
  // width_ and height_.
  clip_ = {0, 0, width, height};
  for (const Canvas* canvas : canvases) {
    // Set before the walk because AddText reads it for each text of this canvas.
    canvasScale_ = canvas->ScaleFactor(width, height);
    Node(canvas->gameObject(), PlaceCanvas(*canvas, width, height), 1.0f, stats);
  }
}

void UiRenderer::Draw(Layer layer, int width, int height, RenderStats& stats) {
  if (std::none_of(batches_.begin(), batches_.end(), [&](const Batch& b) { return b.layer == layer; }))
    return;
  // Screen pixels per pixel drawn; the coarse layer's last blocks may reach past the screen.
  const int scale = layer == Layer::coarse ? blockScale_ : 1;
  glViewport(0, 0, width, height);
  for (const auto& [program, screen] :
       {std::pair{plainProgram_, plainScreen_}, std::pair{shapeProgram_, shapeScreen_}}) {
    glUseProgram(program);
    // Vertices are in screen pixels for both layers, so the size given to the shader is too. A
    // coarse view 271 wide with blocks of 4 stands for 1084 pixels, even on a 1083 pixel screen.
    glUniform2f(screen, static_cast<float>(width * scale), static_cast<float>(height * scale));
  }
  glActiveTexture(GL_TEXTURE0);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Colour blends by source alpha, while the alpha channel adds up coverage, so drawing a
  // translucent quad does not lower the target's alpha.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // One buffer holds the vertices of both layers, so the first Draw after a Layout uploads for the
  // second as well.
  if (!uploaded_) {
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    uploaded_ = true;
  }
  glEnable(GL_SCISSOR_TEST);
  GLuint bound = 0;
  for (const Batch& b : batches_) {
    if (b.layer != layer) continue;
    if (const GLuint program = b.shaped ? shapeProgram_ : plainProgram_; program != bound)
      glUseProgram(bound = program);
    // The scissor is in the framebuffer's own pixels: the start rounds down and the end up, so a
    // clip 1083 wide with blocks of 4 covers 271.
    const int x0 = b.clip.x / scale, y0 = b.clip.y / scale;
    glScissor(x0, y0, (b.clip.x + b.clip.width + scale - 1) / scale - x0,
              (b.clip.y + b.clip.height + scale - 1) / scale - y0);
    glBindTexture(GL_TEXTURE_2D, b.texture);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
    ++stats.drawCalls;
    stats.triangles += static_cast<long long>(b.count / 3);
  }
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  // Depth testing and culling are left switched on for whatever is drawn next.
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
}

std::size_t UiRenderer::spriteBytes() const {
  std::size_t bytes = 0;
  for (const auto& [key, s] : sprites_) bytes += s.bytes;
  return bytes;
}

// Ages come from frame_, not from the argument. Batches hold bare texture names, so call this
// after the layout's draws: a texture whose sprite has gone is deleted even if it was used this
// frame.
void UiRenderer::Evict(std::int64_t) {
  constexpr std::int64_t kKeepFrames = 300;
  std::erase_if(sprites_, [&](auto& entry) {
    if (frame_ - entry.second.lastUsed <= kKeepFrames && !entry.second.sprite.expired()) return false;
    glDeleteTextures(1, &entry.second.texture);
    return true;
  });
  text_.Evict(frame_);
  fitter_.Evict(frame_);
}

}  // namespace platform::render
