/*
 * Builds the meshes that give track segments, obstacles and pickups their look, out of boxes,
 * cylinders, spheres and flat faces. The public functions make a text key from their input, ask
 * Cached for the look under it and hang its meshes on new child objects. Cached runs a builder
 * just when no live look has that key, so a changed input shows only if it is part of the key.
 * Colours go into the mesh data, which lets themes differ while the materials are shared. Scenery
 * varies through Dice, seeded with segment code and theme name, so a look that was freed and
 * rebuilt comes out the same.
 */
#include "scenes/TrackArt.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/Material.hpp"
#include "platform/Mesh.hpp"
#include "platform/MeshRenderer.hpp"
#include "track/ChangeLightFence.hpp"
#include "track/RotateQuads.hpp"
#include "track/SegmentTheme.hpp"
#include "track/SpinPickup.hpp"

using platform::Color;
using platform::GameObject;
using platform::Material;
using platform::Matrix4;
using platform::Mesh;
using platform::Vector3;

namespace {

// ---------------------------------------------------------------- colours

constexpr Color Rgb(float r, float g, float b) { return {r, g, b, 1}; }
// A factor below 1 darkens and one above 1 brightens, each channel capped at 1. Shading (1, 0.78,
// 0.15) by 1.25 gives (1, 0.975, 0.1875). The alpha of the result is 1 whatever it was before.
Color Shade(const Color& c, float k) {
  return {std::min(c.r * k, 1.0f), std::min(c.g * k, 1.0f), std::min(c.b * k, 1.0f), 1};
}
Color Mix(const Color& a, const Color& b, float t) { return Color::Lerp(a, b, t); }

// The palette and props of a theme; obstacles share one colour language on top.
struct Theme {
  // Must equal the theme's key in the map: the builders compare it to choose props, and it becomes
  // part of the cache keys.
  std::string name;
  Color ground, bed, sleeper, rail, divider, verge, kerb, sidewalk, outer;
  Color train, trainTrim, trainDark;  // change lane: the theme's main colour
  Color bus, busTrim;
  Color wall, wallDark;
  // Needs at least two entries: planters, warehouses and their roofs use index 1 directly.
  std::vector<Color> facades;
  Color roof, window, windowLit;
  // Besides the chance for each window, a share above 0.3 marks a dark theme: trains then get
  // glowing windows and walls a glowing strip.
  float litShare = 0;          // share of windows lit
  // Some entries are taken by index, not by dice: 0 for tree crowns and the strip on walls, 4 for
  // the harbour's crane. Reordering a list changes those too.
  std::vector<Color> accents;  // trees, awnings, containers, neon
};

// The map is static, so the reference stays valid and callers may keep it while they build.
const Theme& ThemeFor(const std::string& name) {
  static const std::map<std::string, Theme> themes = {
      {"downtown",
       {.name = "downtown",
        .ground = Rgb(0.50f, 0.46f, 0.42f),
        .bed = Rgb(0.36f, 0.32f, 0.30f),
        .sleeper = Rgb(0.58f, 0.42f, 0.28f),
        .rail = Rgb(0.86f, 0.86f, 0.90f),
        .divider = Rgb(0.96f, 0.93f, 0.82f),
        .verge = Rgb(0.62f, 0.56f, 0.48f),
        .kerb = Rgb(0.80f, 0.76f, 0.70f),
        .sidewalk = Rgb(0.84f, 0.74f, 0.60f),
        .outer = Rgb(0.56f, 0.60f, 0.42f),
        .train = Rgb(0.18f, 0.42f, 0.88f),
        .trainTrim = Rgb(0.95f, 0.95f, 0.97f),
        .trainDark = Rgb(0.10f, 0.16f, 0.32f),
        .bus = Rgb(0.90f, 0.24f, 0.18f),
        .busTrim = Rgb(0.98f, 0.92f, 0.80f),
        .wall = Rgb(0.70f, 0.34f, 0.24f),
        .wallDark = Rgb(0.42f, 0.18f, 0.13f),
        .facades = {Rgb(0.90f, 0.74f, 0.52f), Rgb(0.74f, 0.36f, 0.26f), Rgb(0.86f, 0.55f, 0.38f),
                    Rgb(0.94f, 0.86f, 0.70f), Rgb(0.80f, 0.62f, 0.46f)},
        .roof = Rgb(0.46f, 0.22f, 0.16f),
        .window = Rgb(0.24f, 0.30f, 0.42f),
        .windowLit = Rgb(1.00f, 0.85f, 0.55f),
        .litShare = 0.1f,
        .accents = {Rgb(0.30f, 0.64f, 0.24f), Rgb(0.88f, 0.22f, 0.20f), Rgb(0.20f, 0.55f, 0.36f)}}},
      {"harbour",
       {.name = "harbour",
        .ground = Rgb(0.60f, 0.61f, 0.60f),
        .bed = Rgb(0.42f, 0.44f, 0.46f),
        .sleeper = Rgb(0.74f, 0.74f, 0.70f),
        .rail = Rgb(0.88f, 0.88f, 0.92f),
        .divider = Rgb(0.98f, 0.98f, 0.96f),
        .verge = Rgb(0.68f, 0.70f, 0.70f),
        .kerb = Rgb(0.86f, 0.86f, 0.84f),
        .sidewalk = Rgb(0.76f, 0.78f, 0.78f),
        .outer = Rgb(0.24f, 0.52f, 0.70f),
        .train = Rgb(0.06f, 0.60f, 0.60f),
        .trainTrim = Rgb(0.96f, 0.96f, 0.94f),
        .trainDark = Rgb(0.04f, 0.22f, 0.26f),
        .bus = Rgb(0.98f, 0.98f, 0.96f),
        .busTrim = Rgb(0.06f, 0.60f, 0.60f),
        .wall = Rgb(0.16f, 0.36f, 0.72f),
        .wallDark = Rgb(0.08f, 0.18f, 0.40f),
        .facades = {Rgb(0.95f, 0.95f, 0.93f), Rgb(0.22f, 0.62f, 0.62f), Rgb(0.88f, 0.92f, 0.92f)},
        .roof = Rgb(0.14f, 0.46f, 0.48f),
        .window = Rgb(0.20f, 0.30f, 0.36f),
        .windowLit = Rgb(1.00f, 0.90f, 0.60f),
        .litShare = 0.0f,
        .accents = {Rgb(0.88f, 0.24f, 0.16f), Rgb(0.96f, 0.58f, 0.10f), Rgb(0.16f, 0.38f, 0.78f),
                    Rgb(0.20f, 0.62f, 0.30f), Rgb(0.96f, 0.68f, 0.08f)}}},
      {"nightline",
       {.name = "nightline",
        .ground = Rgb(0.27f, 0.27f, 0.36f),
        .bed = Rgb(0.17f, 0.17f, 0.24f),
        .sleeper = Rgb(0.36f, 0.34f, 0.42f),
        .rail = Rgb(0.72f, 0.74f, 0.86f),
        .divider = Rgb(0.40f, 0.95f, 1.00f),
        .verge = Rgb(0.30f, 0.30f, 0.40f),
        .kerb = Rgb(0.50f, 0.50f, 0.62f),
        .sidewalk = Rgb(0.34f, 0.34f, 0.46f),
        .outer = Rgb(0.20f, 0.22f, 0.32f),
        .train = Rgb(0.62f, 0.30f, 0.92f),
        .trainTrim = Rgb(0.90f, 0.88f, 1.00f),
        .trainDark = Rgb(0.16f, 0.08f, 0.30f),
        .bus = Rgb(0.98f, 0.70f, 0.12f),
        .busTrim = Rgb(0.20f, 0.14f, 0.30f),
        .wall = Rgb(0.30f, 0.28f, 0.56f),
        .wallDark = Rgb(0.14f, 0.12f, 0.30f),
        .facades = {Rgb(0.16f, 0.22f, 0.42f), Rgb(0.22f, 0.18f, 0.40f), Rgb(0.12f, 0.26f, 0.46f)},
        .roof = Rgb(0.10f, 0.12f, 0.24f),
        .window = Rgb(0.10f, 0.12f, 0.22f),
        .windowLit = Rgb(1.00f, 0.86f, 0.45f),
        .litShare = 0.55f,
        .accents = {Rgb(1.00f, 0.25f, 0.70f), Rgb(0.25f, 0.95f, 1.00f), Rgb(1.00f, 0.85f, 0.20f),
                    Rgb(0.50f, 1.00f, 0.40f)}}},
  };
  auto it = themes.find(name);
  // An unknown name gives the downtown theme, whose `name` is then "downtown" and not the name
  // asked for. Callers build keys from that field, so unknown themes share downtown's meshes.
  return it != themes.end() ? it->second : themes.at("downtown");
}

// A small deterministic generator for the look (never the game's own Random).
class Dice {
 public:
  // Folds the seed's bytes into the state one by one, so the order of characters counts. The cast
  // keeps the result the same whether char is signed or not.
  explicit Dice(const std::string& seed) {
    for (char c : seed) state_ = (state_ ^ static_cast<std::uint8_t>(c)) * 16777619u;
    Next();
  }
  // One xorshift step. Every draw moves the one shared state, so adding, removing or reordering a
  // draw in a builder changes what is drawn after it.
  std::uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // Both ends can come up: the remainder runs from 0 to 9999, and dividing by 9999 maps 0 to a and
  // 9999 to b.
  float Range(float a, float b) { return a + (b - a) * static_cast<float>(Next() % 10000) / 9999.0f; }
  // Gives 0 to n - 1. An empty list counts as one entry, which avoids a division by zero and gives
  // 0.
  int Index(std::size_t n) {
    return static_cast<int>(Next() % static_cast<std::uint32_t>(std::max<std::size_t>(n, 1)));
  }
  // A chance of 0 is never met, since Range gives at least 0, but it still uses up a draw.
  bool Chance(float p) { return Range(0, 1) < p; }

