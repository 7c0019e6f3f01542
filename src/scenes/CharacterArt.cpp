/*
 * Builds the meshes and object trees of runners, boards, the police car and shadows out of boxes,
 * cylinders, spheres and hand-made slabs. A character code leads to a look, the look to a Figure
 * of six meshes, and BuildFigure hangs those under a small skeleton. AddBackBoard and AddDazeStars
 * find their parent in that skeleton by object name, so BuildFigure has to run before them.
 * Shipped boards are built together for the current data folder and shared by the decks. For
 * figures and boards +z is ahead and y is up, and colours sit in the vertices, which lets one
 * material serve many meshes.
 */
#include "scenes/CharacterArt.hpp"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/Animator.hpp"
#include "platform/DataFile.hpp"
#include "platform/Material.hpp"
#include "platform/Mesh.hpp"
#include "platform/MeshRenderer.hpp"
#include "platform/Paths.hpp"
#include "runner/AddChangeMesh.hpp"
#include "runner/CallAniRandom.hpp"
#include "runner/ChangeMeshHoverboard.hpp"
#include "scenes/BoardLook.hpp"
#include "scenes/CharacterLook.hpp"
#include "scenes/ShippedData.hpp"
#include "scenes/TrackArt.hpp"
#include "track/LevelData.hpp"
#include "track/SpinPickup.hpp"

using platform::Color;
using platform::GameObject;
using platform::Mesh;
using platform::Vector3;

