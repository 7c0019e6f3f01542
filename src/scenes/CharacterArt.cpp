#include "scenes/CharacterArt.hpp"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <memory>
#include <mutex>

#include "platform/DataFile.hpp"
#include "platform/Log.hpp"
#include "platform/Material.hpp"
#include "platform/Mesh.hpp"
#include "platform/MeshRenderer.hpp"
#include "platform/Paths.hpp"
#include "scenes/CharacterLook.hpp"

using platform::Color;
using platform::GameObject;
using platform::Mesh;
using platform::Vector3;

namespace {

using Look = CharacterLook;

// The table of the current data folder, read once per folder; faults are logged
// and the faulty values keep their defaults.
Look LookOf(const std::string& code) {
  static std::mutex mutex;
  static std::filesystem::path folder;
  static std::map<std::string, Look> looks;
  std::lock_guard lock(mutex);
  const std::filesystem::path& root = platform::DataRoot();
  if (root != folder || looks.empty()) {
    folder = root;
    std::vector<std::string> errors;
    if (const auto file = platform::DataFile::Open(root / "characters" / "looks.json", errors))
      looks = Look::Read(*file);
    for (const std::string& error : errors) platform::Log(error);
  }
  auto it = looks.find(code);
  if (it != looks.end()) return it->second;
  return looks.empty() ? Look{} : looks.begin()->second;
}

platform::Matrix4 Placed(const Vector3& at, const Vector3& euler = {0, 0, 0},
                         const Vector3& scale = {1, 1, 1}) {
  platform::Matrix4 t =
      glm::translate(platform::Matrix4(1.0f), at) * glm::mat4_cast(platform::EulerToQuaternion(euler));
  return glm::scale(t, scale);
}

void Sphere(Mesh& m, const Vector3& at, const Vector3& radii, int rings, int sides, const Color& c) {
  Mesh part;
  part.AddSphere({0, 0, 0}, 1, rings, sides, c);
  m.Append(part, Placed(at, {0, 0, 0}, radii));
}

void Limb(Mesh& m, float length, float radius, float endRadius, const Color& c, int sides = 8) {
  m.AddCylinder({0, -length, 0}, endRadius, length, sides, c, radius);
}

// The pieces of a figure, each in its own pivot's space.
struct Figure {
  Mesh body, head, armLeft, armRight, legLeft, legRight;
};

constexpr float hipY = 1.05f, shoulderY = 1.95f, neckY = 2.05f, headR = 0.56f, headY = 0.64f;

void BuildHair(Figure& f, const Look& k) {
  Mesh& h = f.head;
  const Vector3 cap{0, headY + 0.1f, -0.07f};
  const auto shortHair = [&] { Sphere(h, cap, {0.6f, 0.56f, 0.6f}, 6, 12, k.hair); };
  if (k.hairStyle == "short") {
    shortHair();
  } else if (k.hairStyle == "spiky") {
    shortHair();
    for (int i = 0; i < 5; ++i) {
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
    h.AddBox({0, headY + 0.3f, 0.62f}, {0.7f, 0.06f, 0.36f}, Color::Lerp(k.hat, {0, 0, 0, 1}, 0.4f));  // the peak
  } else if (k.hairStyle == "mohawk") {
    Sphere(h, {0, headY + 0.02f, -0.08f}, {0.58f, 0.5f, 0.58f}, 5, 12, Color::Lerp(k.skin, k.hair, 0.25f));
    for (int i = 0; i < 5; ++i) {
      const float a = 3.1415926f * (0.15f + 0.7f * i / 4);
      h.Append(
          [&] {
            Mesh b;
            b.AddBox({0, 0, 0}, {0.16f, 0.42f, 0.3f}, k.hair);
            return b;
          }(),
          Placed({0, headY + std::cos(a) * 0.58f, std::sin(a) * 0.58f - 0.25f}, {std::cos(a) * 60.0f, 0, 0}));
    }
  }
}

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
      cup.AddCylinder({0, -0.08f, 0}, 0.17f, 0.16f, 8, k.accent, -1, false);
      f.head.Append(cup, Placed({x, headY, 0}, {0, 0, 90}));
    }
    Mesh band;
    for (int i = 0; i <= 6; ++i) {
      const float a = 3.1415926f * i / 6;
      band.AddBox({-std::cos(a) * 0.62f, headY + std::sin(a) * 0.66f, 0}, {0.14f, 0.14f, 0.12f}, k.accent);
    }
    f.head.Append(band);
  }
}