 private:
  std::uint32_t state_ = 2166136261u;
};

// ---------------------------------------------------------------- materials

std::shared_ptr<Material> MakeMaterial(const char* name, float emission, const Color& tint = Color{}) {
  auto m = std::make_shared<Material>(name, tint);
  m->emission = emission;
  return m;
}
// One material object for all users, made on first use. Changing a field of it changes every part
// that was drawn with it.
const std::shared_ptr<Material>& Lit() {
  static const auto m = MakeMaterial("TrackLit", 0);
  return m;
}
const std::shared_ptr<Material>& Glow() {
  static const auto m = MakeMaterial("TrackGlow", 1);
  return m;
}
const std::shared_ptr<Material>& PickupGlow() {
  static const auto m = MakeMaterial("PickupGlow", 0.45f);
  return m;
}
// The lamp's mesh is plain white, so its colour comes from the tint of the signal material it
// wears.
const std::shared_ptr<Material>& SignalRed() {
  static const auto m = MakeMaterial("SignalRed", 1, Rgb(1.0f, 0.12f, 0.08f));
  return m;
}
const std::shared_ptr<Material>& SignalGreen() {
  static const auto m = MakeMaterial("SignalGreen", 1, Rgb(0.2f, 1.0f, 0.35f));
  return m;
}
const std::shared_ptr<Material>& SignalYellow() {
  static const auto m = MakeMaterial("SignalYellow", 1, Rgb(1.0f, 0.8f, 0.1f));
  return m;
}

// Looks are shared by every copy of a segment or obstacle (the pool holds many)
// and freed with the last one.
template <class Look>
std::shared_ptr<Look> Cached(const std::string& key, const std::function<void(Look&)>& build) {
  // One map for each Look type. Ground, fence, pickup, goal and letter looks are all plain Mesh
  // and share a map, so their prefixes keep the keys apart.
  static std::map<std::string, std::weak_ptr<Look>> cache;
  // The map holds weak pointers, so it does not keep a look alive. When the last user has gone,
  // lock() gives null and the look is built anew under the same key.
  if (auto look = cache[key].lock()) return look;
  auto look = std::make_shared<Look>();
  build(*look);
  cache[key] = look;
  return look;
}

// One mesh of a shared look, keeping the whole look alive.
template <class Look>
std::shared_ptr<Mesh> MeshOf(const std::shared_ptr<Look>& look, Mesh Look::*member) {
  // The aliasing constructor: the pointer leads to one member but counts as an owner of the whole
  // look, so the other meshes live as long as this one is in use.
  return std::shared_ptr<Mesh>(look, &((*look).*member));
}

// Returns the new object in any case, so callers can add components or children to it. An empty
// mesh gives an object without a renderer, as for a look that has nothing glowing.
GameObject* Part(GameObject& parent, const std::string& name, std::shared_ptr<Mesh> mesh,
                 const std::shared_ptr<Material>& material) {
  GameObject* o = parent.engine().CreateGameObject(name, &parent);
  if (mesh && !mesh->indices.empty()) o->AddComponent<platform::MeshRenderer>(std::move(mesh), material);
  return o;
}

// ---------------------------------------------------------------- mesh helpers

int Slices(float length, float step = 4) { return std::max(1, static_cast<int>(std::ceil(length / step))); }

// Turns two corners into the centre and size that AddBox takes: (0, 0, 0) and (2, 4, 6) become
// centre (1, 2, 3) and size (2, 4, 6).
void Box(Mesh& m, const Vector3& lo, const Vector3& hi, const Color& c, int segmentsZ = 1) {
  m.AddBox((lo + hi) * 0.5f, hi - lo, c, segmentsZ);
}

// Upright rectangle facing -z (toward the runner) or +z.
void FaceZ(Mesh& m, float x0, float x1, float y0, float y1, float z, bool towardRunner, const Color& c) {
  // The two cases list the corners in opposite turning order, which decides the side the quad
  // faces. It relies on x0 < x1 and y0 < y1.
  if (towardRunner)
    m.AddQuad({x0, y0, z}, {x0, y1, z}, {x1, y1, z}, {x1, y0, z}, c);
  else
    m.AddQuad({x1, y0, z}, {x1, y1, z}, {x0, y1, z}, {x0, y0, z}, c);
}

// Upright rectangle in the plane x = const facing +x (side +1) or -x (side -1), split along z.
void FaceX(Mesh& m, float x, float y0, float y1, float z0, float z1, int side, const Color& c,
           int slices = 1) {
  for (int i = 0; i < slices; ++i) {
    // The end of one slice and the start of the next come from the same formula, so their edges
    // coincide without a crack.
    const float a = z0 + (z1 - z0) * i / slices, b = z0 + (z1 - z0) * (i + 1) / slices;
    if (side > 0)
      m.AddQuad({x, y0, a}, {x, y1, a}, {x, y1, b}, {x, y0, b}, c);
    else
      m.AddQuad({x, y0, b}, {x, y1, b}, {x, y1, a}, {x, y0, a}, c);
  }
}

// Flat rectangle facing up, split along z.
void FaceUp(Mesh& m, float x0, float x1, float y, float z0, float z1, const Color& c, int slices = 1) {
  // Callers pass x0 < x1; on the left side of the track they sort the pair with min and max first.
  m.AddPlane({(x0 + x1) * 0.5f, y, (z0 + z1) * 0.5f}, {x1 - x0, z1 - z0}, c, 1, slices);
}

// Parallelogram stripe on a face toward the runner: from (x0..x0+w) at y0 to (x0+s..x0+s+w) at y1, clipped to
// [xl, xr].
void Stripe(Mesh& m, float x0, float w, float s, float y0, float y1, float z, float xl, float xr,
            const Color& c) {
  // Each corner is clamped on its own, so a stripe that crosses the border keeps its corners
  // inside but gets a different slant there.
  const float bl = std::clamp(x0, xl, xr), br = std::clamp(x0 + w, xl, xr);
  const float tl = std::clamp(x0 + s, xl, xr), tr = std::clamp(x0 + s + w, xl, xr);
  // Leaves out a stripe that has shrunk to a sliver at both its lower and its upper edge.
  if (br - bl <= 0.01f && tr - tl <= 0.01f) return;
  m.AddQuad({bl, y0, z}, {tl, y1, z}, {tr, y1, z}, {br, y0, z}, c);
}

// Applies scale first, then rotation, then the move to `at`. The angles are in degrees, which is
// why callers that compute in radians multiply by 57.29578.
Matrix4 Placed(const Vector3& at, const Vector3& euler = {0, 0, 0}, const Vector3& scale = {1, 1, 1}) {
  Matrix4 t = glm::translate(Matrix4(1.0f), at) * glm::mat4_cast(platform::EulerToQuaternion(euler));
  return glm::scale(t, scale);
}

// A cylinder lying along x (wheels) or z (lamps, coins), centred on `at`.
void CylinderX(Mesh& m, const Vector3& at, float radius, float length, int sides, const Color& c) {
  // AddCylinder builds upward along y from its base, so the base starts half a length down. The
  // part is then centred on the origin and the quarter turn leaves its middle at `at`.
  Mesh part;
  part.AddCylinder({0, -length * 0.5f, 0}, radius, length, sides, c, -1, false);
  m.Append(part, Placed(at, {0, 0, 90}));
}
void CylinderZ(Mesh& m, const Vector3& at, float radius, float length, int sides, const Color& c,
               bool smooth = false) {
  // As in CylinderX, but turned about x, so that the axis ends up along z.
  Mesh part;
  part.AddCylinder({0, -length * 0.5f, 0}, radius, length, sides, c, -1, smooth);
  m.Append(part, Placed(at, {90, 0, 0}));
}

// A triangular prism roof along z over x0..x1 at height y with ridge height h.
void PitchedRoof(Mesh& m, float x0, float x1, float y, float h, float z0, float z1, const Color& c,
                 int slices) {
  const float xm = (x0 + x1) * 0.5f;
  for (int i = 0; i < slices; ++i) {
    const float a = z0 + (z1 - z0) * i / slices, b = z0 + (z1 - z0) * (i + 1) / slices;
    m.AddQuad({x0, y, a}, {xm, y + h, a}, {xm, y + h, b}, {x0, y, b}, c);
    m.AddQuad({x1, y, b}, {xm, y + h, b}, {xm, y + h, a}, {x1, y, a}, c);
  }
  const Color end = Shade(c, 0.85f);
  // Adds a flat triangle with vertices of its own, so no normals are blended with the slopes. The
  // order of the corners decides the normal: for the two calls below it points to -z at z0 and to
  // +z at z1.
  const auto tri = [&](const Vector3& p, const Vector3& q, const Vector3& r) {
    const Vector3 n = glm::normalize(glm::cross(q - p, r - p));
    const std::uint32_t i = m.AddVertex(p, n, end), j = m.AddVertex(q, n, end), k = m.AddVertex(r, n, end);
    m.AddTriangle(i, j, k);
  };
  tri({x1, y, z0}, {x0, y, z0}, {xm, y + h, z0});
  tri({x0, y, z1}, {x1, y, z1}, {xm, y + h, z1});
}

// ---------------------------------------------------------------- ground

constexpr float laneBedWidth = 3.8f;
// The rails' centres lie half of this, 0.75, to either side of the lane's middle.
constexpr float railGauge = 1.5f;

void BuildGround(Mesh& m, const Theme& t, float length, float laneWidth) {
  // A segment is centred on its own origin, so its geometry runs from minus half to plus half the
  // length.
  const float z0 = -length * 0.5f, z1 = length * 0.5f;
  const int slices = Slices(length);
  const float edge = 1.5f * laneWidth + 2.5f;  // 10 with lanes 5 apart: the ground collider's edge
  // what lies on top first, so the flat strips under it are hidden early: rails, then sleepers
  for (int lane = -1; lane <= 1; ++lane) {
    const float x = lane * laneWidth;
    for (float side : {-1.0f, 1.0f}) {
      // the rail's top and its side toward the lane's middle (the outer side hardly shows)
      const float rx = x + side * railGauge * 0.5f, hw = 0.12f, top = 0.2f;
      FaceUp(m, rx - hw, rx + hw, top, z0, z1, t.rail, slices);
      // The face looks toward the lane's middle, so its side is the opposite of the rail's.
      FaceX(m, rx - side * hw, 0.05f, top, z0, z1, -static_cast<int>(side), Shade(t.rail, 0.7f), slices);
    }
    // The first sleeper lies 1 from the near end, then one follows every 2. With an even length
    // the last lies 1 from the far end, so the spacing carries on into the next segment. They lie
    // at 0.05, above the bed at 0, so the two surfaces do not flicker.
    for (float z = z0 + 1.0f; z < z1; z += 2.0f)
      FaceUp(m, x - 1.25f, x + 1.25f, 0.05f, z - 0.3f, z + 0.3f, t.sleeper);
  }
  for (float s : {-1.0f, 1.0f}) {
    Box(m, {s * edge - 0.35f, 0, z0}, {s * edge + 0.35f, 0.45f, z1}, t.kerb, slices);
    // sidewalk and the land beyond, so the ground never ends in sky
    const float a = s * (edge + 0.35f), b = s * (edge + 4.5f), c = s * 60;
    // On the left side a, b and c are negative and run the other way, hence min and max. With
    // lanes 5 apart the sidewalk spans 10.35 to 14.5 and the outer land reaches 60.
    FaceUp(m, std::min(a, b), std::max(a, b), 0.2f, z0, z1, t.sidewalk, slices);
    FaceX(m, a, 0, 0.2f, z0, z1, -static_cast<int>(s), Shade(t.sidewalk, 0.8f), 1);
    FaceUp(m, std::min(b, c), std::max(b, c), 0.2f, z0, z1, t.outer, slices);
  }
  // the flat ground in strips side by side, each pixel drawn once: verge, gravel, lane bed,
  // gravel, a painted divider between lanes, and so on across
  struct Strip {
    // Only the right edge is stored; a strip begins where the one before it ended, so the list has
    // to run from left to right.
    float to;
    Color color;
  };
  const float half = laneBedWidth * 0.5f, line = 0.22f, lanes = 1.5f * laneWidth;
  std::vector<Strip> strips = {{-lanes, t.verge}};
  for (int lane = -1; lane <= 1; ++lane) {
    const float x = lane * laneWidth;
    strips.push_back({x - half, t.ground});
    strips.push_back({x + half, t.bed});
    // Dividers lie between lanes only, so the last lane adds none.
    if (lane < 1) {
      const float d = x + laneWidth * 0.5f;
      strips.push_back({d - line, t.ground});
      strips.push_back({d + line, t.divider});
    }
  }
  strips.push_back({lanes, t.ground});
  strips.push_back({edge, t.verge});
  // With lanes 5 apart the strips begin like this: verge from -10 to -7.5, ground to -6.9, bed to
  // -3.1, ground to -2.72, divider to -2.28, and so on to 10.
  float from = -edge;
  for (const Strip& strip : strips) {
    // A strip without width is left out.
    if (strip.to > from) FaceUp(m, from, strip.to, 0, z0, z1, strip.color, slices);
    from = strip.to;
  }
}

// ---------------------------------------------------------------- side scenery

struct Scenery {
  // Two meshes because a renderer takes one material: lit parts are shaded, glow parts are drawn
  // with the emissive one.
  Mesh lit, glow;
  // Kept out of `glow` because it sits on an object of its own that rotates. Its vertices lie
  // around the origin and `spinnerAt` gives the place.
  Mesh spinner;  // a turning neon sign, drawn at spinnerAt
  Vector3 spinnerAt{0, 0, 0};
};

// A block standing on the ground: top, both ends and the side toward the track
// (its foot and far side never show).
void Block(Mesh& m, const Vector3& lo, const Vector3& hi, int facing, const Color& c, int slices) {
  FaceUp(m, lo.x, hi.x, hi.y, lo.z, hi.z, c, slices);
  // `facing` is the direction toward the track, so the visible side is the high x for +1 and the
  // low x for -1.
  FaceX(m, facing > 0 ? hi.x : lo.x, lo.y, hi.y, lo.z, hi.z, facing, c, slices);
  FaceZ(m, lo.x, hi.x, lo.y, hi.y, lo.z, true, c);
  FaceZ(m, lo.x, hi.x, lo.y, hi.y, hi.z, false, c);
}

// The fence the side walls stand for: a low wall with posts and a rail along both sides of the
// track, its face toward the track at |x| = faceX. It stays when the side scenery is dropped,
// since the runner bumps into it.
void SideFence(Mesh& m, const Theme& t, float faceX, float length) {
  const float z0 = -length * 0.5f, z1 = length * 0.5f;
  const int slices = Slices(length, 8);
  const Color base = Shade(t.kerb, 0.9f), metal = Shade(t.rail, 0.75f);
  for (const int side : {-1, 1}) {
    // `faceX` is the inner surface, and the 0.4 of thickness goes outward, so the drawn wall does
    // not reach into the track.
    const float a = side * faceX, b = side * (faceX + 0.4f);
    const float lo = std::min(a, b), hi = std::max(a, b);
    Block(m, {lo, 0, z0}, {hi, 0.9f, z1}, -side, base, slices);
    // Posts stand 2 from the near end and then every 4, so a length that is a multiple of 4 keeps
    // the spacing across the joint between segments. They fill the height from the base at 0.9 to
    // the rail at 2.4.
    for (float z = z0 + 2; z < z1; z += 4)
      Block(m, {lo + 0.08f, 0.9f, z - 0.15f}, {hi - 0.08f, 2.4f, z + 0.15f}, -side, metal, 1);
    Block(m, {lo + 0.04f, 2.4f, z0}, {hi - 0.04f, 2.7f, z1}, -side, metal, slices);
  }
}

// Windows on the track-facing side of a building: dark insets, some lit at night.
void Windows(Scenery& s, const Theme& t, Dice& dice, float x, int facing, float z0, float z1, float y0,
             float y1, float cell = 3.2f) {
  // As many whole cells as fit, then stretched to fill the width: a facade of 10 with cells of 3.2
  // gives 3 columns of 3.33.
  const int columns = std::max(1, static_cast<int>((z1 - z0) / cell));
  // May be 0, which leaves a low wall without windows. A building 9 high passes 3.6 to 7.8 and
  // gets one row.
  const int rows = std::max(0, static_cast<int>((y1 - y0) / 3.6f));
  const float step = (z1 - z0) / columns;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      // Leaves 22 percent of the column free on either side, so a window takes 56 percent of its
      // width.
      const float za = z0 + step * c + step * 0.22f, zb = z0 + step * (c + 1) - step * 0.22f;
      const float ya = y0 + r * 3.6f + 0.9f, yb = ya + 1.9f;
      // Drawn for every window, even when the theme lights none, so changing a theme's share does
      // not shift the later draws.
      const bool lit = dice.Chance(t.litShare);
      // The 0.03 lifts the window off the facade so that the two do not flicker. A lit one goes to
      // the glow mesh instead of the lit one.
      FaceX(lit ? s.glow : s.lit, x + facing * 0.03f, ya, yb, za, zb, facing, lit ? t.windowLit : t.window);
    }
}

