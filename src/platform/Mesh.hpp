#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Math.hpp"

namespace platform {

// Axis-aligned box in mesh space.
struct MeshBounds {
  Vector3 min{0, 0, 0};
  Vector3 max{0, 0, 0};
  Vector3 center() const { return (min + max) * 0.5f; }
  Vector3 size() const { return max - min; }
};

// Triangle mesh with per-vertex normal and colour. A triangle (a, b, c) faces
// the side that (b - a) x (c - a) points to. The builders append to the mesh, so
// many parts merge into one mesh (one draw call); they bump version(), and code
// that edits the arrays directly must call MarkChanged(). Long parts bend with
// the curved world only where they have vertices: give them segments.
class Mesh {
 public:
  Mesh();
  Mesh(const Mesh& other);
  Mesh& operator=(const Mesh& other);
  Mesh(Mesh&& other) noexcept;
  Mesh& operator=(Mesh&& other) noexcept;
  ~Mesh() = default;

  std::vector<Vector3> positions;
  std::vector<Vector3> normals;
  std::vector<Color> colors;
  std::vector<std::uint32_t> indices;

  std::size_t vertexCount() const { return positions.size(); }
  std::size_t triangleCount() const { return indices.size() / 3; }
  // Unique per mesh object (copies get their own); the renderer keys its buffers on it.
  std::uint64_t id() const { return id_; }
  std::uint64_t version() const { return version_; }
  void MarkChanged() { ++version_; }
  void Clear();

  std::uint32_t AddVertex(const Vector3& position, const Vector3& normal, const Color& color);
  void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
  // Flat quad p0 p1 p2 p3 in order around its edge, facing (p1 - p0) x (p2 - p0).
  Mesh& AddQuad(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3,
                const Color& color);
  // Horizontal rectangle facing +y, size.x along x and size.y along z, split into a grid.
  Mesh& AddPlane(const Vector3& center, const Vector2& size, const Color& color, int segmentsX = 1,
                 int segmentsZ = 1);
  // Box with flat faces; the four long faces are split `segmentsZ` times along z.
  Mesh& AddBox(const Vector3& center, const Vector3& size, const Color& color, int segmentsZ = 1);
  // Upright cylinder (or cone frustum when topRadius differs) standing on `baseCenter`, with caps.
  // `smooth` shades the sides round; otherwise each side is a flat facet.
  Mesh& AddCylinder(const Vector3& baseCenter, float radius, float height, int sides, const Color& color,
                    float topRadius = -1, bool smooth = true);
  // Round sphere from latitude rings and longitude sides.
  Mesh& AddSphere(const Vector3& center, float radius, int rings, int sides, const Color& color);
  // Appends another mesh moved by `transform` (normals follow), colours multiplied by `tint`.
  Mesh& Append(const Mesh& other, const Matrix4& transform = Matrix4(1.0f), const Color& tint = Color{});
  // Every vertex colour set to `color`.
  void Paint(const Color& color);

  MeshBounds bounds() const;
  // Empty when the arrays agree and every index is in range; otherwise what is wrong.
  std::string Validate() const;

 private:
  std::uint64_t id_;
  std::uint64_t version_ = 0;
};

}  // namespace platform
