/*
 * Builds triangle meshes by appending shapes to parallel vertex arrays and one index list. The
 * shape builders end in AddVertex and AddTriangle, while Append writes the arrays itself and
 * shifts the incoming indices past the vertices already there. Builders return the mesh so that
 * calls can be chained. Identity and content are tracked apart: an id is drawn once when an object
 * is constructed, and the methods that change the arrays raise the version, so a cache can compare
 * both.
 */
#include "platform/Mesh.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace platform {

namespace {
// Counts from 1, and the atomic increment keeps ids distinct when meshes are constructed on
// several threads.
std::uint64_t NextMeshId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}
Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
constexpr float kTau = 6.28318530718f;
}  // namespace

Mesh::Mesh() : id_(NextMeshId()) {}
// The copy is a new object with its own id, and its version starts again at 0 rather than
// following the source.
Mesh::Mesh(const Mesh& other)
    : positions(other.positions),
      normals(other.normals),
      colors(other.colors),
      indices(other.indices),
      id_(NextMeshId()) {}
// Assignment replaces the contents but keeps this mesh's id, so the raised version is what reveals
// the change. Assigning a mesh to itself leaves the version alone.
Mesh& Mesh::operator=(const Mesh& other) {
  if (this != &other) {
    positions = other.positions;
    normals = other.normals;
    colors = other.colors;
    indices = other.indices;
    MarkChanged();
  }
  return *this;
}
Mesh::Mesh(Mesh&& other) noexcept
    : positions(std::move(other.positions)),
      normals(std::move(other.normals)),
      colors(std::move(other.colors)),
      indices(std::move(other.indices)),
      id_(NextMeshId()) {
  // The source has given up its arrays, so anything cached under its id is out of date as well.
  other.MarkChanged();
}
Mesh& Mesh::operator=(Mesh&& other) noexcept {
  if (this != &other) {
    positions = std::move(other.positions);
    normals = std::move(other.normals);
    colors = std::move(other.colors);
    indices = std::move(other.indices);
    MarkChanged();
    other.MarkChanged();
  }
  return *this;
}

void Mesh::Clear() {
  positions.clear();
  normals.clear();
  colors.clear();
  indices.clear();
  MarkChanged();
}

// Pushes to the three arrays together so they stay equal in length, and returns the vertex's index
// in the whole mesh, ready for AddTriangle.
std::uint32_t Mesh::AddVertex(const Vector3& position, const Vector3& normal, const Color& color) {
  positions.push_back(position);
  normals.push_back(normal);
  colors.push_back(color);
  MarkChanged();
  return static_cast<std::uint32_t>(positions.size() - 1);
}

void Mesh::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  indices.insert(indices.end(), {a, b, c});
  MarkChanged();
}

// Uses four vertices of its own, so neighbouring quads don't share normals and their common edge
// stays sharp. The normal comes from p0, p1 and p2 alone, and p3 is given the same one.
Mesh& Mesh::AddQuad(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3,
                    const Color& color) {
  Vector3 n = glm::cross(p1 - p0, p2 - p0);
  const float len = glm::length(n);
  // When p0, p1 and p2 lie on one line the cross product is zero; straight up stands in to avoid
  // dividing by zero.
  n = len > 0 ? n / len : Vector3(0, 1, 0);
  const std::uint32_t a = AddVertex(p0, n, color), b = AddVertex(p1, n, color);
  const std::uint32_t c = AddVertex(p2, n, color), d = AddVertex(p3, n, color);
  // Both triangles share the p0 to p2 diagonal and keep the quad's winding, so they face the same
  // way.
  AddTriangle(a, b, c);
  AddTriangle(a, c, d);
  return *this;
}

// Lays out (segmentsX + 1) x (segmentsZ + 1) shared vertices row by row along x, then joins them
// into cells. Segment counts below 1 are raised to 1.
Mesh& Mesh::AddPlane(const Vector3& center, const Vector2& size, const Color& color, int segmentsX,
                     int segmentsZ) {
  segmentsX = std::max(segmentsX, 1);
  segmentsZ = std::max(segmentsZ, 1);
  const Vector3 origin = center - Vector3(size.x * 0.5f, 0, size.y * 0.5f);
  const auto first = static_cast<std::uint32_t>(positions.size());
  for (int iz = 0; iz <= segmentsZ; ++iz)
    for (int ix = 0; ix <= segmentsX; ++ix)
      AddVertex(origin + Vector3(size.x * ix / segmentsX, 0, size.y * iz / segmentsZ), {0, 1, 0}, color);
  const auto row = static_cast<std::uint32_t>(segmentsX + 1);
  for (int iz = 0; iz < segmentsZ; ++iz)
    for (int ix = 0; ix < segmentsX; ++ix) {
      // b lies one row further along z and d one step along x, which makes a, b, c face +y. With 2
      // x 1 segments in an empty mesh a row has 3 vertices, so the cell at ix = 1 has a = 1, b =
      // 4, c = 5, d = 2.
      const std::uint32_t a = first + iz * row + ix, b = a + row, c = b + 1, d = a + 1;
      AddTriangle(a, b, c);
      AddTriangle(a, c, d);
    }
  return *this;
}