// A building block beside the track from |x| = near to far, z0..z1, height h; side -1 left, +1 right.
void Building(Scenery& s, const Theme& t, Dice& dice, int side, float nearX, float depth, float z0, float z1,
              float h) {
  const Color facade = t.facades[static_cast<std::size_t>(dice.Index(t.facades.size()))];
  // `xa` is the wall next to the track on either side. For side -1 both values are negative, so lo
  // is the far wall there and the sorted pair is needed for the blocks.
  const float xa = side * nearX, xb = side * (nearX + depth);
  const float lo = std::min(xa, xb), hi = std::max(xa, xb);
  const int facing = -side;  // the face toward the track
  Block(s.lit, {lo, 0, z0}, {hi, h, z1}, facing, facade, 2);
  Block(s.lit, {lo - 0.4f, h, z0 - 0.2f}, {hi + 0.4f, h + 0.7f, z1 + 0.2f}, facing, t.roof, 2);  // cornice
  // ground floor: a shop front or doors in a darker band
  FaceX(s.lit, xa + facing * 0.03f, 0.2f, 3.4f, z0 + 1.0f, z1 - 1.0f, facing, Shade(facade, 0.55f), 2);
  // The name is tested first, so other themes do not use up a draw here.
  if (t.name == "downtown" && dice.Chance(0.6f)) {
    const Color awning = t.accents[static_cast<std::size_t>(dice.Index(t.accents.size()))];
    const float ax = xa + facing * 1.4f;
    Box(s.lit, {std::min(xa, ax), 3.4f, z0 + 1.2f}, {std::max(xa, ax), 3.8f, z1 - 1.2f}, awning, 2);
  }
  // The windows start above the shop front, which ends at 3.4, and stop 1.2 below the cornice.
  Windows(s, t, dice, xa, facing, z0, z1, 3.6f, h - 1.2f);
}

void Tree(Scenery& s, const Theme& t, float x, float z) {
  // Planter and crown take their colours from the theme by fixed index.
  s.lit.AddBox({x, 0.65f, z}, {1.7f, 0.9f, 1.7f}, Shade(t.facades[1], 0.85f));  // planter
  s.lit.AddCylinder({x, 1.1f, z}, 0.2f, 1.6f, 5, Rgb(0.45f, 0.30f, 0.18f), 0.16f, false);
  s.lit.AddSphere({x, 3.3f, z}, 1.35f, 4, 7, t.accents[0]);
  s.lit.AddSphere({x + 0.5f, 4.1f, z - 0.3f}, 0.85f, 3, 6, Shade(t.accents[0], 1.15f));
}

void StreetLamp(Scenery& s, float x, float z, int facing, const Color& light) {
  s.lit.AddBox({x, 2.8f, z}, {0.25f, 5.6f, 0.25f}, Rgb(0.25f, 0.27f, 0.32f));
  // The arm is 1.6 long with its middle 0.7 out, so it runs from just behind the post to 1.5 in
  // front, and the light hangs near its end. Callers pass the direction toward the track.
  s.lit.AddBox({x + facing * 0.7f, 5.6f, z}, {1.6f, 0.2f, 0.25f}, Rgb(0.25f, 0.27f, 0.32f));
  s.glow.AddBox({x + facing * 1.3f, 5.35f, z}, {0.6f, 0.3f, 0.5f}, light);
}

void DowntownSide(Scenery& s, const Theme& t, Dice& dice, int side, float z0, float z1) {
  // Stops when 6 or less is left. The length is cut to what remains, so no house crosses the
  // segment's end and none gets a lot shorter than 6.
  for (float z = z0 + dice.Range(0, 2); z < z1 - 6;) {
    const float len = std::min(dice.Range(9, 15), z1 - z);
    // The front stands at 15, beyond the sidewalk's edge of 14.5 with lanes 5 apart. Taking 0.3
    // off the length leaves a gap to the next house.
    Building(s, t, dice, side, 15, dice.Range(9, 12), z, z + len - 0.3f, dice.Range(9, 22));
    z += len;
  }
  // Trees stand between the sidewalk's inner edge and the houses, one every 12, starting at a
  // drawn offset so that segments differ.
  for (float z = z0 + 5 + dice.Range(0, 3); z < z1 - 2; z += 12) Tree(s, t, side * 12.4f, z);
  StreetLamp(s, side * 10.9f, z0 + 11 + dice.Range(0, 4), -side, Rgb(1, 0.9f, 0.65f));
}

void Container(Scenery& s, const Color& c, float x0, float x1, float y, float z0, float z1, int facing) {
  Box(s.lit, {x0, y, z0}, {x1, y + 2.6f, z1}, c, 1);
  // The surface next to the track, on which the loop below lays darker ribs, 0.35 wide and 1.2
  // apart, raised by 0.02.
  const float face = facing > 0 ? std::max(x0, x1) : std::min(x0, x1);
  for (float z = z0 + 0.6f; z < z1 - 0.3f; z += 1.2f)
    FaceX(s.lit, face + facing * 0.02f, y + 0.2f, y + 2.4f, z, z + 0.35f, facing, Shade(c, 0.7f));
}

void HarbourSide(Scenery& s, const Theme& t, Dice& dice, int side, float z0, float z1) {
  const int facing = -side;
  // warehouses: long and low, pitched roofs, big doors
  for (float z = z0 + dice.Range(0, 2); z < z1 - 8;) {
    // At least more than 8 long, because the loop ends when 8 or less is left, and never past the
    // segment's end.
    const float len = std::min(dice.Range(16, 24), z1 - z);
    const float xa = side * 17.0f, xb = side * 30.0f;
    const float lo = std::min(xa, xb), hi = std::max(xa, xb);
    // Decides the wall, roof and stripe colours together, so that each warehouse contrasts with
    // its own roof.
    const bool teal = dice.Chance(0.4f);
    const Color wall = teal ? t.facades[1] : t.facades[0];
    const float h = dice.Range(7, 11);
    Box(s.lit, {lo, 0, z}, {hi, h, z + len - 0.4f}, wall, 2);
    PitchedRoof(s.lit, lo - 0.3f, hi + 0.3f, h, 3.2f, z - 0.2f, z + len - 0.2f, teal ? t.roof : t.facades[1],
                2);
    // Doors are 4.2 wide and 7 apart, and one is placed only if it ends before the far corner. A
    // warehouse 16 long gets two, at 2.5 and 9.5; a third at 16.5 would not fit.
    for (float d = z + 2.5f; d + 4 < z + len - 1; d += 7)
      FaceX(s.lit, xa + facing * 0.03f, 0.2f, 5.2f, d, d + 4.2f, facing, Shade(wall, 0.5f));
    FaceX(s.lit, xa + facing * 0.03f, h - 1.3f, h - 0.5f, z + 0.6f, z + len - 1.0f, facing,
          teal ? t.facades[0] : t.facades[1], 2);
    z += len;
  }
  // containers on the quay, stacked one to three high
  for (float z = z0 + dice.Range(1, 5); z < z1 - 7; z += dice.Range(8, 14)) {
    const int high = 1 + dice.Index(3);
    // Containers are 2.6 high and stacked every 2.65, which leaves a thin gap. The lowest stands
    // at 0.2, the height of the sidewalk. Each one draws its own colour.
    for (int k = 0; k < high; ++k) {
      const Color c = t.accents[static_cast<std::size_t>(dice.Index(t.accents.size()))];
      Container(s, c, side * 11.2f, side * 13.8f, 0.2f + k * 2.65f, z, z + 6, facing);
    }
  }
  // a gantry crane on one side of most segments
  if (dice.Chance(0.6f)) {
    // Index 4 needs a theme with five accents. The harbour, the one theme that comes here, has
    // exactly five.
    const Color crane = t.accents[4];
    // The crane reaches from 0.2 before this point to 6 behind it, so the range keeps it inside
    // the segment.
    const float zc = dice.Range(z0 + 6, z1 - 10);
    for (float x : {16.5f, 27.0f})
      for (float dz : {0.0f, 5.0f})
        Box(s.lit, {side * x - 0.5f, 0, zc + dz}, {side * x + 0.5f, 24, zc + dz + 0.8f}, crane);
    // The beam runs from 11 to 34, beyond the legs at 16.5 and 27, and so passes over the
    // containers, which stand between 11.2 and 13.8.
    const float b0 = side * 11.0f, b1 = side * 34.0f;
    Box(s.lit, {std::min(b0, b1), 24, zc - 0.2f}, {std::max(b0, b1), 26, zc + 6}, crane, 2);
    Box(s.lit, {side * 15.0f - 1.2f, 21, zc + 1.2f}, {side * 15.0f + 1.2f, 24, zc + 4.6f},
        Rgb(0.3f, 0.3f, 0.34f));
  }
}

