/*
 * Builds meshes with each shape builder and checks the geometry itself rather than comparing
 * stored vertex lists. One helper walks the index list in threes and compares each face's winding
 * with its vertex normals and with a centre point; another counts directed edges to prove a
 * surface has no holes. The later tests join parts through matrices, then cover copying, versions
 * and the messages from Validate. Each test makes its own meshes, so nothing carries over between
 * them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/Mesh.hpp"

using platform::Color;
using platform::Mesh;
using platform::Vector3;

namespace {

// Every triangle faces where its vertex normals point, and (for the convex
// shapes built here) away from the shape's centre.
void ExpectOutwardFaces(const Mesh& mesh, const Vector3& center, const std::string& name) {
  // The loop below uses the indices without range checks, so an invalid mesh has to stop here.
  ASSERT_EQ(mesh.Validate(), "") << name;
  for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
    const Vector3 a = mesh.positions[mesh.indices[i]], b = mesh.positions[mesh.indices[i + 1]],
                  c = mesh.positions[mesh.indices[i + 2]];
    // The cross product points to the side from which a, b, c run counter-clockwise, and its
    // length is twice the triangle's area. Swapping two corners would flip it, and a length near
    // zero means the corners lie on one line.
    const Vector3 face = glm::cross(b - a, c - a);
    ASSERT_GT(glm::length(face), 1e-7f) << name << ": degenerate triangle " << i / 3;
    for (int k = 0; k < 3; ++k)
      ASSERT_GT(glm::dot(face, mesh.normals[mesh.indices[i + k]]), 0) << name << ": triangle " << i / 3;
    // The small negative limit leaves room for float rounding when the centre lies almost in the
    // triangle's plane.
    ASSERT_GE(glm::dot(face, (a + b + c) / 3.0f - center), -1e-5f) << name << ": inward triangle " << i / 3;
  }
}

// Closed surfaces: every edge used once in each direction.
bool Closed(const Mesh& mesh) {
  std::map<std::pair<std::uint64_t, std::uint64_t>, int> edges;
  auto key = [&](std::uint32_t i) {
    // Vertices are matched by position, not by index, because faces meeting at a sharp edge have
    // separate vertices with different normals. Rounding to thousandths makes such twins equal
    // despite small float differences.
    const Vector3 p = glm::round(mesh.positions[i] * 1000.0f);
    // Each coordinate gets 21 bits. Adding a million keeps it from going negative, so x = 1
    // becomes 1001000; this holds for positions from -1000 up to about 1097 units, beyond which
    // the fields would run into each other.
    return (static_cast<std::uint64_t>(p.x + 1e6) << 42) ^ (static_cast<std::uint64_t>(p.y + 1e6) << 21) ^
           static_cast<std::uint64_t>(p.z + 1e6);
  };
  for (std::size_t i = 0; i < mesh.indices.size(); i += 3)
    for (int k = 0; k < 3; ++k) {
      const auto from = key(mesh.indices[i + k]), to = key(mesh.indices[i + (k + 1) % 3]);
      if (from == to) continue;  // a triangle touching a pole
      edges[{from, to}] += 1;
    }
  // Two neighbours with the same winding run along their shared edge in opposite directions. A
  // missing reverse edge means a hole or a flipped neighbour, and a count above one means doubled
  // faces. A plain box has 36 directed edges, which pair up into 18.
  for (const auto& [edge, count] : edges)
    if (count != 1 || edges.count({edge.second, edge.first}) == 0) return false;
  return true;
}

}  // namespace

TEST(Mesh, BuildersMakeClosedOutwardFacingShapes) {
  const Color c{0.5f, 0.5f, 0.5f, 1};
  struct Case {
    std::string name;
    std::function<void(Mesh&)> build;
    Vector3 center;
    std::size_t triangles;
  };
  const Case cases[] = {
      {"box",
       [&](Mesh& m) {
         m.AddBox({1, 2, 3}, {2, 4, 6}, c);
       },
       {1, 2, 3},
       12},
      {"box in 5 along z",
       [&](Mesh& m) {
         // Four long sides of five pieces with two triangles each, plus two for each end, make 44.
         m.AddBox({0, 0, 0}, {1, 1, 10}, c, 5);
       },
       {0, 0, 0},
       4 * 5 * 2 + 4},
      {"smooth cylinder",
       [&](Mesh& m) {
         // The given point is the middle of the base, so with height 2 the centre lies at y = 1.
         // Each of the 12 sides counts two wall triangles and one in each cap.
         m.AddCylinder({0, 0, 0}, 1, 2, 12, c);
       },
       {0, 1, 0},
       12 * 4},
      {"faceted cylinder",
       [&](Mesh& m) {
         m.AddCylinder({0, 0, 0}, 1, 2, 6, c, -1, false);
       },
       {0, 1, 0},
       6 * 4},
      {"cone frustum",
       [&](Mesh& m) {
         m.AddCylinder({0, 0, 0}, 1, 2, 8, c, 0.5f);
       },
       {0, 1, 0},
       8 * 4},
      {"sphere",
       [&](Mesh& m) {
         // Of the 6 bands the two at the poles have one triangle per sector and the other four
         // have two: 10 * (2 + 4 * 2) = 100.
         m.AddSphere({0, 5, 0}, 2, 6, 10, c);
       },
       {0, 5, 0},
       10 * 2 * (6 - 1)},
  };
  for (const Case& k : cases) {
    Mesh mesh;
    k.build(mesh);
    EXPECT_EQ(mesh.triangleCount(), k.triangles) << k.name;
    ExpectOutwardFaces(mesh, k.center, k.name);
    EXPECT_TRUE(Closed(mesh)) << k.name;
  }
}

TEST(Mesh, PlaneFacesUpInAGrid) {
  Mesh mesh;
  // Two by ten cells need 3 by 11 vertices. A 4 by 20 plane around z = 10 spans x from -2 to 2 and
  // z from 0 to 20.
  mesh.AddPlane({0, 0, 10}, {4, 20}, {1, 1, 1, 1}, 2, 10);
  EXPECT_EQ(mesh.vertexCount(), 3u * 11);
  EXPECT_EQ(mesh.triangleCount(), 2u * 2 * 10);
  // A flat sheet has no inside, so the centre is put one unit below it; facing away from that
  // point then means facing up.
  ExpectOutwardFaces(mesh, {0, -1, 10}, "plane");
  const platform::MeshBounds b = mesh.bounds();
  EXPECT_EQ(b.min, Vector3(-2, 0, 0));
  EXPECT_EQ(b.max, Vector3(2, 0, 20));
}

TEST(Mesh, AppendMovesPartsTintsThemAndKeepsMirroredOnesOutward) {
  Mesh part;
  part.AddBox({0, 0, 0}, {1, 1, 1}, {1, 0.5f, 1, 1});
  Mesh merged;
  merged.AddBox({0, 0, 0}, {1, 1, 1}, {1, 1, 1, 1});
  const auto moved =
      glm::rotate(glm::translate(platform::Matrix4(1.0f), Vector3(5, 0, 0)), 0.7f, Vector3(0, 1, 0));
  merged.Append(part, moved, {0.5f, 1, 1, 1});
  // A negative scale on one axis mirrors the part and reverses the winding of its triangles.
  // Append has to turn their corner order back, or the faces would point inward.
  const auto mirrored =
      glm::scale(glm::translate(platform::Matrix4(1.0f), Vector3(-5, 0, 0)), Vector3(-1, 2, 1));
  merged.Append(part, mirrored);
  ASSERT_EQ(merged.Validate(), "");
  EXPECT_EQ(merged.triangleCount(), 36u);
  // The first box holds vertices 0 to 23, four for each face, so 24 is the first one of the tinted
  // part. Tint and colour multiply: 1 * 0.5 and 0.5 * 1 both give 0.5.
  EXPECT_EQ(merged.colors[24], (Color{0.5f, 0.5f, 1, 1}));
  // The outward check takes a single centre, so each part is appended again into a mesh of its
  // own.
  const Mesh moved0 = [&] {
    Mesh m;
    m.Append(part, moved);
    return m;
  }();
  const Mesh mirrored0 = [&] {
    Mesh m;
    m.Append(part, mirrored);
    return m;
  }();
  ExpectOutwardFaces(moved0, {5, 0, 0}, "moved");
  ExpectOutwardFaces(mirrored0, {-5, 0, 0}, "mirrored");
  EXPECT_NEAR(mirrored0.bounds().size().y, 2, 1e-5f);
}

TEST(Mesh, CopiesGetTheirOwnIdAndEditsBumpTheVersion) {
  Mesh a;
  const auto v0 = a.version();
  a.AddBox({0, 0, 0}, {1, 1, 1}, {1, 1, 1, 1});
  EXPECT_GT(a.version(), v0);
  const Mesh b = a;
  EXPECT_NE(a.id(), b.id());
  EXPECT_EQ(a.positions, b.positions);
  const auto v1 = a.version();
  a.Paint({1, 0, 0, 1});
  EXPECT_GT(a.version(), v1);
  EXPECT_EQ(a.colors.back(), (Color{1, 0, 0, 1}));
}

TEST(Mesh, ValidateNamesWhatIsWrong) {
  Mesh m;
  m.AddBox({0, 0, 0}, {1, 1, 1}, {1, 1, 1, 1});
  m.indices.push_back(1000);
  m.indices.push_back(0);
  m.indices.push_back(1);
  EXPECT_NE(m.Validate().find("out of range"), std::string::npos);
  // Dropping one of the three added indices leaves 38. The index 1000 is still there, so the
  // message about the count must appear in spite of it.
  m.indices.pop_back();
  EXPECT_NE(m.Validate().find("multiple of 3"), std::string::npos);
  Mesh n;
  n.positions.push_back({0, 0, 0});
  EXPECT_NE(n.Validate().find("normals"), std::string::npos);
}
