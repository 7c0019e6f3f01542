// The looks of segments, obstacles, pickups and figures: sizes match what is
// hit, each keeps to its share of the frame's triangles, scenery stays off the lanes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "platform/Material.hpp"
#include "platform/MeshRenderer.hpp"
#include "platform/Paths.hpp"
#include "scenes/CharacterArt.hpp"
#include "scenes/TrackArt.hpp"
#include "support/EngineFixture.hpp"
#include "support/TempDir.hpp"
#include "track/SpinPickup.hpp"

using platform::GameObject;
using platform::MeshRenderer;
using platform::Vector3;

namespace {

// Starts inside out, so the first point added sets both corners. A box that got no point keeps lo
// above hi.
struct Box {
  Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
  void Add(const Vector3& p) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
};

// Every renderer under `root` (inactive ones too), with its mesh's vertices in root space.
struct Drawn {
  Box box;
  long long triangles = 0;
  std::vector<MeshRenderer*> renderers;
};
// The inverse of the root's matrix takes the root's own place and rotation out of each vertex, so
// the box can be compared with level data given relative to the object.
Drawn Collect(GameObject& root) {
  Drawn d;
  root.GetComponentsInChildren(d.renderers, true);
  const platform::Matrix4 toRoot = glm::inverse(root.transform().localToWorldMatrix());
  for (MeshRenderer* r : d.renderers) {
    const platform::Matrix4 m = toRoot * r->transform().localToWorldMatrix();
    for (const Vector3& p : r->mesh->positions) d.box.Add(Vector3(m * platform::Vector4(p, 1)));
    // Counted for each renderer: a mesh shared by two renderers is drawn twice and counts twice.
    d.triangles += static_cast<long long>(r->mesh->triangleCount());
  }
  return d;
}

// The level data's obstacle kinds, loaded with the real loader beside a minimal track.
LevelData LoadKinds(const TempDir& dir) {
  // The track settings and obstacle kinds are the real ones, while two made-up segments, A with
  // ground and S without, fill the six places of two normal scenes and a bonus one. They are put
  // together in a temporary directory, so the real data is just read.
  const std::filesystem::path track = platform::DataRoot() / "track";
  std::filesystem::copy_file(track / "track.json", dir.path / "track.json");
  std::filesystem::copy_file(track / "obstacles.json", dir.path / "obstacles.json");
  // The unnamed stream closes at the end of the statement, so the file is complete before Load
  // reads it.
  std::ofstream(dir.path / "segments.json")
      << R"({"segments": [{"code": "A", "theme": "downtown", "length": 48},
                          {"code": "S", "theme": "downtown", "length": 48, "ground": false}]})";
  std::ofstream(dir.path / "scenes.json")
      << R"({"scenes": [{"name": "a", "kind": "normal", "codes": ["A", "A", "A", "A", "A", "A"]},
                        {"name": "b", "kind": "normal", "codes": ["A", "A", "A", "A", "A", "A"]},
                        {"name": "c", "kind": "bonus", "codes": ["S", "S", "S", "S", "S", "S"]}]})";
  std::vector<std::string> errors;
  auto data = LevelData::Load(dir.path, errors);
  // The check on errors matters because front() on an empty vector is undefined.
  EXPECT_TRUE(data.has_value()) << (errors.empty() ? "" : errors.front());
  // A failed load is reported above but can't stop the calling test from in here; it goes on with
  // empty data.
  return data ? *data : LevelData{};
}

using TrackArtTest = EngineTest;

}  // namespace