void NightlineSide(Scenery& s, const Theme& t, Dice& dice, int side, float z0, float z1) {
  const int facing = -side;
  for (float z = z0 + dice.Range(0, 2); z < z1 - 6;) {
    const float len = std::min(dice.Range(9, 14), z1 - z);
    // Drawn ahead of the Building call because the sign and the band under the roof depend on the
    // same height.
    const float h = dice.Range(14, 32);
    Building(s, t, dice, side, 15, dice.Range(9, 12), z, z + len - 0.4f, h);
    // a neon sign standing out from the facade toward the track
    if (dice.Chance(0.7f)) {
      const Color neon = t.accents[static_cast<std::size_t>(dice.Index(t.accents.size()))];
      // The sign is 1.2 wide with its middle 0.9 before the facade, so it stands free of the wall
      // by 0.3. Its height stays 6 or more below the roof.
      const float x = side * 15.0f + facing * 0.9f, zm = z + len * 0.5f,
                  y = dice.Range(6, std::max(7.0f, h - 6));
      s.glow.AddBox({x, y, zm}, {1.2f, dice.Range(3, 6), 0.4f}, neon);
    }
    // a glowing band under the roof
    FaceX(s.glow, side * 15.0f + facing * 0.05f, h - 0.9f, h - 0.5f, z + 0.3f, z + len - 0.7f, facing,
          t.accents[static_cast<std::size_t>(dice.Index(t.accents.size()))], 2);
    z += len;
  }
  // Lamps follow every 16 from a drawn start.
  for (float z = z0 + 6 + dice.Range(0, 4); z < z1 - 2; z += 16)
    StreetLamp(s, side * 10.9f, z, facing, Rgb(0.6f, 0.9f, 1.0f));
}

// A neon ring hung over the sidewalk, facing the runner; it turns about the track's direction.
void Spinner(Scenery& s, Dice& dice) {
  const int side = dice.Chance(0.5f) ? 1 : -1;
  // This is the hub the sign turns about. The pieces below are placed around the origin, and
  // DecorateSegment moves the object here.
  s.spinnerAt = {side * 12.5f, 8.5f, dice.Range(-12, 12)};
  const Color a = Rgb(1.0f, 0.25f, 0.7f), b = Rgb(0.25f, 0.95f, 1.0f);
  // Eight pieces, 45 degrees apart and 1.6 from the hub, in two alternating colours.
  for (int i = 0; i < 8; ++i) {
    const float angle = 6.2831853f * i / 8;
    Mesh piece;
    piece.AddBox({0, 0, 0}, {1.1f, 0.3f, 0.3f}, i % 2 ? a : b);
    s.spinner.Append(
        piece, Placed({std::sin(angle) * 1.6f, std::cos(angle) * 1.6f, 0}, {0, 0, -angle * 57.29578f + 90}));
  }
  // The hanger goes into the lit mesh and not into the spinner, so it stays still while the sign
  // turns.
  s.lit.AddBox({s.spinnerAt.x, 10.6f, s.spinnerAt.z}, {0.15f, 0.6f, 0.15f}, Rgb(0.3f, 0.3f, 0.36f));
}

// Clouds below and beside a bonus road in the sky.
void SkySide(Scenery& s, Dice& dice, int side, float z0, float z1) {
  // The step is drawn anew after each cloud, so the spacing varies between 12 and 20.
  for (float z = z0 + dice.Range(0, 8); z < z1; z += dice.Range(12, 20)) {
    // A cloud is three overlapping spheres: this middle one, a smaller one further out and another
    // closer to the road. Heights from -26 to -8 keep their centres below the road.
    const Vector3 c{side * dice.Range(12, 30), dice.Range(-26, -8), z};
    const Color white = Rgb(0.97f, 0.97f, 1.0f);
    s.lit.AddSphere(c, dice.Range(3, 5), 4, 8, white);
    s.lit.AddSphere(c + Vector3(side * 3.5f, -0.8f, 2), dice.Range(2, 3.5f), 4, 8, white);
    s.lit.AddSphere(c + Vector3(-side * 3.0f, -1.0f, -1.5f), dice.Range(2, 3), 3, 7, white);
  }
}

// ---------------------------------------------------------------- obstacles

struct Extents {
  Vector3 lo{0, 0, 0}, hi{0, 0, 0};
  Vector3 size() const { return hi - lo; }
  Vector3 center() const { return (lo + hi) * 0.5f; }
};

// Ignores the collider's rotation, so the result fits upright boxes. The ramp, which is tilted, is
// placed through its full transform instead.
Extents Of(const ColliderData& c) { return {c.center - c.size * 0.5f, c.center + c.size * 0.5f}; }

// The smallest box around all colliders. It starts from the first one, so the list must not be
// empty; DecorateObstacle returns before this if it is.
Extents Union(const std::vector<ColliderData>& colliders) {
  Extents e = Of(colliders.front());
  for (const ColliderData& c : colliders) {
    const Extents x = Of(c);
    e.lo = glm::min(e.lo, x.lo);
    e.hi = glm::max(e.hi, x.hi);
  }
  return e;
}

struct ObstacleLook {
  Mesh lit, glow, lights;  // lights: under the obstacle's "Lights" child, shown at the horn
  Mesh lamp;               // a signal lamp switched by ChangeLightFence
};

const Color black = Rgb(0.08f, 0.08f, 0.09f);
const Color yellow = Rgb(1.0f, 0.80f, 0.05f);
const Color red = Rgb(0.88f, 0.10f, 0.10f);
const Color white = Rgb(0.96f, 0.96f, 0.96f);
const Color steel = Rgb(0.55f, 0.57f, 0.62f);

// A striped board from x0..x1, y0..y1, thickness d at z, stripes on both faces.
void StripedBoard(Mesh& m, float x0, float x1, float y0, float y1, float z, float d, const Color& base,
                  const Color& stripe) {
  Box(m, {x0, y0, z - d * 0.5f}, {x1, y1, z + d * 0.5f}, base);
  // Stripe and gap are equally wide, and the stripe shifts by the board's height on its way up, a
  // slant of 45 degrees. A board 1 high has stripes 0.55 wide every 1.1.
  const float h = y1 - y0, w = h * 0.55f, pitch = w * 2;
  // Starts one board height to the left, because a stripe beginning there leans into the board and
  // covers its upper left corner.
  for (float x = x0 - h; x < x1; x += pitch) {
    Stripe(m, x, w, h, y0, y1, z - d * 0.5f - 0.01f, x0, x1, stripe);
    // the back face mirrors the slant
    m.AddQuad({std::clamp(x + h + w, x0, x1), y1, z + d * 0.5f + 0.01f},
              {std::clamp(x + w, x0, x1), y0, z + d * 0.5f + 0.01f},
              {std::clamp(x, x0, x1), y0, z + d * 0.5f + 0.01f},
              {std::clamp(x + h, x0, x1), y1, z + d * 0.5f + 0.01f}, stripe);
  }
}

void BarrierLow(ObstacleLook& o, const Extents& e) {
  const float x0 = e.lo.x, x1 = e.hi.x, top = e.hi.y, z = e.center().z;
  for (float x : {x0 + 0.35f, x1 - 0.35f}) {
    Box(o.lit, {x - 0.15f, 0, z - 0.15f}, {x + 0.15f, top - 0.1f, z + 0.15f}, Rgb(0.3f, 0.3f, 0.32f));
    Box(o.lit, {x - 0.35f, 0, e.lo.z}, {x + 0.35f, 0.15f, e.hi.z}, Rgb(0.3f, 0.3f, 0.32f));
  }
  // The board covers the top 1 of the collider's height, whatever that height is; the posts end
  // 0.1 below its upper edge.
  StripedBoard(o.lit, x0, x1, top - 1.0f, top, z, 0.3f, yellow, black);
  // warning lamps in the top corners, facing the runner
  for (float x : {x0 + 0.25f, x1 - 0.25f})
    o.glow.AddBox({x, top - 0.2f, z - 0.18f}, {0.3f, 0.3f, 0.08f}, Rgb(1, 0.65f, 0.1f));
}

void BarrierHigh(ObstacleLook& o, const Extents& e) {
  const float x0 = e.lo.x, x1 = e.hi.x, z = e.center().z;
  // posts just outside the board, so the gap under it stays open
  for (float x : {x0 - 0.25f, x1 + 0.25f}) {
    // Post middles lie 0.25 outside the board and are 0.34 wide, so 0.08 stays free between post
    // and board.
    Box(o.lit, {x - 0.17f, 0, z - 0.17f}, {x + 0.17f, e.hi.y, z + 0.17f}, Rgb(0.35f, 0.35f, 0.38f));
    Box(o.lit, {x - 0.25f, 0, z - 0.5f}, {x + 0.25f, 0.2f, z + 0.5f}, Rgb(0.35f, 0.35f, 0.38f));
  }
  // The board spans the collider's own height from lower to upper edge, so the drawn gap beneath
  // it matches the space that can be passed.
  StripedBoard(o.lit, x0, x1, e.lo.y, e.hi.y, z, e.size().z * 0.5f, red, white);
}

void Cones(ObstacleLook& o, const Extents& e) {
  const Color orange = Rgb(1.0f, 0.45f, 0.05f);
  const float w = e.size().x, z = e.center().z, h = e.size().y;
  for (int i = 0; i < 3; ++i) {
    // The middles of three equal parts: at 1/6, 1/2 and 5/6 of the width.
    const float x = e.lo.x + w * (i + 0.5f) / 3;
    o.lit.AddBox({x, e.lo.y + 0.06f, z}, {1.0f, 0.12f, std::min(1.0f, e.size().z)}, black);
    // The three sections take 45, 20 and 35 percent of the height, and each starts with the radius
    // the one below ends with. The first loses the 0.12 of the foot plate it stands on.
    o.lit.AddCylinder({x, e.lo.y + 0.12f, z}, 0.45f, h * 0.45f - 0.12f, 8, orange, 0.3f);
    o.lit.AddCylinder({x, e.lo.y + h * 0.45f, z}, 0.3f, h * 0.2f, 8, white, 0.22f);
    o.lit.AddCylinder({x, e.lo.y + h * 0.65f, z}, 0.22f, h * 0.35f, 8, orange, 0.05f);
  }
}