// The faces share no vertices, which keeps the edges hard: 16 * segmentsZ + 8 vertices, or 24 for
// an unsplit box.
Mesh& Mesh::AddBox(const Vector3& center, const Vector3& size, const Color& color, int segmentsZ) {
  segmentsZ = std::max(segmentsZ, 1);
  const Vector3 h = size * 0.5f;
  const Vector3 lo = center - h, hi = center + h;
  // Faces along z (sides, top, bottom) as strips of quads.
  auto strip = [&](auto corner) {  // corner(u, z) for u in {0,1}, z in [lo.z, hi.z]
    for (int i = 0; i < segmentsZ; ++i) {
      // The end of one piece and the start of the next come from the same formula, so the pieces
      // meet without a gap.
      const float z0 = lo.z + size.z * i / segmentsZ, z1 = lo.z + size.z * (i + 1) / segmentsZ;
      AddQuad(corner(0, z0), corner(0, z1), corner(1, z1), corner(1, z0), color);
    }
  };
  // In a strip p1 - p0 runs along +z, so the quad faces z cross the direction of u. Here u runs
  // toward +x, giving +y; the other three calls choose the direction of u that turns their face
  // outward.
  strip([&](int u, float z) { return Vector3(u ? hi.x : lo.x, hi.y, z); });  // top, +y
  strip([&](int u, float z) { return Vector3(u ? lo.x : hi.x, lo.y, z); });  // bottom, -y
  strip([&](int u, float z) { return Vector3(hi.x, u ? lo.y : hi.y, z); });  // right, +x
  strip([&](int u, float z) { return Vector3(lo.x, u ? hi.y : lo.y, z); });  // left, -x
  AddQuad({lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}, color);  // +z
  AddQuad({hi.x, lo.y, lo.z}, {lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, color);  // -z
  return *this;
}

Mesh& Mesh::AddCylinder(const Vector3& baseCenter, float radius, float height, int sides, const Color& color,
                        float topRadius, bool smooth) {
  sides = std::max(sides, 3);
  // A negative topRadius, the default, means a straight cylinder; 0 makes a cone with a point.
  if (topRadius < 0) topRadius = radius;
  const Vector3 top = baseCenter + Vector3(0, height, 0);
  auto ring = [&](int i, float r, const Vector3& c) {
    // The modulo brings ring(sides) back to exactly ring(0), so the last side closes on the first.
    const float a = kTau * static_cast<float>(i % sides) / static_cast<float>(sides);
    return c + Vector3(std::sin(a) * r, 0, std::cos(a) * r);
  };
  // Side normal tilts with the slope of a cone.
  const float slope = height != 0 ? (radius - topRadius) / height : 0;
  // With radius 2, topRadius 1 and height 2 the slope is 0.5, so the normal at angle 0 is (0, 0.5,
  // 1) normalised, about (0, 0.45, 0.89).
  auto sideNormal = [&](float angle) {
    return glm::normalize(Vector3(std::sin(angle), slope, std::cos(angle)));
  };
  for (int i = 0; i < sides; ++i) {
    const Vector3 b0 = ring(i, radius, baseCenter), b1 = ring(i + 1, radius, baseCenter);
    const Vector3 t0 = ring(i, topRadius, top), t1 = ring(i + 1, topRadius, top);
    if (smooth) {
      // Neighbouring sides have separate vertices but compute their normals from the same angle at
      // the common edge, so the shading runs on smoothly.
      const float a0 = kTau * i / sides, a1 = kTau * (i + 1) / sides;
      const std::uint32_t v0 = AddVertex(b0, sideNormal(a0), color),
                          v1 = AddVertex(t0, sideNormal(a0), color);
      const std::uint32_t v2 = AddVertex(t1, sideNormal(a1), color),
                          v3 = AddVertex(b1, sideNormal(a1), color);
      // Going bottom edge first, then up, makes the side face outward.
      AddTriangle(v0, v3, v2);
      AddTriangle(v0, v2, v1);
    } else {
      AddQuad(b0, b1, t1, t0, color);
    }
  }
  // Builds a fan around a centre vertex. The rim is added again because a cap needs vertical
  // normals where the sides need outward ones.
  auto cap = [&](const Vector3& c, float r, float ny) {
    // The point of a cone has no area to cover.
    if (r <= 0) return;
    const std::uint32_t mid = AddVertex(c, {0, ny, 0}, color);
    const auto first = static_cast<std::uint32_t>(positions.size());
    for (int i = 0; i < sides; ++i) AddVertex(ring(i, r, c), {0, ny, 0}, color);
    for (int i = 0; i < sides; ++i) {
      // The modulo closes the fan: with 6 sides, the last triangle joins rim vertex 5 to rim
      // vertex 0.
      const std::uint32_t a = first + i, b = first + (i + 1) % sides;
      // Angles run from +z toward +x, so mid, a, b faces up; the bottom cap swaps two corners to
      // face down.
      if (ny > 0)
        AddTriangle(mid, a, b);
      else
        AddTriangle(mid, b, a);
    }
  };
  cap(top, topRadius, 1);
  cap(baseCenter, radius, -1);
  return *this;
}

// Lays out rings + 1 rows of sides + 1 vertices, where the last column repeats the position of the
// first. Fewer than 2 rings or 3 sides would enclose no volume, so the counts are raised to those.
Mesh& Mesh::AddSphere(const Vector3& center, float radius, int rings, int sides, const Color& color) {
  rings = std::max(rings, 2);
  sides = std::max(sides, 3);
  const auto first = static_cast<std::uint32_t>(positions.size());
  for (int r = 0; r <= rings; ++r) {
    const float polar = 3.14159265359f * r / rings;  // 0 at the top
    for (int s = 0; s <= sides; ++s) {
      const float a = kTau * s / sides;
      const Vector3 n(std::sin(polar) * std::sin(a), std::cos(polar), std::sin(polar) * std::cos(a));
      AddVertex(center + n * radius, n, color);
    }
  }
  const auto row = static_cast<std::uint32_t>(sides + 1);
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < sides; ++s) {
      const std::uint32_t a = first + r * row + s, b = a + 1, c = a + row, d = c + 1;
      // The vertices of a pole row meet in one point, so a and b coincide in the first band and c
      // and d in the last. Skipping those flat triangles leaves 2 * sides * (rings - 1), for
      // example 6 with 2 rings and 3 sides.
      if (r != 0) AddTriangle(a, c, b);
      if (r != rings - 1) AddTriangle(b, c, d);
    }
  return *this;
}