namespace {

using Look = CharacterLook;

// A code without a look gets the first look in key order, and an empty table gives the defaults of
// CharacterLook, so a figure can be built for whatever code comes in.
Look LookOf(const std::string& code) {
  const auto& looks = ReadShipped<std::map<std::string, Look>>(
      std::filesystem::path("characters") / "looks.json", &Look::Read);
  auto it = looks.find(code);
  if (it != looks.end()) return it->second;
  return looks.empty() ? Look{} : looks.begin()->second;
}

// The matrix scales first, then turns, then moves, so scale acts along the part's own axes and the
// turn is about the part's own origin.
platform::Matrix4 Placed(const Vector3& at, const Vector3& euler = {0, 0, 0},
                         const Vector3& scale = {1, 1, 1}) {
  platform::Matrix4 t =
      glm::translate(platform::Matrix4(1.0f), at) * glm::mat4_cast(platform::EulerToQuaternion(euler));
  return glm::scale(t, scale);
}

// A unit sphere stretched by the three radii, which makes an ellipsoid.
void Sphere(Mesh& m, const Vector3& at, const Vector3& radii, int rings, int sides, const Color& c) {
  Mesh part;
  part.AddSphere({0, 0, 0}, 1, rings, sides, c);
  m.Append(part, Placed(at, {0, 0, 0}, radii));
}

// Hangs from the origin down to -length, with radius at the top and endRadius at the bottom. As
// the origin is the joint, turning the object swings the limb from there.
void Limb(Mesh& m, float length, float radius, float endRadius, const Color& c, int sides = 8) {
  m.AddCylinder({0, -length, 0}, endRadius, length, sides, c, radius);
}

// The pieces of a figure, each in its own pivot's space, and the look's proportions.
struct Figure {
  // The body has its origin on the ground between the feet, the head at the neck, and the arms and
  // legs at the shoulder and the hip.
  Mesh body, head, armLeft, armRight, legLeft, legRight;
  float height = 1, width = 1;
};

// Measured on a figure of height 1 and shared by BuildPieces, which models to them, and
// BuildFigure, which puts the pivots there; changing them in one place only would pull the limbs
// off the body. The head's centre lies headY above the neck, at 2.05 + 0.64 = 2.69.
constexpr float hipY = 1.05f, shoulderY = 1.95f, neckY = 2.05f, headR = 0.56f, headY = 0.64f;

// Works in the head's space, where the neck is the origin and the face looks along +z. The hair
// joins the head's mesh, so it later scales and turns with it. A style that is not listed adds
// nothing and leaves the head bare.
void BuildHair(Figure& f, const Look& k) {
  Mesh& h = f.head;
  const Vector3 cap{0, headY + 0.1f, -0.07f};
  const auto shortHair = [&] { Sphere(h, cap, {0.6f, 0.56f, 0.6f}, 6, 12, k.hair); };
  if (k.hairStyle == "short") {
    shortHair();
  } else if (k.hairStyle == "spiky") {
    shortHair();
    for (int i = 0; i < 5; ++i) {
      // Five spikes fan out at -50, -25, 0, 25 and 50 degrees from one root. The extra translation
      // is applied before the turn, so it pushes each spike 0.1 along its own axis.
      const float a = -50.0f + 25.0f * i;
      Mesh spike;
      spike.AddCylinder({0, 0, 0}, 0.16f, 0.45f, 5, k.hair, 0.0f, false);
      h.Append(spike, Placed({0.0f, headY + 0.45f, -0.1f}, {-20, 0, a}) *
                          glm::translate(platform::Matrix4(1.0f), Vector3(0, 0.1f, 0)));
    }
  } else if (k.hairStyle == "ponytail") {
    shortHair();
    Sphere(h, {0, headY + 0.2f, -0.62f}, {0.16f, 0.16f, 0.16f}, 4, 6, k.hat);
    Sphere(h, {0, headY - 0.2f, -0.72f}, {0.2f, 0.42f, 0.2f}, 5, 8, k.hair);
  } else if (k.hairStyle == "bun") {
    shortHair();
    Sphere(h, {0, headY + 0.62f, -0.18f}, {0.28f, 0.26f, 0.28f}, 5, 8, k.hair);
  } else if (k.hairStyle == "cap") {
    shortHair();
    h.AddCylinder({0, headY + 0.22f, -0.03f}, 0.6f, 0.22f, 12, k.hat, 0.5f);
    Sphere(h, {0, headY + 0.44f, -0.03f}, {0.5f, 0.2f, 0.5f}, 4, 12, k.hat);
    h.AddBox({0, headY + 0.24f, -0.72f}, {0.62f, 0.06f, 0.42f}, k.hat);  // worn backwards
  } else if (k.hairStyle == "hood") {
    Sphere(h, {0, headY + 0.04f, -0.16f}, {0.68f, 0.68f, 0.66f}, 7, 12, k.hat);
    h.AddCylinder({0, -0.05f, -0.1f}, 0.5f, 0.2f, 10, k.hat, 0.45f);
  } else if (k.hairStyle == "beanie") {
    Sphere(h, {0, headY + 0.02f, -0.1f}, {0.6f, 0.5f, 0.58f}, 5, 12, k.hair);
    h.AddCylinder({0, headY + 0.18f, -0.03f}, 0.6f, 0.4f, 12, k.hat, 0.42f);
    h.AddCylinder({0, headY + 0.14f, -0.03f}, 0.62f, 0.14f, 12, Color::Lerp(k.hat, {1, 1, 1, 1}, 0.3f));
    Sphere(h, {0, headY + 0.7f, -0.03f}, {0.18f, 0.18f, 0.18f}, 4, 6, k.accent);
  } else if (k.hairStyle == "helmet") {
    Sphere(h, {0, headY + 0.04f, -0.02f}, {0.64f, 0.64f, 0.64f}, 7, 12, k.hat);
    h.AddBox({0, headY + 0.02f, 0.5f}, {0.8f, 0.32f, 0.2f}, k.accent);
  } else if (k.hairStyle == "peakedCap") {
    shortHair();
    h.AddCylinder({0, headY + 0.3f, -0.02f}, 0.58f, 0.34f, 12, k.hat, 0.66f);
    h.AddCylinder({0, headY + 0.34f, -0.02f}, 0.6f, 0.06f, 12, k.accent);  // the band
    h.AddBox({0, headY + 0.3f, 0.62f}, {0.7f, 0.06f, 0.36f},
             Color::Lerp(k.hat, {0, 0, 0, 1}, 0.4f));  // the peak
  } else if (k.hairStyle == "mohawk") {
    Sphere(h, {0, headY + 0.02f, -0.08f}, {0.58f, 0.5f, 0.58f}, 5, 12, Color::Lerp(k.skin, k.hair, 0.25f));
    // a crest of fins from the brow over the crown to the nape, each standing out from the head
    Mesh fin;
    fin.AddBox({0, 0.12f, 0}, {0.16f, 0.42f, 0.3f}, k.hair);
    for (int i = 0; i < 5; ++i) {
      const float a = 3.1415926f * (0.2f + 0.75f * i / 4);  // 0.2 pi over the brow to 0.95 pi at the nape
      // The turn of 90 degrees minus the fin's angle keeps it pointing outwards: the first stands
      // at 36 degrees and is tipped 54 forwards, the last at 171 degrees and is tipped 81
      // backwards.
      h.Append(fin, Placed({0, headY + 0.02f + std::sin(a) * 0.5f, -0.08f + std::cos(a) * 0.58f},
                           {90 - a * 180 / 3.1415926f, 0, 0}));
    }
  } else if (k.hairStyle == "braids") {
    // parted hair, a band across the brow, a braid down each side and a feather at the back
    shortHair();
    h.AddCylinder({0, headY + 0.12f, -0.03f}, 0.6f, 0.12f, 12, k.hat, 0.6f);
    // Four beads a side, 0.2 apart and 0.28 high, overlap into one braid.
    for (float x : {-0.5f, 0.5f})
      for (int i = 0; i < 4; ++i)
        Sphere(h, {x, headY - 0.15f - 0.2f * i, -0.12f}, {0.13f, 0.14f, 0.13f}, 3, 6, k.hair);
    Mesh feather;
    feather.AddBox({0, 0.3f, 0}, {0.12f, 0.6f, 0.04f}, k.accent);
    h.Append(feather, Placed({0.2f, headY + 0.35f, -0.55f}, {-30, 0, -20}));
  } else if (k.hairStyle == "headband") {
    // cropped hair with a tied band whose two tails fly behind
    Sphere(h, cap, {0.59f, 0.52f, 0.59f}, 6, 12, k.hair);
    h.AddCylinder({0, headY + 0.16f, -0.03f}, 0.6f, 0.16f, 12, k.hat, 0.59f);
    for (float a : {-18.0f, 18.0f}) {
      Mesh tail;
      // The box runs from the origin to 0.56 behind it, so the turn below swings the tail about
      // its knot.
      tail.AddBox({0, 0, -0.28f}, {0.1f, 0.12f, 0.56f}, k.hat);
      h.Append(tail, Placed({a * 0.006f, headY + 0.22f, -0.58f}, {12, a, 0}));
    }
  } else if (k.hairStyle == "nemes") {
    // a striped headcloth over the crown, flaps to the shoulders and a band across the brow
    Sphere(h, {0, headY + 0.06f, -0.06f}, {0.64f, 0.6f, 0.64f}, 7, 12, k.hat);
    h.AddCylinder({0, headY + 0.12f, -0.03f}, 0.65f, 0.12f, 12, k.accent, 0.65f);
    for (float x : {-0.58f, 0.58f}) {
      h.AddBox({x, headY - 0.4f, 0.08f}, {0.2f, 1.1f, 0.5f}, k.hat);
      // The stripes are 0.02 wider and deeper than the flap, so they stand out from its faces
      // instead of lying in them.
      for (int i = 0; i < 3; ++i)
        h.AddBox({x, headY - 0.1f - 0.3f * i, 0.08f}, {0.22f, 0.08f, 0.52f}, k.accent);
    }
    h.AddCylinder({0, headY - 0.9f, -0.45f}, 0.2f, 0.7f, 6, k.hat, 0.26f);
  }
}

// Adds the extra to the body or the head, whichever should carry it. BuildPieces calls this before
// it stretches the pieces, so an extra takes on the look's proportions as well. A name that is not
// listed adds nothing.
void BuildExtra(Figure& f, const Look& k) {
  if (k.extra == "backpack") {
    f.body.AddBox({0, 1.6f, -0.52f}, {0.78f, 0.85f, 0.36f}, k.accent);
    f.body.AddBox({0, 1.38f, -0.72f}, {0.56f, 0.36f, 0.12f}, Color::Lerp(k.accent, {0, 0, 0, 1}, 0.25f));
    for (float x : {-0.26f, 0.26f})
      f.body.AddBox({x, 1.8f, 0.02f}, {0.1f, 0.5f, 0.8f}, Color::Lerp(k.accent, {0, 0, 0, 1}, 0.3f));
  } else if (k.extra == "scarf") {
    f.body.AddCylinder({0, 1.92f, 0}, 0.4f, 0.2f, 10, k.accent, 0.36f);
    f.body.AddBox({0.18f, 1.62f, -0.42f}, {0.2f, 0.5f, 0.08f}, k.accent);
  } else if (k.extra == "headphones") {
    for (float x : {-0.58f, 0.58f}) {
      Mesh cup;
      // The cup is centred on its origin, half of 0.16 to each side, so the quarter turn leaves it
      // centred on the ear with its axis along x.
      cup.AddCylinder({0, -0.08f, 0}, 0.17f, 0.16f, 8, k.accent, -1, false);
      f.head.Append(cup, Placed({x, headY, 0}, {0, 0, 90}));
    }
    Mesh band;
    for (int i = 0; i <= 6; ++i) {
      // Seven blocks in steps of 30 degrees form an arch from ear to ear; the fourth, at 90
      // degrees, sits on the crown.
      const float a = 3.1415926f * i / 6;
      band.AddBox({-std::cos(a) * 0.62f, headY + std::sin(a) * 0.66f, 0}, {0.14f, 0.14f, 0.12f}, k.accent);
    }
    f.head.Append(band);
  } else if (k.extra == "guitar") {
    // slung across the back, neck up over the shoulder
    Mesh g;
    const Color dark = Color::Lerp(k.accent, {0, 0, 0, 1}, 0.45f);
    Sphere(g, {0, -0.25f, 0}, {0.42f, 0.4f, 0.12f}, 3, 10, k.accent);
    Sphere(g, {0, 0.2f, 0}, {0.32f, 0.3f, 0.12f}, 3, 10, k.accent);
    g.AddCylinder({0, -0.1f, -0.11f}, 0.1f, 0.02f, 8, dark);
    g.AddBox({0, 0.85f, 0}, {0.12f, 1.0f, 0.08f}, dark);
    g.AddBox({0, 1.42f, 0}, {0.18f, 0.22f, 0.1f}, dark);
    // The guitar is modelled upright about its own origin and tilted as a whole here, so its parts
    // stay lined up.
    f.body.Append(g, Placed({0, 1.45f, -0.5f}, {0, 0, -30}));
  } else if (k.extra == "collar") {
    // a broad collar of bands over the shoulders
    f.body.AddCylinder({0, 1.86f, 0}, 0.62f, 0.16f, 12, k.hat, 0.5f);
    f.body.AddCylinder({0, 1.74f, 0}, 0.6f, 0.12f, 12, k.accent, 0.58f);
  } else if (k.extra == "glasses") {
    // big party shades on the face
    for (float x : {-0.2f, 0.2f}) f.head.AddBox({x, headY + 0.05f, 0.52f}, {0.3f, 0.2f, 0.06f}, k.accent);
    f.head.AddBox({0, headY + 0.12f, 0.53f}, {0.7f, 0.05f, 0.05f}, k.accent);
  }
}

// Models each piece at height and width 1, with hair and extras included, and applies the look's
// proportions at the very end. New parts belong above that last step, or they will not be
// stretched with the rest.
Figure BuildPieces(const Look& k) {
  Figure f;
  const Color dark{0.1f, 0.1f, 0.12f, 1};
  // body: hips in the trousers' colour, a rounded torso in the top's
  Sphere(f.body, {0, 1.12f, 0}, {0.5f, 0.26f, 0.38f}, 4, 10, k.bottom);
  f.body.Append(
      [&] {
        Mesh t;
        // A round cylinder, flattened to 0.74 of its depth when appended: 0.52 at the waist
        // becomes about 0.38. The band on the front is placed to stand just clear of that surface.
        t.AddCylinder({0, 0, 0}, 0.52f, 0.9f, 12, k.top, 0.46f);
        return t;
      }(),
      Placed({0, 1.1f, 0}, {0, 0, 0}, {1, 1, 0.74f}));
  Sphere(f.body, {0, 2.0f, 0}, {0.46f, 0.14f, 0.34f}, 3, 12, k.top);
  f.body.AddBox({0, 1.35f, 0.37f}, {0.5f, 0.12f, 0.04f}, k.accent);  // a band across the front
  BuildExtra(f, k);
  // head, pivot at the neck
  f.head.AddCylinder({0, -0.05f, 0}, 0.16f, 0.2f, 8, k.skin);
  Sphere(f.head, {0, headY, 0}, {headR, headR * 0.96f, headR * 0.94f}, 8, 12, k.skin);
  for (float x : {-0.2f, 0.2f}) {
    Sphere(f.head, {x, headY + 0.04f, 0.47f}, {0.075f, 0.1f, 0.06f}, 3, 6, dark);
    Sphere(f.head, {x * 1.1f, headY - 0.14f, 0.45f}, {0.09f, 0.06f, 0.04f}, 2, 6,
           Color::Lerp(k.skin, {1, 0.4f, 0.4f, 1}, 0.35f));
  }
  f.head.AddBox({0, headY - 0.24f, 0.5f}, {0.16f, 0.04f, 0.04f}, Color::Lerp(k.skin, dark, 0.6f));
  Sphere(f.head, {0, headY - 0.04f, 0.55f}, {0.07f, 0.08f, 0.06f}, 3, 6, Color::Lerp(k.skin, dark, 0.1f));
  BuildHair(f, k);
  // arms hang from the shoulders: sleeve, forearm, hand
  for (Mesh* arm : {&f.armLeft, &f.armRight}) {
    Sphere(*arm, {0, -0.02f, 0}, {0.2f, 0.2f, 0.2f}, 4, 8, k.top);
    Limb(*arm, 0.55f, 0.18f, 0.16f, k.top);
    arm->Append(
        [&] {
          Mesh fore;
          // Starts where the sleeve ends, at -0.55, and reaches -0.85, inside the hand around
          // -0.92, so no gap shows.
          Limb(fore, 0.3f, 0.13f, 0.12f, k.skin);
          return fore;
        }(),
        Placed({0, -0.55f, 0}));
    Sphere(*arm, {0, -0.92f, 0.02f}, {0.17f, 0.17f, 0.17f}, 4, 8, k.skin);
  }
  // legs stand on the ground from the hips: trousers and a chunky shoe pointing ahead
  for (Mesh* leg : {&f.legLeft, &f.legRight}) {
    // The trouser leg stops at -0.85, inside the shoe, which spans -0.77 to -1.05. Shoe and sole
    // both end at -hipY, the ground when the pivot is at hip height.
    Limb(*leg, hipY - 0.2f, 0.24f, 0.2f, k.bottom);
    leg->AddBox({0, -hipY + 0.14f, 0.1f}, {0.42f, 0.28f, 0.66f}, k.shoes);
    leg->AddBox({0, -hipY + 0.03f, 0.1f}, {0.44f, 0.06f, 0.68f}, Color::Lerp(k.shoes, dark, 0.5f));
  }
  // the look's proportions: limbs and body stretched, the head sized about the neck
  const Vector3 stretch{k.width, k.height, k.width};
  for (Mesh* piece : {&f.body, &f.armLeft, &f.armRight, &f.legLeft, &f.legRight}) {
    // Append adds to what a mesh already holds, so the piece is moved out and reset to an empty
    // mesh before the stretched copy goes in. Without the reset its contents after the move would
    // be unspecified.
    Mesh plain = std::move(*piece);
    *piece = Mesh{};
    piece->Append(plain, glm::scale(platform::Matrix4(1.0f), stretch));
  }
  // The head takes one factor in all directions and ignores height and width, so a tall or broad
  // look keeps a round head. The neck is the origin and stays where it is.
  Mesh plainHead = std::move(f.head);
  f.head = Mesh{};
  f.head.Append(plainHead, glm::scale(platform::Matrix4(1.0f), Vector3(k.head)));
  f.height = k.height;
  f.width = k.width;
  return f;
}

// One material for all figures; a change to it shows on every one of them.
const std::shared_ptr<platform::Material>& FigureMaterial() {
  static const auto material = std::make_shared<platform::Material>("Figure");
  return material;
}

// Makes a child with its origin at the joint. The mesh has to be modelled around that joint, as
// there is no offset between the two.
GameObject* Piece(GameObject& parent, const std::string& name, const Vector3& pivot,
                  std::shared_ptr<Mesh> mesh) {
  GameObject* o = parent.engine().CreateGameObject(name, &parent);
  o->transform().localPosition = pivot;
  o->AddComponent<platform::MeshRenderer>(std::move(mesh), FigureMaterial());
  return o;
}

// One shared set of meshes per look, freed with the last figure wearing it.
std::shared_ptr<Figure> FigureFor(const std::string& code) {
  // The entries are weak, so the cache alone keeps no figure alive. The data folder is part of the
  // key, because the same code may have another look in another folder.
  static std::map<std::string, std::weak_ptr<Figure>> cache;
  const std::string key = platform::DataRoot().string() + "#" + code;
  // A code asked for the first time gives an empty entry, and one whose figures are all gone gives
  // an expired entry; both fail to lock and lead to a new build.
  if (auto f = cache[key].lock()) return f;
  auto f = std::make_shared<Figure>(BuildPieces(LookOf(code)));
  cache[key] = f;
  return f;
}

// ---------------------------------------------------------------- boards

// Boards are drawn at 4 units a metre, twice the figures' scale, so they read under the feet.
constexpr float unitsPerCentimetre = 0.04f;
constexpr float deckThickness = 0.14f;

// A slab between y0 and y1 whose outline is `outline` (x, z), star-shaped about the origin.
void Slab(Mesh& m, const std::vector<platform::Vector2>& outline, float y0, float y1, const Color& top,
          const Color& side) {
  // The top and the underside are fans around a centre vertex, which is why the outline must be
  // visible in full from the origin. They keep separate rim vertices since their normals point
  // opposite ways.
  const std::size_t n = outline.size();
  const std::uint32_t upCentre = m.AddVertex({0, y1, 0}, {0, 1, 0}, top);
  const std::uint32_t downCentre = m.AddVertex({0, y0, 0}, {0, -1, 0}, side);
  std::vector<std::uint32_t> up, down;
  for (const platform::Vector2& p : outline) {
    up.push_back(m.AddVertex({p.x, y1, p.y}, {0, 1, 0}, top));
    down.push_back(m.AddVertex({p.x, y0, p.y}, {0, -1, 0}, side));
  }
  for (std::size_t i = 0; i < n; ++i) {
    // Wraps around, so the last point joins the first and closes the rim.
    const std::size_t j = (i + 1) % n;
    // The two fans run in opposite directions so that each faces outwards. This relies on the
    // outline going from +x towards +z, as Outline gives it; a reversed outline would turn all
    // faces inwards.
    m.AddTriangle(upCentre, up[j], up[i]);
    m.AddTriangle(downCentre, down[i], down[j]);
    const platform::Vector2& a = outline[i];
    const platform::Vector2& b = outline[j];
    m.AddQuad({a.x, y0, a.y}, {a.x, y1, a.y}, {b.x, y1, b.y}, {b.x, y0, b.y}, side);
  }
}

// A rounded outline of `length` (z) by `width` (x): `round` 2 is an ellipse, higher is squarer;
// `nose` and `tail` narrow the ends to a point (0 keeps them, 1 is a point).
std::vector<platform::Vector2> Outline(float length, float width, float round, float nose = 0, float tail = 0,
                                       int points = 20) {
  std::vector<platform::Vector2> out;
  for (int i = 0; i < points; ++i) {
    const float a = 6.2831853f * i / points;
    // The power works on the absolute value and the sign is put back afterwards, since a
    // fractional power of a negative number is not a number. With round 4 the exponent is 0.5: at
    // 45 degrees 0.71 becomes 0.84, pushing the corner outwards.
    const float c = std::cos(a), s = std::sin(a);
    const float x = std::copysign(std::pow(std::abs(c), 2 / round), c) * width * 0.5f;
    const float z = std::copysign(std::pow(std::abs(s), 2 / round), s) * length * 0.5f;
    // Runs from -1 at the tail to 1 at the nose; length must not be zero. The narrowing grows with
    // its square, so a nose of 0.9 leaves 0.775 of the width halfway to the tip and 0.1 at the
    // tip.
    const float end = z / (length * 0.5f);
    const float narrow = 1 - (end > 0 ? nose : tail) * end * end;
    out.push_back({x * narrow, z});
  }
  return out;
}

// The point given is the centre of the lower face, not the middle of the disc.
void Disc(Mesh& m, const Vector3& at, float radius, float height, const Color& c, int sides = 12) {
  m.AddCylinder(at, radius, height, sides, c, -1, false);
}

// The deck's top lies at y 0, where the rider's feet go, and its thickness extends downwards. The
// nose is at +z. Sizes are fractions of L and W so that a shape follows the board's measures. A
// shape that is not listed gets no deck, only the glow slab added at the end.
std::shared_ptr<Mesh> BuildBoard(const BoardLook& b) {
  auto m = std::make_shared<Mesh>();
  // The default board of 75 by 24 centimetres becomes 3 by 0.96 units.
  const float L = b.length * unitsPerCentimetre, W = b.width * unitsPerCentimetre;
  const float top = 0, bottom = -deckThickness;
  const Color edge = Color::Lerp(b.deck, {0, 0, 0, 1}, 0.35f);
  const auto deck = [&](const std::vector<platform::Vector2>& outline) {
    Slab(*m, outline, bottom, top, b.deck, edge);
  };
  // A strip 0.02 thick resting on the deck. z0 must be the smaller of the two, as the box's length
  // is z1 - z0.
  const auto stripe = [&](float x, float width, float z0, float z1, const Color& c) {
    m->AddBox({x, top + 0.01f, (z0 + z1) * 0.5f}, {width, 0.02f, z1 - z0}, c);
  };
  if (b.shape == "classic") {
    deck(Outline(L, W, 4));
    stripe(0, W * 0.22f, -L * 0.42f, L * 0.42f, b.stripe);
  } else if (b.shape == "pointed") {
    deck(Outline(L, W, 4, 0.9f, 0.2f));
    stripe(0, W * 0.14f, -L * 0.4f, L * 0.3f, b.stripe);
    for (float side : {-1.0f, 1.0f}) {  // two tail fins
      Mesh fin;
      // The fin's foot is at its origin, so the lean given below leaves it standing on the deck.
      fin.AddBox({0, 0.18f, 0}, {0.05f, 0.36f, 0.42f}, b.stripe);
      m->Append(fin, Placed({side * W * 0.36f, top, -L * 0.38f}, {0, 0, side * 20}));
    }
  } else if (b.shape == "split") {
    // The front part ends at -0.36 L while the prongs run from about -0.08 L to -0.53 L, so they
    // overlap it and look joined. Between them a gap of 0.24 W makes the fork.
    deck(Outline(L * 0.72f, W, 4, 0.3f, 0));
    for (float side : {-1.0f, 1.0f}) {  // a forked tail
      Mesh prong;
      Slab(prong, Outline(L * 0.45f, W * 0.36f, 3, 0, 0.6f, 12), bottom, top, b.deck, edge);
      m->Append(prong, Placed({side * W * 0.3f, 0, -L * 0.3f}));
    }
    stripe(0, W * 0.5f, -L * 0.05f, L * 0.05f, b.stripe);
  } else if (b.shape == "speedster") {
    deck(Outline(L, W, 4, 0.55f, 0.25f));
    // The rails further down are a tenth thicker than the deck, so they rise a little above and
    // below it and their faces do not coincide.
    for (float x : {-W * 0.18f, W * 0.18f}) stripe(x, W * 0.1f, -L * 0.42f, L * 0.32f, b.stripe);
    for (float x : {-W * 0.5f, W * 0.5f})  // glowing side rails
      m->AddBox({x, top - deckThickness * 0.5f, -L * 0.05f}, {0.08f, deckThickness * 1.1f, L * 0.75f},
                b.glow);
  } else if (b.shape == "wide") {
    deck(Outline(L, W, 7));
    Disc(*m, {0, top, 0}, W * 0.3f, 0.03f, b.stripe);
    stripe(0, W * 0.9f, L * 0.36f, L * 0.42f, b.stripe);
    stripe(0, W * 0.9f, -L * 0.42f, -L * 0.36f, b.stripe);
  } else if (b.shape == "bunny") {
    deck(Outline(L, W, 3));
    for (float side : {-1.0f, 1.0f}) {  // ears at the nose, a round tail behind
      Mesh ear;
      ear.AddSphere({0, 0, 0}, 1, 4, 8, b.stripe);
      // An ear is 0.36 from middle to tip and sits 0.32 above the deck, so its foot sinks in
      // slightly and does not float.
      m->Append(
          ear, Placed({side * W * 0.22f, top + 0.32f, L * 0.4f}, {-15, 0, side * 15}, {0.14f, 0.36f, 0.06f}));
    }
    Sphere(*m, {0, top + 0.12f, -L * 0.5f}, {0.2f, 0.2f, 0.2f}, 4, 8, b.stripe);
    Sphere(*m, {0, top + 0.01f, 0}, {W * 0.22f, 0.02f, W * 0.22f}, 2, 10, b.glow);
  } else if (b.shape == "guitar") {
    // a body of two lobes behind, the neck ahead with its head
    Mesh lobes;
    // Both lobes start at the underside and are one deck thick, so they end level with y 0. The
    // neck starts at 0.05 L, inside the front lobe, and its head ends at 0.58 L, past the usual
    // half length.
    Disc(lobes, {0, bottom, -L * 0.28f}, W * 0.62f, deckThickness, b.deck, 14);
    Disc(lobes, {0, bottom, -L * 0.02f}, W * 0.46f, deckThickness, b.deck, 14);
    m->Append(lobes);
    m->AddBox({0, top - deckThickness * 0.5f, L * 0.28f}, {W * 0.22f, deckThickness, L * 0.46f}, b.stripe);
    m->AddBox({0, top - deckThickness * 0.5f, L * 0.53f}, {W * 0.36f, deckThickness, L * 0.1f}, b.stripe);
    Disc(*m, {0, top, -L * 0.12f}, W * 0.14f, 0.02f, b.stripe);
    for (float x : {-W * 0.05f, W * 0.05f}) stripe(x, 0.02f, -L * 0.3f, L * 0.5f, b.glow);
  } else if (b.shape == "wings") {
    deck(Outline(L, W * 0.7f, 4, 0.4f, 0.2f));
    for (float side : {-1.0f, 1.0f}) {  // wings swept back from the middle
      Mesh wing;
      // The outline is symmetric, so both sides use the same one and only the offset and the sweep
      // change sign. A wing spans 1.1 W around 0.65 W; its inner end at about 0.1 W is therefore
      // hidden in the deck. The stripe lies towards the outer end, hence its own sign.
      Slab(wing, Outline(W * 0.5f, W * 1.1f, 3, 0.5f, 0, 12), bottom * 0.6f, top, b.deck, edge);
      wing.AddBox({side * W * 0.4f, top + 0.01f, 0}, {W * 0.3f, 0.02f, W * 0.16f}, b.stripe);
      m->Append(wing, Placed({side * W * 0.65f, 0, -L * 0.05f}, {0, side * 25, 0}));
    }
    stripe(0, W * 0.12f, -L * 0.4f, L * 0.4f, b.stripe);
  } else if (b.shape == "shell") {
    deck(Outline(L, W, 2.2f, 0.15f, 0.3f));
    Sphere(*m, {0, top, -L * 0.02f}, {W * 0.36f, 0.16f, L * 0.36f}, 3, 10, b.stripe);  // the dome
    // The plates' tops reach 0.18, above the dome's 0.16, so the middle one shows as well.
    for (const platform::Vector2& p : {platform::Vector2{0, 0},
                                       {-W * 0.18f, L * 0.16f},
                                       {W * 0.18f, L * 0.16f},
                                       {-W * 0.18f, -L * 0.18f},
                                       {W * 0.18f, -L * 0.18f}})
      Sphere(*m, {p.x, top + 0.12f, p.y}, {W * 0.1f, 0.06f, W * 0.1f}, 2, 6, b.deck);  // plates
    for (float side : {-1.0f, 1.0f})
      for (float end : {-1.0f, 1.0f})  // flippers
        Sphere(*m, {side * W * 0.48f, bottom * 0.5f, end * L * 0.28f}, {0.22f, 0.05f, 0.14f}, 2, 6, edge);
  } else if (b.shape == "turbo") {
    deck(Outline(L, W * 0.8f, 5, 0.3f, 0));
    for (float side : {-1.0f, 1.0f}) {  // twin jets with glowing nozzles
      Mesh jet;
      // Built upright with the nozzle at its foot, then laid down by the quarter turn: the foot
      // lies at the tail and the jet reaches forward to the middle of the board.
      jet.AddCylinder({0, 0, 0}, 0.2f, L * 0.5f, 10, b.stripe, 0.16f, true);
      Disc(jet, {0, -0.02f, 0}, 0.15f, 0.03f, b.glow, 10);
      m->Append(jet, Placed({side * W * 0.46f, bottom * 0.5f, -L * 0.5f}, {90, 0, 0}));
    }
    m->AddBox({0, top + 0.18f, -L * 0.44f}, {W * 0.8f, 0.05f, 0.24f}, b.stripe);  // the spoiler
    for (float x : {-W * 0.25f, W * 0.25f})
      m->AddBox({x, top + 0.08f, -L * 0.44f}, {0.06f, 0.16f, 0.08f}, edge);
    stripe(0, W * 0.16f, -L * 0.3f, L * 0.42f, b.stripe);
  }
  // the glow it hovers on
  Slab(*m, Outline(L * 0.7f, W * 0.5f, 3, 0, 0, 12), bottom - 0.06f, bottom, b.glow, b.glow);
  return m;
}

// Shared by the shipped boards, like FigureMaterial by the figures.
const std::shared_ptr<platform::Material>& BoardMaterial() {
  static const auto material = std::make_shared<platform::Material>("Board");
  return material;
}

std::vector<BoardLook> ReadBoards(const platform::DataFile& file) { return BoardLook::Read(file); }

// The shipped boards' looks, built once per data folder.
const std::vector<SetupMeshHoverboard>& ShippedLooks() {
  static std::mutex mutex;
  static std::filesystem::path folder;
  static std::vector<SetupMeshHoverboard> looks;
  // The parsed boards are fetched before the lock is taken; the lock covers the check and the
  // rebuilding of the list.
  const std::vector<BoardLook>& boards =
      ReadShipped<std::vector<BoardLook>>(std::filesystem::path("characters") / "boards.json", &ReadBoards);
  std::lock_guard lock(mutex);
  // A change of data folder clears the list and fills it anew, so a reference or pointer into it
  // must not be kept across such a change. The shared mesh pointers copied from it stay valid.
  if (folder != platform::DataRoot() || looks.empty()) {
    folder = platform::DataRoot();
    looks.clear();
    for (const BoardLook& board : boards) looks.push_back({board.code, BuildBoard(board), BoardMaterial()});
  }
  return looks;
}

}  // namespace