void SignalPost(ObstacleLook& o, const Extents& e) {
  const float x = e.center().x, z = e.center().z, top = e.hi.y;
  const Color dark = Rgb(0.18f, 0.18f, 0.2f);
  o.lit.AddBox({x, 0.15f, z}, {e.size().x, 0.3f, e.size().z}, Rgb(0.4f, 0.4f, 0.42f));
  // Ends at top - 2.3, which is inside the housing that begins at top - 2.5, so no gap shows
  // between them.
  o.lit.AddCylinder({x, 0.3f, z}, 0.2f, top - 2.6f, 8, Rgb(0.5f, 0.52f, 0.56f));
  o.lit.AddBox({x, top - 1.25f, z}, {e.size().x, 2.5f, e.size().z * 0.8f}, dark);
  // the unlit lenses; the live lamp sits in the upper one
  CylinderZ(o.lit, {x, top - 1.95f, e.lo.z + 0.05f}, 0.34f, 0.1f, 10, Rgb(0.12f, 0.12f, 0.12f));
  o.lit.AddBox({x, top - 0.25f, e.lo.z + 0.25f}, {0.9f, 0.1f, 0.5f}, dark);  // visor
  // A mesh of its own, because ChangeLightFence switches the material of the lamp while the post
  // keeps its own. White lets the material's tint decide the colour.
  CylinderZ(o.lamp, {x, top - 0.85f, e.lo.z + 0.02f}, 0.38f, 0.12f, 10, white);
}

// Wheels along both sides of a vehicle whose body spans x0..x1.
void Wheels(Mesh& m, float x0, float x1, float radius, const std::vector<float>& zs) {
  // The wheels are 0.6 wide with their middle 0.3 inside, so their outer faces lie flush with the
  // body. Raising them by the radius sets them on the ground.
  for (float z : zs)
    for (float x : {x0 + 0.3f, x1 - 0.3f}) CylinderX(m, {x, radius, z}, radius, 0.6f, 8, black);
}

void PoliceCar(ObstacleLook& o, const Extents& e) {
  const Color navy = Rgb(0.08f, 0.14f, 0.40f);
  // The front is at z0, the end that faces the runner; the windscreen and the headlights are
  // placed there.
  const float x0 = e.lo.x, x1 = e.hi.x, z0 = e.lo.z, z1 = e.hi.z, top = e.hi.y;
  Wheels(o.lit, x0, x1, 0.55f, {z0 + 1.4f, z1 - 1.4f});
  Box(o.lit, {x0, 0.45f, z0}, {x1, 1.9f, z1}, navy, 2);
  FaceX(o.lit, x1 + 0.02f, 0.9f, 1.7f, z0 + 1.6f, z1 - 1.6f, 1, white);  // white doors
  FaceX(o.lit, x0 - 0.02f, 0.9f, 1.7f, z0 + 1.6f, z1 - 1.6f, -1, white);
  Box(o.lit, {x0 + 0.3f, 1.9f, z0 + 1.8f}, {x1 - 0.3f, top - 0.35f, z1 - 1.6f}, white);  // cabin
  // The cabin is 0.3 narrower than the body on each side, so 0.28 puts the glass 0.02 outside its
  // wall.
  FaceX(o.lit, x1 - 0.28f, 2.05f, top - 0.5f, z0 + 2.1f, z1 - 1.9f, 1, Rgb(0.1f, 0.14f, 0.22f));
  FaceX(o.lit, x0 + 0.28f, 2.05f, top - 0.5f, z0 + 2.1f, z1 - 1.9f, -1, Rgb(0.1f, 0.14f, 0.22f));
  FaceZ(o.lit, x0 + 0.5f, x1 - 0.5f, 2.05f, top - 0.5f, z0 + 1.78f, true, Rgb(0.1f, 0.14f, 0.22f));
  // light bar: red and blue
  o.glow.AddBox({x0 + (x1 - x0) * 0.32f, top - 0.18f, (z0 + z1) * 0.5f}, {1.2f, 0.35f, 0.7f},
                Rgb(1, 0.1f, 0.1f));
  o.glow.AddBox({x0 + (x1 - x0) * 0.68f, top - 0.18f, (z0 + z1) * 0.5f}, {1.2f, 0.35f, 0.7f},
                Rgb(0.15f, 0.35f, 1));
  for (float x : {x0 + 0.7f, x1 - 0.7f})
    o.glow.AddBox({x, 1.45f, z0 - 0.02f}, {0.7f, 0.35f, 0.05f}, Rgb(1, 0.95f, 0.75f));
}

void Bus(ObstacleLook& o, const Extents& e, const Theme& t) {
  const float x0 = e.lo.x, x1 = e.hi.x, z0 = e.lo.z, z1 = e.hi.z, top = e.hi.y;
  const Color dark = Rgb(0.10f, 0.13f, 0.20f);
  Wheels(o.lit, x0, x1, 0.6f, {z0 + 2.2f, z1 - 2.6f});
  Box(o.lit, {x0, 0.6f, z0}, {x1, top - 0.35f, z1}, t.bus, 4);
  // The roof is inset and takes the last 0.35, so the bus ends exactly at the collider's top,
  // where the runner's feet would meet it.
  Box(o.lit, {x0 + 0.25f, top - 0.35f, z0 + 0.3f}, {x1 - 0.25f, top, z1 - 0.3f}, Shade(t.bus, 0.9f), 4);
  for (int s : {-1, 1}) {
    // Windows and trim lie 0.02 outside the body, so that they do not flicker against it.
    const float x = s > 0 ? x1 + 0.02f : x0 - 0.02f;
    FaceX(o.lit, x, 2.4f, top - 0.9f, z0 + 1.6f, z1 - 0.8f, s, dark, 4);
    FaceX(o.lit, x, 1.3f, 1.9f, z0 + 0.4f, z1 - 0.4f, s, t.busTrim, 4);
  }
  FaceZ(o.lit, x0 + 0.3f, x1 - 0.3f, 2.2f, top - 0.7f, z0 - 0.02f, true, dark);  // windscreen
  FaceZ(o.lit, x0 + 0.3f, x1 - 0.3f, 1.2f, 1.8f, z0 - 0.02f, true, t.busTrim);
  for (float x : {x0 + 0.6f, x1 - 0.6f})
    o.glow.AddBox({x, 1.0f, z0 - 0.03f}, {0.6f, 0.35f, 0.05f}, Rgb(1, 0.95f, 0.75f));
}

// A train car filling the extents: the theme's colour, dark window insets, a stripe, a face at each end.
void TrainBody(ObstacleLook& o, const Extents& e, const Theme& t, bool oncoming) {
  const float x0 = e.lo.x, x1 = e.hi.x, z0 = e.lo.z, z1 = e.hi.z, top = e.hi.y;
  const int slices = Slices(z1 - z0, 5);
  // The underframe is narrower and shorter than the body and fills the space from the ground to
  // 0.9.
  Box(o.lit, {x0 + 0.4f, 0, z0 + 0.5f}, {x1 - 0.4f, 0.9f, z1 - 0.5f}, Rgb(0.16f, 0.16f, 0.18f), slices);
  Box(o.lit, {x0, 0.9f, z0}, {x1, top - 0.35f, z1}, t.train, slices);
  // the roof is what the camera sees most: the main colour, a shade darker
  Box(o.lit, {x0 + 0.3f, top - 0.35f, z0 + 0.2f}, {x1 - 0.3f, top, z1 - 0.2f}, Shade(t.train, 0.78f), slices);
  for (float z = z0 + 3; z < z1 - 3; z += 8)
    o.lit.AddBox({(x0 + x1) * 0.5f, top + 0.01f, z}, {1.6f, 0.02f, 2.4f},
                 Shade(t.train, 0.6f));  // roof vents
  // The same limit as for the strip on walls; of the themes above only nightline, with 0.55,
  // passes it.
  const bool litWindows = t.litShare > 0.3f;
  for (int s : {-1, 1}) {
    const float x = s > 0 ? x1 + 0.02f : x0 - 0.02f;
    FaceX(o.lit, x, 1.6f, 2.0f, z0 + 0.3f, z1 - 0.3f, s, t.trainTrim, slices);  // stripe
    // One opening every 3.2, as long as a window of 2.2 still ends 0.8 before the car's end.
    for (float z = z0 + 1.2f; z + 2.2f < z1 - 0.8f; z += 3.2f) {
      // Makes every third opening a door. The offsets are 1.2, 4.4, 7.6, 10.8: modulo 9.6 they
      // give 1.2, 4.4, 7.6 and 1.2 again, and values below 3 are doors.
      const bool door = std::fmod(z - z0, 9.6f) < 3.0f;
      if (door)
        FaceX(o.lit, x, 1.0f, top - 1.0f, z + 0.3f, z + 1.9f, s, Shade(t.trainDark, 1.3f));
      else
        FaceX(litWindows ? o.glow : o.lit, x, 2.5f, top - 1.2f, z, z + 2.2f, s,
              litWindows ? Mix(t.windowLit, t.trainDark, 0.25f) : t.trainDark);
    }
  }
  // the ends: windscreen and lamps; the near end of an oncoming train is its front
  for (bool near : {true, false}) {
    const float z = near ? z0 - 0.02f : z1 + 0.02f;
    FaceZ(o.lit, x0 + 0.5f, x1 - 0.5f, 2.6f, top - 1.0f, z, near, t.trainDark);
    // Only the near end of an oncoming train gets the yellow band, which tells it apart from a
    // standing train.
    FaceZ(o.lit, x0 + 0.2f, x1 - 0.2f, 1.5f, 2.1f, z, near, oncoming && near ? yellow : t.trainTrim);
    for (float x : {x0 + 0.8f, x1 - 0.8f})
      FaceZ(o.lit, x - 0.35f, x + 0.35f, 1.0f, 1.45f, near ? z - 0.01f : z + 0.01f, near,
            Rgb(0.85f, 0.82f, 0.6f));
  }
  if (oncoming) {
    // headlights that come on with the horn: a white disc in a warm ring, and a lit marker lamp
    for (float x : {x0 + 0.8f, x1 - 0.8f}) {
      // Goes into `lights`, not `glow`, because these are hung under another object that can be
      // shown by itself. The disc lies 0.04 further forward than the wider ring, so the ring shows
      // around it.
      CylinderZ(o.lights, {x, 1.22f, z0 - 0.1f}, 0.36f, 0.08f, 10, Rgb(1, 1, 0.96f));
      CylinderZ(o.lights, {x, 1.22f, z0 - 0.06f}, 0.62f, 0.04f, 10, Rgb(1.0f, 0.8f, 0.35f));
    }
    o.lights.AddBox({(x0 + x1) * 0.5f, top - 0.75f, z0 - 0.06f}, {0.9f, 0.3f, 0.06f}, Rgb(1, 1, 0.9f));
  }
}