TEST_F(TrackArtTest, ObstaclesLookAsBigAsWhatTheRunnerHitsAndKeepToTheirTriangles) {
  TempDir dir;
  const LevelData data = LoadKinds(dir);
  // Without this, a failed load would leave the loops below with nothing to check.
  ASSERT_FALSE(data.kinds.empty());
  for (const std::string& theme : data.themes)
    for (const auto& [name, kind] : data.kinds) {
      SCOPED_TRACE(name + " in " + theme);
      GameObject* root = engine->CreateGameObject(name);
      // The Lights child has to exist before the decoration, which hangs the headlights under it.
      // Being inactive does not keep it out of Collect.
      if (kind.lights) engine->CreateGameObject("Lights", root)->SetActive(false);
      TrackArt::DecorateObstacle(*root, kind, theme);
      const Drawn drawn = Collect(*root);
      Box hit;
      for (const ColliderData& c : kind.colliders) {
        // Read from right to left: the unit cube is scaled, then turned, then moved. Scaling after
        // the turn would stretch a sloped collider along the wrong axes.
        const platform::Matrix4 m = glm::translate(platform::Matrix4(1), c.center) *
                                    glm::mat4_cast(platform::EulerToQuaternion(c.rotation)) *
                                    glm::scale(platform::Matrix4(1), c.size);
        // The three bits of i choose the side on x, y and z, so i = 5 is the corner (0.5, -0.5,
        // 0.5) and the eight values give all corners.
        for (int i = 0; i < 8; ++i)
          hit.Add(Vector3(
              m * platform::Vector4(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f, 1)));
      }
      // what is seen covers what is hit...
      for (int axis = 0; axis < 3; ++axis) {
        // The drawn box may fall short of the hit box by up to 0.3 on each side.
        EXPECT_LE(drawn.box.lo[axis], hit.lo[axis] + 0.3f) << "axis " << axis;
        EXPECT_GE(drawn.box.hi[axis], hit.hi[axis] - 0.3f) << "axis " << axis;
      }
      // ...and nothing is seen where nothing is hit, but for slim supports beside it
      const float cx = (hit.lo.x + hit.hi.x) * 0.5f, halfX = (hit.hi.x - hit.lo.x) * 0.5f;
      for (MeshRenderer* r : drawn.renderers)
        for (const Vector3& local : r->mesh->positions) {
          const Vector3 p = r->transform().TransformPoint(local) - root->transform().position();
          // Limits the supports: with a half width of 1, no vertex may lie further than 1.7 from
          // the middle.
          ASSERT_LE(std::abs(p.x - cx), halfX + 0.7f);
          // Vertices at the side edge or beyond belong to the supports and skip the checks on
          // height and depth. With a half width of 1, those within 0.95 of the middle are held to
          // them.
          if (std::abs(p.x - cx) >= halfX - 0.05f) continue;
          ASSERT_GE(p.y, hit.lo.y - 0.15f) << "at " << p.x << ", " << p.y << ", " << p.z;
          ASSERT_LE(p.y, hit.hi.y + 0.15f) << "at " << p.x << ", " << p.y << ", " << p.z;
          ASSERT_GE(p.z, hit.lo.z - 0.15f) << "at " << p.x << ", " << p.y << ", " << p.z;
          ASSERT_LE(p.z, hit.hi.z + 0.15f) << "at " << p.x << ", " << p.y << ", " << p.z;
        }
      // The lower bound catches art that is missing or a bare box of 12 triangles, the upper one
      // art that costs too much to draw.
      EXPECT_GE(drawn.triangles, 60);
      EXPECT_LE(drawn.triangles, 800);
      engine->Destroy(root);
    }
}

TEST_F(TrackArtTest, HighBarrierLeavesTheGapUnderItOpenAndOncomingTrainsKeepHeadlightsForTheHorn) {
  TempDir dir;
  const LevelData data = LoadKinds(dir);
  for (const auto& [name, kind] : data.kinds) {
    GameObject* root = engine->CreateGameObject(name);
    GameObject* lights = kind.lights ? engine->CreateGameObject("Lights", root) : nullptr;
    if (lights) lights->SetActive(false);
    TrackArt::DecorateObstacle(*root, kind, "downtown");
    if (kind.look == "barrierHigh") {
      // nothing drawn inside the gap the runner rolls through
      const float gapTop = kind.colliders[0].center.y - kind.colliders[0].size.y * 0.5f;
      const float halfWidth = kind.colliders[0].size.x * 0.5f;
      std::vector<MeshRenderer*> renderers;
      root->GetComponentsInChildren(renderers, true);
      for (MeshRenderer* r : renderers)
        for (const Vector3& p : r->mesh->positions)
          if (std::abs(p.x) < halfWidth - 0.05f) {
            EXPECT_GE(p.y, gapTop - 0.01f) << name;
          }
    }
    // The kind must ask for lights in the level data, or there is no Lights child for the horn to
    // switch on.
    if (kind.look == "trainOncoming") {
      ASSERT_NE(lights, nullptr);
      // The true is needed to find a renderer under an inactive parent.
      auto* headlights = lights->GetComponentInChildren<MeshRenderer>(true);
      ASSERT_NE(headlights, nullptr) << "glowing headlights wait under Lights";
      EXPECT_EQ(headlights->material->emission, 1);
      // Lights was left at the obstacle's origin, so both z values are in the same space. The
      // runner is on the side of smaller z, and even the rearmost headlight vertex has to lie
      // before the middle.
      EXPECT_LT(Collect(*lights).box.hi.z, kind.colliders[0].center.z) << "at the front, toward the runner";
    }
    engine->Destroy(root);
  }
}