Figure BuildPieces(const Look& k) {
  Figure f;
  const Color dark{0.1f, 0.1f, 0.12f, 1};
  // body: hips in the trousers' colour, a rounded torso in the top's
  Sphere(f.body, {0, 1.12f, 0}, {0.5f, 0.26f, 0.38f}, 4, 10, k.bottom);
  f.body.Append(
      [&] {
        Mesh t;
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
          Limb(fore, 0.3f, 0.13f, 0.12f, k.skin);
          return fore;
        }(),
        Placed({0, -0.55f, 0}));
    Sphere(*arm, {0, -0.92f, 0.02f}, {0.17f, 0.17f, 0.17f}, 4, 8, k.skin);
  }
  // legs stand on the ground from the hips: trousers and a chunky shoe pointing ahead
  for (Mesh* leg : {&f.legLeft, &f.legRight}) {
    Limb(*leg, hipY - 0.2f, 0.24f, 0.2f, k.bottom);
    leg->AddBox({0, -hipY + 0.14f, 0.1f}, {0.42f, 0.28f, 0.66f}, k.shoes);
    leg->AddBox({0, -hipY + 0.03f, 0.1f}, {0.44f, 0.06f, 0.68f}, Color::Lerp(k.shoes, dark, 0.5f));
  }
  return f;
}

const std::shared_ptr<platform::Material>& FigureMaterial() {
  static const auto material = std::make_shared<platform::Material>("Figure");
  return material;
}

GameObject* Piece(GameObject& parent, const std::string& name, const Vector3& pivot,
                  std::shared_ptr<Mesh> mesh) {
  GameObject* o = parent.engine().CreateGameObject(name, &parent);
  o->transform().localPosition = pivot;
  o->AddComponent<platform::MeshRenderer>(std::move(mesh), FigureMaterial());
  return o;
}

// One shared set of meshes per look, freed with the last figure wearing it.
std::shared_ptr<Figure> FigureFor(const std::string& code) {
  static std::map<std::string, std::weak_ptr<Figure>> cache;
  const std::string key = platform::DataRoot().string() + "#" + code;
  if (auto f = cache[key].lock()) return f;
  auto f = std::make_shared<Figure>(BuildPieces(LookOf(code)));
  cache[key] = f;
  return f;
}

}  // namespace

namespace CharacterArt {

void BuildFigure(GameObject& root, const std::string& code) {
  const std::shared_ptr<Figure> f = FigureFor(code);
  auto share = [&](Mesh Figure::*m) { return std::shared_ptr<Mesh>(f, &((*f).*m)); };
  // the skeleton: "Hips" turns the whole figure about the hips, the limbs hang from the body
  GameObject* hips = root.engine().CreateGameObject("Hips", &root);
  hips->transform().localPosition = {0, hipY, 0};
  GameObject* body = Piece(*hips, "Body", {0, -hipY, 0}, share(&Figure::body));
  Piece(*body, "Head", {0, neckY, 0}, share(&Figure::head));
  GameObject* left = Piece(*body, "ArmLeft", {-0.64f, shoulderY, 0}, share(&Figure::armLeft));
  GameObject* right = Piece(*body, "ArmRight", {0.64f, shoulderY, 0}, share(&Figure::armRight));
  left->transform().SetLocalEulerAngles({0, 0, -8});
  right->transform().SetLocalEulerAngles({0, 0, 8});
  Piece(*body, "LegLeft", {-0.27f, hipY, 0}, share(&Figure::legLeft));
  Piece(*body, "LegRight", {0.27f, hipY, 0}, share(&Figure::legRight));
}

GameObject* AddBackBoard(GameObject& root) {
  GameObject* body = root.Find("Hips/Body");
  if (!body) return nullptr;
  static const auto mesh = [] {
    auto m = std::make_shared<Mesh>();
    const Color deck{0.1f, 0.75f, 0.95f, 1}, stripe{1, 0.85f, 0.15f, 1};
    m->AddBox({0, 0, 0}, {0.62f, 1.7f, 0.08f}, deck);
    Sphere(*m, {0, 0.85f, 0}, {0.31f, 0.16f, 0.04f}, 2, 8, deck);
    Sphere(*m, {0, -0.85f, 0}, {0.31f, 0.16f, 0.04f}, 2, 8, deck);
    m->AddBox({0, 0, -0.05f}, {0.16f, 1.9f, 0.02f}, stripe);
    return m;
  }();
  // slung across the back, over the backpack
  GameObject* board = Piece(*body, "BackSkis", {0, 1.55f, -0.82f}, mesh);
  board->transform().SetLocalEulerAngles({0, 0, 35});
  return board;
}

platform::Prefab ShadowPrefab(float radius) {
  return {"Shadow", [radius](GameObject& root) {
            // a soft dark disc: a darker core inside a fainter ring
            static const auto mesh = [] {
              auto m = std::make_shared<Mesh>();
              constexpr int sides = 14;
              const Color core{0, 0, 0, 0.45f}, rim{0, 0, 0, 0};
              const std::uint32_t centre = m->AddVertex({0, 0, 0}, {0, 1, 0}, core);
              for (int i = 0; i < sides; ++i) {
                const float a = 6.2831853f * i / sides;
                m->AddVertex({0.6f * std::cos(a), 0, 0.6f * std::sin(a)}, {0, 1, 0}, core);
                m->AddVertex({std::cos(a), 0, std::sin(a)}, {0, 1, 0}, rim);
              }
              for (int i = 0; i < sides; ++i) {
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
              m->transparent = true;
              m->emission = 1;
              return m;
            }();
            root.transform().localScale = {radius, 1, radius};
            root.AddComponent<platform::MeshRenderer>(mesh, material);
          }};
}

}  // namespace CharacterArt