void TrainRamp(ObstacleLook& o, const ObstacleKind& kind, const Theme& t) {
  // The order of the colliders matters: 0 is the train, 1 is the ramp. The body uses the first
  // alone, since the union of both would stretch the train over the ramp.
  TrainBody(o, Of(kind.colliders[0]), t, false);
  // Without a second collider the look is just the train.
  if (kind.colliders.size() < 2) return;
  const ColliderData& r = kind.colliders[1];
  const Color neutral = Rgb(0.80f, 0.78f, 0.74f);
  // Maps a unit cube onto the ramp's collider, tilt included. The slab and its edges are therefore
  // built in fractions of the ramp: 0.5 is its top, and -0.5 to 0.5 its whole length.
  const Matrix4 m = Placed(r.center, r.rotation, r.size);
  Mesh slab;
  slab.AddBox({0, 0, 0}, {1, 1, 1}, neutral, 4);
  // darker bars across the top show the slope
  for (int i = 0; i < 7; ++i)
    slab.AddBox({0, 0.5f, -0.42f + i * 0.14f}, {0.9f, 0.04f, 0.035f}, Shade(neutral, 0.72f));
  // Both meshes are appended with the same matrix, so bars and edges follow the slab when the
  // collider changes.
  o.lit.Append(slab, m);
  // lit edges along both sides of the top and across the top end
  Mesh edges;
  for (float x : {-0.47f, 0.47f}) edges.AddBox({x, 0.55f, 0}, {0.06f, 0.12f, 1}, Rgb(0.3f, 1.0f, 0.95f), 4);
  edges.AddBox({0, 0.55f, 0.48f}, {1, 0.12f, 0.04f}, Rgb(0.3f, 1.0f, 0.95f));
  o.glow.Append(edges, m);
  // a solid side under the slope, so the ramp reads as a wedge
  const Vector3 lowEnd = Vector3(m * platform::Vector4(0, -0.5f, -0.5f, 1));
  // The middle of the slab's underside at its +z end; `lowEnd` is the same at the -z end. The code
  // takes the +z end as the upper one, so the ramp must rise in that direction.
  const Vector3 highEnd = Vector3(m * platform::Vector4(0, -0.5f, 0.5f, 1));
  const Color side = Shade(neutral, 0.8f);
  for (float x : {r.center.x - r.size.x * 0.5f, r.center.x + r.size.x * 0.5f}) {
    // The three corners of the wedge's side: the low end, the high end and the ground straight
    // below the high end. The low end is lifted to 0 if the tilted slab dips under the ground.
    const Vector3 a{x, std::max(lowEnd.y, 0.0f), lowEnd.z}, b{x, highEnd.y, highEnd.z}, c{x, 0, highEnd.z};
    const Vector3 n = x < r.center.x ? Vector3(-1, 0, 0) : Vector3(1, 0, 0);
    const std::uint32_t i = o.lit.AddVertex(a, n, side), j = o.lit.AddVertex(b, n, side),
                        k = o.lit.AddVertex(c, n, side);
    if (x < r.center.x)
      o.lit.AddTriangle(i, j, k);
    else
      o.lit.AddTriangle(i, k, j);
  }
}

void Wall(ObstacleLook& o, const Extents& e, const Theme& t) {
  const float x0 = e.lo.x, x1 = e.hi.x, z0 = e.lo.z, z1 = e.hi.z, top = e.hi.y;
  const int slices = Slices(z1 - z0, 5);
  // The harbour has a wall of its own made of containers and returns before the general one.
  if (t.name == "harbour") {
    // a row of containers on their ends
    const float step = (z1 - z0) / 5;
    // Five containers share the wall's length, each with 0.05 free at both ends. Five accents give
    // each its own colour, and the modulo covers shorter lists.
    for (int i = 0; i < 5; ++i) {
      const Color c = t.accents[static_cast<std::size_t>(i) % t.accents.size()];
      const float a = z0 + step * i + 0.05f, b = a + step - 0.1f;
      Box(o.lit, {x0, 0, a}, {x1, top, b}, c);
      for (int s : {-1, 1})
        for (float z = a + 0.5f; z < b - 0.3f; z += 1.0f)
          FaceX(o.lit, (s > 0 ? x1 : x0) + s * 0.02f, 0.3f, top - 0.3f, z, z + 0.3f, s, Shade(c, 0.7f));
    }
    return;
  }
  Box(o.lit, {x0, 0, z0}, {x1, top - 0.4f, z1}, t.wall, slices);
  // The cap sticks out 0.1 to each side but keeps to the collider's top and length.
  Box(o.lit, {x0 - 0.1f, top - 0.4f, z0}, {x1 + 0.1f, top, z1}, Shade(t.wall, 1.25f), slices);
  for (int s : {-1, 1}) {
    const float x = (s > 0 ? x1 : x0) + s * 0.02f;
    // Recessed panels, 3.4 long and 4.4 apart; one that would run past the end is left out.
    for (float z = z0 + 0.8f; z + 3.4f < z1; z += 4.4f)
      FaceX(o.lit, x, 0.8f, top - 1.2f, z, z + 3.4f, s, t.wallDark);
    if (t.litShare > 0.3f)
      FaceX(o.glow, x, top - 0.9f, top - 0.6f, z0 + 0.2f, z1 - 0.2f, s, t.accents[0], slices);
  }
  FaceZ(o.lit, x0, x1, 0.8f, top - 1.2f, z0 - 0.02f, true, t.wallDark);
}

void BonusPlatform(ObstacleLook& o, const Extents& e) {
  const Color gold = Rgb(1.0f, 0.78f, 0.22f), under = Rgb(0.45f, 0.32f, 0.55f);
  const int slices = Slices(e.size().z, 3);
  // The gold slab reaches exactly to the collider's top, so the runner stands on what is drawn.
  // The underside below it is 0.3 smaller all round.
  Box(o.lit, {e.lo.x, e.lo.y + 0.35f, e.lo.z}, e.hi, gold, slices);
  Box(o.lit, {e.lo.x + 0.3f, e.lo.y, e.lo.z + 0.3f}, {e.hi.x - 0.3f, e.lo.y + 0.35f, e.hi.z - 0.3f}, under,
      slices);
  for (float x : {e.lo.x + 0.12f, e.hi.x - 0.12f})
    o.glow.AddBox({x, e.hi.y + 0.02f, e.center().z}, {0.24f, 0.05f, e.size().z - 0.2f}, Rgb(1, 1, 0.85f),
                  slices);
  FaceZ(o.glow, e.lo.x, e.hi.x, e.hi.y - 0.25f, e.hi.y, e.lo.z - 0.02f, true, Rgb(1, 0.95f, 0.6f));
  o.glow.AddBox({e.center().x, e.lo.y - 0.02f, e.center().z}, {1.6f, 0.04f, e.size().z * 0.6f},
                Rgb(0.5f, 0.9f, 1), slices);
}

void BuildObstacleLook(ObstacleLook& o, const ObstacleKind& kind, const Theme& t) {
  // The box around all colliders serves the looks that are drawn as one body; the trains take
  // collider 0 instead.
  const Extents e = Union(kind.colliders);
  const std::string& look = kind.look;
  if (look == "barrierLow")
    BarrierLow(o, e);
  else if (look == "barrierHigh")
    BarrierHigh(o, e);
  else if (look == "cones")
    Cones(o, e);
  else if (look == "signalPost")
    SignalPost(o, e);
  else if (look == "policeCar")
    PoliceCar(o, e);
  else if (look == "bus")
    Bus(o, e, t);
  else if (look == "train")
    TrainBody(o, Of(kind.colliders[0]), t, false);
  else if (look == "trainOncoming")
    TrainBody(o, Of(kind.colliders[0]), t, true);
  else if (look == "trainRamp")
    TrainRamp(o, kind, t);
  else if (look == "wall")
    Wall(o, e, t);
  else if (look == "bonusPlatform")
    BonusPlatform(o, e);
  else
    for (const ColliderData& c : kind.colliders) {  // an unknown look: the colliders themselves
      // A unit box placed with the collider's centre, rotation and size, so tilted colliders show
      // as they are.
      Mesh box;
      box.AddBox({0, 0, 0}, {1, 1, 1}, t.train, Slices(c.size.z, 5));
      o.lit.Append(box, Placed(c.center, c.rotation, c.size));
    }
}

std::string ObstacleKey(const ObstacleKind& kind, const std::string& theme) {
  std::string key = "obstacle/";
  // Uses the name of the theme that was found, so an unknown theme and downtown share one look.
  key.append(kind.look).append("/").append(ThemeFor(theme).name);
  // The looks are sized from the colliders, so two kinds of the same look but other boxes need
  // different keys. Numbers are written with six decimals; smaller differences count as equal.
  for (const ColliderData& c : kind.colliders)
    for (const Vector3& v : {c.center, c.size, c.rotation})
      key.append("/")
          .append(std::to_string(v.x))
          .append(",")
          .append(std::to_string(v.y))
          .append(",")
          .append(std::to_string(v.z));
  return key;
}

// ---------------------------------------------------------------- pickups

struct PickupLook {
  Color color;
  // Gets the colour as an argument, so one shape can serve two items, as with Board for hoverboard
  // and hoverbike.
  std::function<void(Mesh&, const Color&)> build;
};

void Coin(Mesh& m, const Color& gold) {
  CylinderZ(m, {0, 0, 0}, 0.62f, 0.16f, 10, gold);
  const Color light = Shade(gold, 1.25f);
  for (bool front : {true, false}) {
    // The disc is 0.16 thick, so its faces lie at 0.08, and the lighter square sits 0.005 before
    // them on both sides.
    const float z = front ? -0.085f : 0.085f;
    FaceZ(m, -0.22f, 0.22f, -0.22f, 0.22f, z, front, light);
  }
}

void Key(Mesh& m, const Color& c) {
  for (int i = 0; i < 8; ++i) {  // the bow: a ring of blocks
    const float a = 6.2831853f * i / 8;
    // The piece is built around the origin and then moved, since Placed turns it about its own
    // middle.
    m.Append(
        [&] {
          Mesh b;
          b.AddBox({0, 0, 0}, {0.2f, 0.22f, 0.16f}, c);
          return b;
        }(),
        Placed({std::sin(a) * 0.32f, 0.42f + std::cos(a) * 0.32f, 0}, {0, 0, -a * 57.29578f}));
  }
  // The shaft reaches up to 0.275, into the lower part of the ring, whose centre is at 0.42 with a
  // radius of 0.32.
  m.AddBox({0, -0.15f, 0}, {0.16f, 0.85f, 0.14f}, c);
  m.AddBox({0.14f, -0.42f, 0}, {0.18f, 0.1f, 0.14f}, c);
  m.AddBox({0.14f, -0.22f, 0}, {0.14f, 0.1f, 0.14f}, c);
}

void Sneaker(Mesh& m, const Color& c) {
  m.AddBox({0, -0.35f, 0.05f}, {0.55f, 0.16f, 1.15f}, white);
  m.AddBox({0, -0.08f, 0.2f}, {0.5f, 0.4f, 0.8f}, c);
  m.AddBox({0, 0.25f, -0.2f}, {0.48f, 0.55f, 0.45f}, c);
  m.AddBox({0, 0.1f, 0.5f}, {0.3f, 0.06f, 0.35f}, white);  // laces
  // The stripes lie 0.01 outside the upper part, whose half width is 0.25.
  m.AddBox({0.27f, -0.05f, 0.05f}, {0.02f, 0.12f, 0.7f}, white);
  m.AddBox({-0.27f, -0.05f, 0.05f}, {0.02f, 0.12f, 0.7f}, white);
}