TEST_F(TrackArtTest, SegmentsKeepSceneryOffTheLanesShareTheirMeshesAndKeepToTheBudget) {
  TempDir dir;
  LevelData data = LoadKinds(dir);
  for (const std::string& theme : data.themes)
    for (bool ground : {true, false}) {
      SCOPED_TRACE(theme + (ground ? " ground" : " sky"));
      SegmentData segment;
      segment.code = "T" + theme;
      segment.theme = theme;
      segment.ground = ground;
      // Called twice with the same data, so the two results can be compared for shared meshes at
      // the end.
      auto build = [&] {
        GameObject* root = engine->CreateGameObject("Segment");
        GameObject* twoSide = engine->CreateGameObject("TwoSide", root);
        TrackArt::DecorateSegment(*root, *twoSide, segment, data);
        return std::pair{root, twoSide};
      };
      const auto [root, twoSide] = build();
      const auto [copy, copySide] = build();
      // TwoSide is a child of root, so the total includes the side scenery.
      const Drawn all = Collect(*root), side = Collect(*twoSide);
      EXPECT_LE(all.triangles, 4000) << "about six segments are in view at once";
      EXPECT_GE(side.triangles, 200) << "there is scenery";
      // scenery at the track's height stays outside the three lanes
      const float edge = 1.5f * data.tuning.laneWidth + 0.5f;
      for (MeshRenderer* r : side.renderers)
        for (const Vector3& p : r->mesh->positions) {
          const Vector3 w = r->transform().TransformPoint(p);
          // Deeper parts may reach under the lanes, where they are not in the runner's way.
          if (w.y > -2) {
            ASSERT_GE(std::abs(w.x), edge) << "at " << w.x << ", " << w.y << ", " << w.z;
          }
        }
      // the ground spans the segment's length
      if (ground) {
        // The art runs from minus half to plus half the length around the segment's origin, so
        // segments placed one length apart meet without a gap or an overlap.
        const Box g = Collect(*root->Find("GroundArt")).box;
        EXPECT_NEAR(g.lo.z, -segment.length * 0.5f, 0.01f);
        EXPECT_NEAR(g.hi.z, segment.length * 0.5f, 0.01f);
        EXPECT_NEAR(g.hi.y, 0.45f, 0.3f) << "the lanes lie flat on the ground collider's top";
        // the fence stands where the side walls stop the runner, and stays with the side scenery dropped
        const Drawn fence = Collect(*root->Find("SideFence"));
        // Keeps the smallest distance from the middle over both fences, that is the face turned to
        // the runner; it starts large so that the first vertex replaces it.
        float inner = 1e9f;
        for (MeshRenderer* r : fence.renderers)
          for (const Vector3& p : r->mesh->positions)
            inner = std::min(inner, std::abs(r->transform().TransformPoint(p).x));
        EXPECT_NEAR(inner, data.tuning.SideWallX(), 0.01f);
        EXPECT_NEAR(fence.box.lo.x, -fence.box.hi.x, 0.01f) << "on both sides";
        EXPECT_GT(fence.box.hi.y, 2) << "it reads as a barrier, not a kerb";
      }
      // copies share their meshes: the pool holds many of each segment
      std::vector<MeshRenderer*> a, b;
      root->GetComponentsInChildren(a, true);
      copy->GetComponentsInChildren(b, true);
      ASSERT_EQ(a.size(), b.size());
      // The pointers must match: an equal mesh built a second time would fail. Both trees are
      // built in the same order, so index i means the same piece in each.
      for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i]->mesh.get(), b[i]->mesh.get());
    }
}