Mesh& Mesh::Append(const Mesh& other, const Matrix4& transform, const Color& tint) {
  const auto first = static_cast<std::uint32_t>(positions.size());
  // The inverse transpose keeps normals perpendicular under uneven scaling. Stretching x by 2
  // turns the surface direction (1, -1, 0) into (2, -1, 0) and the normal (1, 1, 0) into (0.5, 1,
  // 0), whose dot product is still 0.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
  // A mirroring transform turns faces inside out unless the winding turns too.
  const bool mirrored = glm::determinant(glm::mat3(transform)) < 0;
  const std::size_t n = other.positions.size();
  positions.reserve(positions.size() + n);
  normals.reserve(normals.size() + n);
  colors.reserve(colors.size() + n);
  for (std::size_t i = 0; i < n; ++i) {
    positions.push_back(Vector3(transform * Vector4(other.positions[i], 1)));
    // A source with too few normals or colours gets straight up and white for the rest, so the
    // arrays here stay equal in length.
    const Vector3 nn = i < other.normals.size() ? normalMatrix * other.normals[i] : Vector3(0, 1, 0);
    const float len = glm::length(nn);
    normals.push_back(len > 0 ? nn / len : Vector3(0, 1, 0));
    colors.push_back(Multiply(i < other.colors.size() ? other.colors[i] : Color{}, tint));
  }
  indices.reserve(indices.size() + other.indices.size());
  // Adding 2 to i, rather than subtracting it from the unsigned size, avoids wrapping on short
  // lists. An incomplete last triangle is dropped: of 7 indices, 6 are copied.
  for (std::size_t i = 0; i + 2 < other.indices.size(); i += 3) {
    const std::uint32_t a = other.indices[i] + first, b = other.indices[i + 1] + first,
                        c = other.indices[i + 2] + first;
    if (mirrored)
      indices.insert(indices.end(), {a, c, b});
    else
      indices.insert(indices.end(), {a, b, c});
  }
  MarkChanged();
  return *this;
}

// Alpha is replaced along with the other channels.
void Mesh::Paint(const Color& color) {
  std::fill(colors.begin(), colors.end(), color);
  MarkChanged();
}

// Starts from the first vertex rather than from zero, so a mesh far from the origin doesn't
// stretch its box to it. Vertices that no triangle uses count too, and an empty mesh gives a zero
// box.
MeshBounds Mesh::bounds() const {
  if (positions.empty()) return {};
  MeshBounds b{positions.front(), positions.front()};
  for (const Vector3& p : positions) {
    b.min = glm::min(b.min, p);
    b.max = glm::max(b.max, p);
  }
  return b;
}

// Reports the first problem found, testing the array lengths before the indices.
std::string Mesh::Validate() const {
  if (normals.size() != positions.size()) return "normals and positions differ in count";
  if (colors.size() != positions.size()) return "colours and positions differ in count";
  if (indices.size() % 3 != 0) return "index count is not a multiple of 3";
  for (std::uint32_t i : indices)
    if (i >= positions.size()) return "index " + std::to_string(i) + " out of range";
  return {};
}

}  // namespace platform