void Magnet(Mesh& m, const Color& c) {
  m.AddBox({0, -0.3f, 0}, {0.95f, 0.3f, 0.3f}, c);
  // Two arms rise from the ends of the crossbar, each with a light tip.
  for (float x : {-0.33f, 0.33f}) {
    m.AddBox({x, 0.1f, 0}, {0.3f, 0.55f, 0.3f}, c);
    m.AddBox({x, 0.5f, 0}, {0.3f, 0.25f, 0.3f}, Rgb(0.9f, 0.9f, 0.95f));
  }
}

void Jetpack(Mesh& m, const Color& c) {
  for (float x : {-0.25f, 0.25f}) {
    // Tank, nose and nozzle share their end heights, so they join without a gap: the tank runs
    // from -0.45 to 0.4, the nose starts at 0.4 and the nozzle ends at -0.45.
    m.AddCylinder({x, -0.45f, 0}, 0.22f, 0.85f, 8, c);
    m.AddCylinder({x, 0.4f, 0}, 0.22f, 0.2f, 8, Shade(c, 1.2f), 0.05f);
    m.AddCylinder({x, -0.62f, 0}, 0.12f, 0.17f, 6, Rgb(0.35f, 0.35f, 0.4f), 0.18f);
  }
  m.AddBox({0, 0, 0.18f}, {0.4f, 0.6f, 0.2f}, Rgb(0.4f, 0.4f, 0.45f));
}

void Trampoline(Mesh& m, const Color& c) {
  m.AddCylinder({0, -0.05f, 0}, 0.62f, 0.16f, 12, c);
  m.AddCylinder({0, 0.11f, 0}, 0.5f, 0.03f, 12, Rgb(0.15f, 0.15f, 0.2f));
  for (int i = 0; i < 4; ++i) {
    // The half step puts the four legs at 45, 135, 225 and 315 degrees.
    const float a = 6.2831853f * (i + 0.5f) / 4;
    m.AddBox({std::sin(a) * 0.45f, -0.35f, std::cos(a) * 0.45f}, {0.1f, 0.5f, 0.1f}, Rgb(0.85f, 0.85f, 0.9f));
  }
}

void Star(Mesh& m, const Color& c) {
  // a five-point star, thick enough to read from the side
  const float depth = 0.12f;
  for (bool front : {true, false}) {
    const float z = front ? -depth : depth;
    const Vector3 n{0, 0, front ? -1.0f : 1.0f};
    // Each face is a fan around this brighter centre, which gives a shine toward the middle.
    const std::uint32_t centre = m.AddVertex({0, 0, z}, n, Shade(c, 1.2f));
    std::uint32_t first = 0;
    for (int i = 0; i < 10; ++i) {
      // Ten rim points, 36 degrees apart: even ones are the tips at 0.7, odd ones the notches at
      // 0.28.
      const float a = 6.2831853f * i / 10, r = i % 2 ? 0.28f : 0.7f;
      const std::uint32_t v = m.AddVertex({std::sin(a) * r, std::cos(a) * r, z}, n, c);
      if (i == 0) first = v;
      // Front and back take the corners in opposite order, so that both face outward. It relies on
      // AddVertex numbering the vertices in sequence, since v - 1 is taken as the point before.
      if (i > 0) front ? m.AddTriangle(centre, v - 1, v) : m.AddTriangle(centre, v, v - 1);
    }
    // Closes the fan from the tenth point back to the first.
    front ? m.AddTriangle(centre, first + 9, first) : m.AddTriangle(centre, first, first + 9);
  }
  for (int i = 0; i < 10; ++i) {
    const float a0 = 6.2831853f * i / 10, a1 = 6.2831853f * (i + 1) / 10;
    // For i = 9 the next index is 10, which is even and so a tip again, at the same place as point
    // 0; the rim closes.
    const float r0 = i % 2 ? 0.28f : 0.7f, r1 = (i + 1) % 2 ? 0.28f : 0.7f;
    const Vector3 p0{std::sin(a0) * r0, std::cos(a0) * r0, 0}, p1{std::sin(a1) * r1, std::cos(a1) * r1, 0};
    m.AddQuad(p0 + Vector3(0, 0, -depth), p0 + Vector3(0, 0, depth), p1 + Vector3(0, 0, depth),
              p1 + Vector3(0, 0, -depth), Shade(c, 0.8f));
  }
}

void Board(Mesh& m, const Color& c) {
  m.Append(
      [&] {
        // The board is built lying flat with its stripe and two trucks, then tipped by 60 degrees
        // as a whole, which turns its top toward the viewer.
        Mesh b;
        b.AddBox({0, 0, 0}, {0.55f, 0.1f, 1.5f}, c);
        b.AddBox({0, 0.06f, 0}, {0.18f, 0.02f, 1.3f}, white);
        b.AddBox({0, -0.1f, 0.45f}, {0.4f, 0.1f, 0.12f}, Rgb(0.3f, 0.3f, 0.32f));
        b.AddBox({0, -0.1f, -0.45f}, {0.4f, 0.1f, 0.12f}, Rgb(0.3f, 0.3f, 0.32f));
        return b;
      }(),
      Placed({0, 0, 0}, {-60, 0, 0}));
}

void MysteryBox(Mesh& m, const Color& c) {
  m.AddBox({0, 0, 0}, {0.85f, 0.85f, 0.85f}, c);
  const Color gold = Rgb(1, 0.8f, 0.25f);
  // The ribbons are 0.9 wide around a box of 0.85, so they stand out by 0.025 on each side.
  m.AddBox({0, 0, 0}, {0.9f, 0.16f, 0.9f}, gold);
  m.AddBox({0, 0, 0}, {0.16f, 0.9f, 0.9f}, gold);
  m.AddBox({0, 0.5f, 0}, {0.34f, 0.14f, 0.34f}, gold);
}

void Balloon(Mesh& m, const Color& c) {
  // The sphere's underside is at -0.15, and the knot from -0.2 to -0.08 overlaps it.
  m.AddSphere({0, 0.4f, 0}, 0.55f, 6, 10, c);
  m.AddCylinder({0, -0.2f, 0}, 0.12f, 0.12f, 6, Shade(c, 0.8f), 0.04f);
  m.AddBox({0, -0.45f, 0}, {0.04f, 0.5f, 0.04f}, white);
}

void Arrow(Mesh& m, const Color& c) {
  for (int i = 0; i < 2; ++i) {
    // Two pairs of slanted bars, one 0.45 above the other; the bars of a pair are turned by
    // opposite angles and meet in the middle.
    const float y = -0.25f + i * 0.45f;
    m.Append(
        [&] {
          Mesh b;
          b.AddBox({0, 0, 0}, {0.6f, 0.16f, 0.2f}, c);
          return b;
        }(),
        Placed({-0.2f, y, 0}, {0, 0, -35}));
    m.Append(
        [&] {
          Mesh b;
          b.AddBox({0, 0, 0}, {0.6f, 0.16f, 0.2f}, c);
          return b;
        }(),
        Placed({0.2f, y, 0}, {0, 0, 35}));
  }
}

void Ring(Mesh& m, const Color& c) {
  for (int i = 0; i < 12; ++i) {
    // Twelve pieces, 30 degrees apart, on a circle of radius 0.52.
    const float a = 6.2831853f * i / 12;
    m.Append(
        [&] {
          Mesh b;
          b.AddBox({0, 0, 0}, {0.32f, 0.16f, 0.16f}, c);
          return b;
        }(),
        Placed({std::sin(a) * 0.52f, std::cos(a) * 0.52f, 0}, {0, 0, -a * 57.29578f + 90}));
  }
}

void Gem(Mesh& m, const Color& c) {
  // The lower part widens from 0.02 to 0.5 and ends at height 0, where the upper part begins with
  // the same 0.5 and the same six sides.
  m.AddCylinder({0, -0.45f, 0}, 0.02f, 0.45f, 6, Shade(c, 0.85f), 0.5f, false);
  m.AddCylinder({0, 0, 0}, 0.5f, 0.35f, 6, c, 0.25f, false);
}

void Tile(Mesh& m, const Color& c) {
  m.AddBox({0, 0, 0}, {0.9f, 0.9f, 0.18f}, white);
  // Thicker than the white plate (0.22 against 0.18), so the coloured square shows on both faces.
  m.AddBox({0, 0, 0}, {0.6f, 0.6f, 0.22f}, c);
}

// The goal items of missions: a cup, a heart and a crown.
void Cup(Mesh& m, const Color& c) {
  // The bowl widens from 0.22 at its foot to 0.5 at the rim, where the handles are attached.
  m.AddCylinder({0, -0.1f, 0}, 0.22f, 0.6f, 10, c, 0.5f);
  m.AddCylinder({0, -0.45f, 0}, 0.08f, 0.35f, 6, Shade(c, 0.85f));
  m.AddCylinder({0, -0.6f, 0}, 0.32f, 0.12f, 10, Shade(c, 0.8f));
  for (float x : {-0.5f, 0.5f}) m.AddBox({x, 0.22f, 0}, {0.1f, 0.34f, 0.1f}, Shade(c, 1.1f));
}

void Heart(Mesh& m, const Color& c) {
  // Two spheres make the lobes, and the square turned by 45 degrees below them makes the point.
  for (float x : {-0.24f, 0.24f}) m.AddSphere({x, 0.2f, 0}, 0.3f, 6, 10, c);
  m.Append(
      [&] {
        Mesh b;
        b.AddBox({0, 0, 0}, {0.5f, 0.5f, 0.36f}, c);
        return b;
      }(),
      Placed({0, -0.12f, 0}, {0, 0, 45}));
}

void Crown(Mesh& m, const Color& c) {
  m.AddCylinder({0, -0.4f, 0}, 0.5f, 0.32f, 12, c);
  for (int i = 0; i < 5; ++i) {
    const float a = 6.2831853f * i / 5;
    const Vector3 at{std::sin(a) * 0.42f, -0.08f, std::cos(a) * 0.42f};
    // Five spikes, 72 degrees apart, start just inside the band. Each is 0.42 high, and the ball
    // sits 0.46 above its base, so it rests on the tip.
    m.AddCylinder(at, 0.12f, 0.42f, 4, Shade(c, 1.15f), 0.01f, false);
    m.AddSphere(at + Vector3(0, 0.46f, 0), 0.07f, 3, 6, Rgb(0.95f, 0.2f, 0.35f));
  }
}