namespace CharacterArt {

// Hangs the shared meshes under root as Hips, Body and the body's Head, arms and legs. The names
// matter, as other functions here find the pieces by path. Root's origin is on the ground between
// the feet.
void BuildFigure(GameObject& root, const std::string& code) {
  const std::shared_ptr<Figure> f = FigureFor(code);
  // Each pointer leads to one mesh but shares ownership of the whole Figure. The set thus lives as
  // long as one renderer holds a piece of it, which is what the weak cache in FigureFor counts on.
  auto share = [&](Mesh Figure::*m) { return std::shared_ptr<Mesh>(f, &((*f).*m)); };
  const float h = f->height, w = f->width;
  // the skeleton: "Hips" turns the whole figure about the hips, the limbs hang from the body
  GameObject* hips = root.engine().CreateGameObject("Hips", &root);
  // Hips goes up to hip height and Body down again by the same amount, so the body's origin is
  // back on the ground while a turn of Hips still pivots at the hips.
  hips->transform().localPosition = {0, hipY * h, 0};
  GameObject* body = Piece(*hips, "Body", {0, -hipY * h, 0}, share(&Figure::body));
  Piece(*body, "Head", {0, neckY * h, 0}, share(&Figure::head));
  GameObject* left = Piece(*body, "ArmLeft", {-0.64f * w, shoulderY * h, 0}, share(&Figure::armLeft));
  GameObject* right = Piece(*body, "ArmRight", {0.64f * w, shoulderY * h, 0}, share(&Figure::armRight));
  // Both arms are tilted 8 degrees outwards, which keeps the hands off the hips.
  left->transform().SetLocalEulerAngles({0, 0, -8});
  right->transform().SetLocalEulerAngles({0, 0, 8});
  // The pivot rises with the same factor that lengthens the leg: at height 1.2 the hip is at 1.26
  // and the leg is 1.26 long, so the soles still touch the ground.
  Piece(*body, "LegLeft", {-0.27f * w, hipY * h, 0}, share(&Figure::legLeft));
  Piece(*body, "LegRight", {0.27f * w, hipY * h, 0}, share(&Figure::legRight));
  // a ridden board stays level under the feet whatever the clips do to the hips
  root.engine().CreateGameObject(boneSkis, &root);
}

// Needs the tree BuildFigure makes and returns null without it. The holder is a child of the body,
// so the board follows its movements, and it is returned for the caller to handle.
GameObject* AddBackBoard(GameObject& root, const std::string& code) {
  GameObject* body = root.Find("Hips/Body");
  if (!body) return nullptr;
  const Look look = LookOf(code);
  // slung across the back, over a backpack or a guitar
  const float behind = look.extra == "backpack" ? 0.36f : look.extra == "guitar" ? 0.26f : 0;
  GameObject* holder = root.engine().CreateGameObject("BackSkis", body);
  // With a backpack at width 1 the board sits at -0.5 - 0.36 = -0.86, behind the pack's back at
  // -0.70; with nothing on the back it is at -0.5.
  holder->transform().localPosition = {0, 1.55f * look.height, -0.5f * look.width - behind};
  holder->transform().SetLocalEulerAngles({0, 0, 35});
  // Half size: a board of 3 units takes up 1.5 on the back.
  holder->transform().localScale = {0.5f, 0.5f, 0.5f};
  // stood on its tail, its top away from the back
  AddDeck(*holder)->transform().SetLocalEulerAngles({-90, 0, 0});
  return holder;
}

// Puts a ring of stars on the head so that it tilts along with it, or returns null if the figure
// has no head. Each call creates another ring, so a caller that wants a single one must keep the
// result.
GameObject* AddDazeStars(GameObject& root) {
  GameObject* head = root.Find("Hips/Body/Head");
  if (!head) return nullptr;
  // Mesh and material are built at the first call and shared by later rings.
  static const auto mesh = [] {
    auto m = std::make_shared<Mesh>();
    constexpr int stars = 3;
    for (int i = 0; i < stars; ++i) {
      const float a = 6.2831853f * i / stars;
      // a small gold diamond on a ring over the head
      Sphere(*m, {0.62f * std::cos(a), 0, 0.62f * std::sin(a)}, {0.13f, 0.13f, 0.05f}, 2, 4,
             {1, 0.86f, 0.2f, 1});
    }
    return m;
  }();
  static const auto material = [] {
    auto m = std::make_shared<platform::Material>("DazeStars");
    m->emission = 0.8f;
    return m;
  }();
  GameObject* ring = root.engine().CreateGameObject("DazeStars", head);
  // Above the crown, which is at about 1.18 over the neck for a head of size 1.
  ring->transform().localPosition = {0, 1.3f, 0};
  ring->AddComponent<platform::MeshRenderer>(mesh, material);
  auto* spin = ring->AddComponent<SpinPickup>();
  spin->speedRotate = 220;
  spin->bobHeight = 0.06f;
  return ring;
}

// Builds a new mesh on each call, unlike BoardLooks, which hands out the shared ones.
std::shared_ptr<Mesh> BoardMesh(const BoardLook& board) { return BuildBoard(board); }

const std::vector<SetupMeshHoverboard>& BoardLooks() { return ShippedLooks(); }

// Makes a deck that shows the first shipped board to begin with. If no board could be read, its
// renderer is left without mesh and material.
GameObject* AddDeck(GameObject& parent) {
  const std::vector<SetupMeshHoverboard>& looks = ShippedLooks();
  GameObject* deck = parent.engine().CreateGameObject("Deck", &parent);
  auto* renderer = deck->AddComponent<platform::MeshRenderer>();
  if (!looks.empty()) {
    renderer->mesh = looks.front().mesh;
    renderer->material = looks.front().material;
  }
  // The list is fetched when this build function runs, not now, so it matches the data folder in
  // use at that time.
  deck->AddComponent<AddChangeMesh>()->objectCheck = {
      "ChangeMeshHoverboard",
      [](GameObject& child) { child.AddComponent<ChangeMeshHoverboard>()->listHoverboard = ShippedLooks(); }};
  return deck;
}

// Looks through the level's obstacle kinds for a police car; with several, the last one visited is
// taken. Without one the prefab returned is empty and has no build function.
platform::Prefab PoliceCarPrefab(const LevelData& level) {
  const ObstacleKind* car = nullptr;
  for (const auto& [name, kind] : level.kinds)
    if (kind.look == "policeCar") car = &kind;
  if (!car) return {};
  // The kind is copied into the prefab, so it can be built after the level data is gone. The build
  // needs at least one collider in the kind, since the first one gives the height of the lamps.
  return {"PoliceCar", [kind = *car](GameObject& root) {
            TrackArt::DecorateObstacle(root, kind, "downtown");
            // the flash: a brighter red and blue over the light bar, in turns
            static const auto flashMaterial = [] {
              auto m = std::make_shared<platform::Material>("Flash");
              m->emission = 1;
              return m;
            }();
            const auto lamp = [](const platform::Color& c) {
              auto m = std::make_shared<platform::Mesh>();
              m->AddBox({0, 0, 0}, {1.4f, 0.45f, 0.85f}, c);
              return m;
            };
            static const auto red = lamp({1, 0.35f, 0.3f, 1}), blue = lamp({0.4f, 0.6f, 1, 1});
            platform::Engine& engine = root.engine();
            // The upper face of the first collider: its centre plus half its height.
            const float top = kind.colliders.front().center.y + kind.colliders.front().size.y * 0.5f;
            GameObject* flash = engine.CreateGameObject("Flash", &root);
            GameObject* left = engine.CreateGameObject("FlashRed", flash);
            GameObject* right = engine.CreateGameObject("FlashBlue", flash);
            // Each lamp is 1.4 wide and centred 0.72 from the middle, which leaves a gap of 0.04
            // between red and blue.
            left->transform().localPosition = {-0.72f, top - 0.18f, 0};
            right->transform().localPosition = {0.72f, top - 0.18f, 0};
            left->AddComponent<platform::MeshRenderer>(red, flashMaterial);
            right->AddComponent<platform::MeshRenderer>(blue, flashMaterial);
            // Both start dark; the Flash state is what turns them on.
            left->SetActive(false);
            right->SetActive(false);
            auto* animator = flash->AddComponent<platform::Animator>();
            animator->AddState({.name = "Idle"});
            // The curve below keeps references and checks them on every use, so a lamp that has
            // been destroyed is skipped.
            platform::Ref<GameObject> redRef = left, blueRef = right;
            animator->AddState(
                {.name = "Flash", .duration = 1.2f, .next = "Idle", .curve = [redRef, blueRef](float t) {
                   // Even beats light red, odd ones blue: t 0.3 gives beat 2 and red, t 0.4 gives
                   // beat 3 and blue. From t 1 on both are switched off, so neither stays lit once
                   // the state returns to Idle.
                   const int beat = static_cast<int>(t * 8);
                   const bool on = t < 1;
                   if (GameObject* r = redRef.get()) r->SetActive(on && beat % 2 == 0);
                   if (GameObject* b = blueRef.get()) b->SetActive(on && beat % 2 == 1);
                 }});
            animator->AddTransition("Idle", "TriPlay", "Flash");
            auto* random = flash->AddComponent<CallAniRandom>();
            random->myAnimator = animator;
          }};
}

// The disc is built once with radius 1 and scaled per object, so shadows of different sizes share
// a mesh.
platform::Prefab ShadowPrefab(float radius) {
  return {"Shadow", [radius](GameObject& root) {
            // a soft dark disc: a darker core inside a fainter ring
            static const auto mesh = [] {
              auto m = std::make_shared<Mesh>();
              constexpr int sides = 14;
              // Both are black and differ in alpha only. The core is even up to 0.6 of the radius
              // and fades from there to nothing at the rim.
              const Color core{0, 0, 0, 0.45f}, rim{0, 0, 0, 0};
              const std::uint32_t centre = m->AddVertex({0, 0, 0}, {0, 1, 0}, core);
              for (int i = 0; i < sides; ++i) {
                const float a = 6.2831853f * i / sides;
                m->AddVertex({0.6f * std::cos(a), 0, 0.6f * std::sin(a)}, {0, 1, 0}, core);
                m->AddVertex({std::cos(a), 0, std::sin(a)}, {0, 1, 0}, rim);
              }
              for (int i = 0; i < sides; ++i) {
                // Vertex 0 is the centre and each side adds an inner and an outer one, so side 0
                // has 1 and 2 and side 13 has 27 and 28. The modulo leads side 13 back to 1 and 2.
                const std::uint32_t in = 1 + 2 * i, out = in + 1;
                const std::uint32_t nextIn = 1 + 2 * ((i + 1) % sides), nextOut = nextIn + 1;
                m->AddTriangle(centre, nextIn, in);
                m->AddTriangle(in, nextIn, nextOut);
                m->AddTriangle(in, nextOut, out);
              }
              return m;
            }();
            static const auto material = [] {
              auto m = std::make_shared<platform::Material>("Shadow");
              // Needed for the alpha in the vertices to show as a fade.
              m->transparent = true;
              m->emission = 1;
              return m;
            }();
            root.transform().localScale = {radius, 1, radius};
            root.AddComponent<platform::MeshRenderer>(mesh, material);
          }};
}

}  // namespace CharacterArt