TEST_F(TrackArtTest, PickupsSitAtTheirPlaceSpinAndGlowInColoursOfTheirOwn) {
  std::set<std::tuple<float, float, float>> colours;
  // Walks the enum by number up to and including endTunner, so each value in between has to be an
  // item that can be decorated.
  for (int i = 0; i <= static_cast<int>(TypeItems::endTunner); ++i) {
    const auto item = static_cast<TypeItems>(i);
    SCOPED_TRACE(std::string(ToString(item)));
    GameObject* pickup = engine->CreateGameObject("Pickup");
    TrackArt::DecoratePickup(*pickup, item);
    GameObject* model = pickup->Find("Model");
    ASSERT_NE(model, nullptr) << "the model is a direct child, shown when the pickup is revealed";
    EXPECT_NE(model->GetComponent<SpinPickup>(), nullptr);
    auto* r = model->GetComponent<MeshRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_GT(r->material->emission, 0.2f) << "a soft glow";
    EXPECT_LT(r->material->emission, 1.0f);
    const long long triangles = static_cast<long long>(r->mesh->triangleCount());
    // A coin has its own tighter range, 20 to 60 triangles, against a ceiling of 400 for the
    // others.
    if (item == TypeItems::coin) {
      EXPECT_GE(triangles, 20);
      EXPECT_LE(triangles, 60);
    } else {
      EXPECT_LE(triangles, 400);
      const Box b = Collect(*pickup).box;
      EXPECT_LT(b.lo.y, 0) << "a power-up sits about its place, the centre the level data gives";
      EXPECT_GT(b.hi.y, 0);
    }
    // Items after hoverboard are left out of the comparison, so they may repeat a colour. The
    // first vertex stands for the whole mesh.
    if (item <= TypeItems::hoverboard)
      colours.insert({r->mesh->colors[0].r, r->mesh->colors[0].g, r->mesh->colors[0].b});
  }
  // A set drops repeats, so two items with the same colour would make it smaller than the number
  // of items from 0 to hoverboard.
  EXPECT_EQ(colours.size(), static_cast<std::size_t>(TypeItems::hoverboard) + 1)
      << "coins, keys and each power-up in a colour of its own";
}

TEST_F(TrackArtTest, FiguresStandOnTheOriginFacingAheadEachInItsOwnColours) {
  std::set<std::vector<std::uint32_t>> palettes;
  for (const char* code : {"001", "002", "003", "004", "005", "006", "007", "chaser"}) {
    SCOPED_TRACE(code);
    GameObject* root = engine->CreateGameObject("Hero");
    CharacterArt::BuildFigure(*root, code);
    // The clips address bones by path, so a renamed or moved bone would leave them nothing to
    // pose.
    ASSERT_NE(root->Find("Hips/Body"), nullptr) << "the skeleton the clips pose";
    const Drawn d = Collect(*root);
    EXPECT_NEAR(d.box.lo.y, 0, 0.05f) << "feet at the origin";
    EXPECT_GT(d.box.hi.y, 3.0f);
    EXPECT_LT(d.box.hi.y, 3.7f) << "hair and hats on top of a 3.2 figure";
    EXPECT_GE(d.triangles, 800);
    EXPECT_LE(d.triangles, 1800);
    // Measured in the leg's own space, so z = 0 is its pivot. A foot reaching 0.5 ahead and 0.2
    // behind passes; one turned round would not.
    const Box feet = Collect(*root->Find("Hips/Body/LegLeft")).box;
    EXPECT_GT(feet.hi.z, -feet.lo.z) << "the toes point ahead, along +z";
    std::set<std::uint32_t> seen;
    for (MeshRenderer* r : d.renderers)
      for (const platform::Color& c : r->mesh->colors)
        seen.insert(static_cast<std::uint32_t>(c.r * 255) << 16 | static_cast<std::uint32_t>(c.g * 255) << 8 |
                    static_cast<std::uint32_t>(c.b * 255));
    // The set is sorted and free of repeats, so a figure's palette does not depend on the order of
    // its meshes or vertices.
    palettes.insert({seen.begin(), seen.end()});
  }
  // Figures may share single colours; the count drops when two have exactly the same set.
  EXPECT_EQ(palettes.size(), 8u) << "seven different runners and the chaser";
}