// Letters as blocks on a 5 x 7 grid, rows from the top: the interface font's
// capitals drawn in the track's low-poly style.
constexpr const char* blockLetters[26][7] = {
    {"01110", "10001", "10001", "11111", "10001", "10001", "10001"},  // A
    {"11110", "10001", "10001", "11110", "10001", "10001", "11110"},  // B
    {"01111", "10000", "10000", "10000", "10000", "10000", "01111"},  // C
    {"11110", "10001", "10001", "10001", "10001", "10001", "11110"},  // D
    {"11111", "10000", "10000", "11110", "10000", "10000", "11111"},  // E
    {"11111", "10000", "10000", "11110", "10000", "10000", "10000"},  // F
    {"01111", "10000", "10000", "10011", "10001", "10001", "01111"},  // G
    {"10001", "10001", "10001", "11111", "10001", "10001", "10001"},  // H
    {"11111", "00100", "00100", "00100", "00100", "00100", "11111"},  // I
    {"00111", "00010", "00010", "00010", "00010", "10010", "01100"},  // J
    {"10001", "10010", "10100", "11000", "10100", "10010", "10001"},  // K
    {"10000", "10000", "10000", "10000", "10000", "10000", "11111"},  // L
    {"10001", "11011", "10101", "10101", "10001", "10001", "10001"},  // M
    {"10001", "11001", "10101", "10011", "10001", "10001", "10001"},  // N
    {"01110", "10001", "10001", "10001", "10001", "10001", "01110"},  // O
    {"11110", "10001", "10001", "11110", "10000", "10000", "10000"},  // P
    {"01110", "10001", "10001", "10001", "10101", "10010", "01101"},  // Q
    {"11110", "10001", "10001", "11110", "10100", "10010", "10001"},  // R
    {"01111", "10000", "10000", "01110", "00001", "00001", "11110"},  // S
    {"11111", "00100", "00100", "00100", "00100", "00100", "00100"},  // T
    {"10001", "10001", "10001", "10001", "10001", "10001", "01110"},  // U
    {"10001", "10001", "10001", "10001", "10001", "01010", "00100"},  // V
    {"10001", "10001", "10001", "10101", "10101", "11011", "10001"},  // W
    {"10001", "10001", "01010", "00100", "01010", "10001", "10001"},  // X
    {"10001", "10001", "01010", "00100", "00100", "00100", "00100"},  // Y
    {"11111", "00001", "00010", "00100", "01000", "10000", "11111"},  // Z
};

void BlockLetter(Mesh& m, char letter, const Color& c) {
  const float cell = 0.22f;
  // Indexes the table directly, so the letter must be a capital from A to Z.
  const char* const* rows = blockLetters[letter - 'A'];
  // Row 0 is the top, so the height falls as the row number grows: row 0 lies at 0.66, row 6 at
  // -0.66, and column 2 is the middle. Blocks are 2 percent larger than their cell so that
  // neighbours overlap, and two shades alternate like a chessboard.
  for (int row = 0; row < 7; ++row)
    for (int column = 0; column < 5; ++column)
      if (rows[row][column] == '1')
        m.AddBox({(column - 2) * cell, (3 - row) * cell, 0}, {cell * 1.02f, cell * 1.02f, 0.3f},
                 (row + column) % 2 ? c : Shade(c, 0.9f));
}

const PickupLook& LookFor(TypeItems item) {
  static const std::map<TypeItems, PickupLook> looks = {
      {TypeItems::coin, {Rgb(1.0f, 0.78f, 0.15f), Coin}},
      {TypeItems::key, {Rgb(0.15f, 0.9f, 1.0f), Key}},
      {TypeItems::sneaker, {Rgb(0.45f, 0.95f, 0.2f), Sneaker}},
      {TypeItems::magnet, {Rgb(0.95f, 0.12f, 0.12f), Magnet}},
      {TypeItems::jetpack, {Rgb(1.0f, 0.52f, 0.08f), Jetpack}},
      {TypeItems::trampoline, {Rgb(0.2f, 0.45f, 1.0f), Trampoline}},
      {TypeItems::xpoint, {Rgb(0.68f, 0.3f, 1.0f), Star}},
      {TypeItems::hoverboard, {Rgb(1.0f, 0.3f, 0.68f), Board}},
      {TypeItems::hoverbike, {Rgb(0.3f, 1.0f, 0.75f), Board}},
      {TypeItems::mysteryBox, {Rgb(0.5f, 0.2f, 0.85f), MysteryBox}},
      {TypeItems::boxBonus, {Rgb(0.2f, 0.7f, 0.4f), MysteryBox}},
      {TypeItems::balloon, {Rgb(0.95f, 0.25f, 0.75f), Balloon}},
      {TypeItems::roadBonus, {Rgb(1.0f, 0.95f, 0.5f), Arrow}},
      {TypeItems::nextGate, {Rgb(0.6f, 0.95f, 1.0f), Ring}},
      {TypeItems::startTunner, {Rgb(0.6f, 0.95f, 1.0f), Ring}},
      {TypeItems::endTunner, {Rgb(0.6f, 0.95f, 1.0f), Ring}},
      {TypeItems::scoreBooster, {Rgb(1.0f, 0.4f, 0.2f), Gem}},
      {TypeItems::headStart, {Rgb(0.25f, 0.8f, 1.0f), Arrow}},
      {TypeItems::missions, {Rgb(0.3f, 0.85f, 0.35f), Tile}},
      {TypeItems::challenge, {Rgb(1.0f, 0.55f, 0.1f), Tile}},
  };
  auto it = looks.find(item);
  // An item without an entry is shown as a coin.
  return it != looks.end() ? it->second : looks.at(TypeItems::coin);
}

}  // namespace

namespace TrackArt {

void DecorateSegment(GameObject& root, GameObject& twoSide, const SegmentData& segment,
                     const LevelData& data) {
  const Theme& theme = ThemeFor(segment.theme);
  // Stores the name of the theme in use, which is downtown's when the segment names an unknown
  // one.
  root.AddComponent<SegmentTheme>()->theme = theme.name;
  const float laneWidth = data.tuning.laneWidth;
  // The code is in the key because it seeds the scenery's dice. Length, lane width and the ground
  // flag follow, as they decide the geometry.
  std::string key = segment.code;
  key.append("/").append(theme.name).append("/").append(std::to_string(segment.length)).append("/");
  key.append(std::to_string(laneWidth)).append(segment.ground ? "/ground" : "/sky");
  // A segment in the sky gets neither ground nor fence, just the clouds built further down.
  if (segment.ground) {
    auto ground =
        Cached<Mesh>("ground/" + key, [&](Mesh& m) { BuildGround(m, theme, segment.length, laneWidth); });
    Part(root, "GroundArt", ground, Lit());
    auto fence = Cached<Mesh>("fence/" + key,
                              [&](Mesh& m) { SideFence(m, theme, data.tuning.SideWallX(), segment.length); });
    Part(root, "SideFence", fence, Lit());
  }
  auto scenery = Cached<Scenery>("side/" + key, [&](Scenery& s) {
    // Seeded with code and theme, so a segment looks the same each time its scenery is rebuilt,
    // while another segment or theme gets a different draw. Both sides use this one sequence, left
    // first, so a change on the left shifts the right too.
    Dice dice(segment.code + theme.name);
    const float z0 = -segment.length * 0.5f, z1 = segment.length * 0.5f;
    for (int side : {-1, 1}) {
      if (!segment.ground)
        SkySide(s, dice, side, z0, z1);
      else if (theme.name == "harbour")
        HarbourSide(s, theme, dice, side, z0, z1);
      else if (theme.name == "nightline")
        NightlineSide(s, theme, dice, side, z0, z1);
      else
        DowntownSide(s, theme, dice, side, z0, z1);
    }
    // Comes last, so its draws do not disturb the buildings on either side.
    if (segment.ground && theme.name == "nightline") Spinner(s, dice);
  });
  // Scenery hangs under `twoSide`, apart from ground and fence under `root`, so it can be switched
  // off by itself.
  Part(twoSide, "Scenery", MeshOf(scenery, &Scenery::lit), Lit());
  Part(twoSide, "SceneryGlow", MeshOf(scenery, &Scenery::glow), Glow());
  // Only a nightline segment on the ground has a sign; without this test the others would get an
  // idle rotating object.
  if (!scenery->spinner.indices.empty()) {
    GameObject* sign = Part(twoSide, "NeonSpinner", MeshOf(scenery, &Scenery::spinner), Glow());
    // The sign's mesh is built around the origin, so the object is moved into place and turns
    // about its own hub.
    sign->transform().localPosition = scenery->spinnerAt;
    sign->AddComponent<RotateQuads>()->speedRotate = 60;
  }
}

void DecorateObstacle(GameObject& root, const ObstacleKind& kind, const std::string& theme) {
  // Has to come first: the builders read the first collider without a check.
  if (kind.colliders.empty()) return;
  const Theme& t = ThemeFor(theme);
  auto look =
      Cached<ObstacleLook>(ObstacleKey(kind, theme), [&](ObstacleLook& o) { BuildObstacleLook(o, kind, t); });
  GameObject* model = Part(root, "Model", MeshOf(look, &ObstacleLook::lit), Lit());
  Part(*model, "Glow", MeshOf(look, &ObstacleLook::glow), Glow());
  if (!look->lights.indices.empty()) {
    // Headlights go under the obstacle's own "Lights" child, so they appear with it. An obstacle
    // without that child gets them on the model.
    GameObject* holder = root.Find("Lights");
    Part(holder ? *holder : *model, "Headlights", MeshOf(look, &ObstacleLook::lights), Glow());
  }
  if (!look->lamp.indices.empty()) {
    // The lamp starts red; ChangeLightFence receives all three materials to choose from.
    GameObject* signal = Part(*model, "Lamp", MeshOf(look, &ObstacleLook::lamp), SignalRed());
    auto* fence = signal->AddComponent<ChangeLightFence>();
    fence->lightRed = SignalRed();
    fence->lightGreen = SignalGreen();
    fence->lightYellow = SignalYellow();
  }
}

GameObject* PickupModel(GameObject& parent, TypeItems item) {
  // Each item has its own key, so two items with the same shape and different colours do not share
  // a mesh.
  const PickupLook& look = LookFor(item);
  auto mesh =
      Cached<Mesh>("pickup/" + std::string(ToString(item)), [&](Mesh& m) { look.build(m, look.color); });
  return Part(parent, "Model", mesh, PickupGlow());
}

platform::Prefab GoalItemModel(int item) {
  static constexpr std::pair<void (*)(Mesh&, const Color&), Color> items[] = {
      {Cup, Rgb(1.0f, 0.78f, 0.2f)}, {Heart, Rgb(0.95f, 0.2f, 0.35f)}, {Crown, Rgb(0.65f, 0.35f, 1.0f)}};
  // A number outside the range takes the shape at the nearer end, while the prefab's name and the
  // cache key keep the number that was passed.
  const auto& [shape, tint] = items[std::clamp(item, 0, goalItems - 1)];
  // Shape and colour are copied into the function, because it runs later, when the prefab is
  // instantiated. The mesh is built with the first instance and shared by the following ones.
  return {"GoalItem" + std::to_string(item), [item, build = shape, color = tint](GameObject& root) {
            auto mesh = Cached<Mesh>("goal/" + std::to_string(item), [&](Mesh& m) { build(m, color); });
            Part(root, "Model", mesh, PickupGlow())->transform().localScale = {1.35f, 1.35f, 1.35f};
          }};
}

// The letter goes to BlockLetter as it is, so it must be a capital from A to Z.
platform::Prefab LetterModel(char letter) {
  return {std::string(1, letter), [letter](GameObject& root) {
            auto mesh = Cached<Mesh>(std::string("letter/") + letter,
                                     [&](Mesh& m) { BlockLetter(m, letter, Rgb(1.0f, 0.55f, 0.1f)); });
            Part(root, "Model", mesh, PickupGlow());
          }};
}

GameObject* DecoratePickup(GameObject& pickup, TypeItems item) {
  GameObject* model = PickupModel(pickup, item);
  auto* spin = model->AddComponent<SpinPickup>();
  // Coins keep their plain size and the settings SpinPickup starts with.
  if (item != TypeItems::coin) {
    // power-ups are bigger; they spin and bob about their place
    model->transform().localScale = {1.35f, 1.35f, 1.35f};
    // Spin and scale are set on the model, so the pickup object itself keeps its own place and
    // size.
    spin->speedRotate = 90;
    spin->bobHeight = 0.25f;
  }
  return model;
}

}  // namespace TrackArt
