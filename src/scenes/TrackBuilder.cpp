#include "scenes/TrackBuilder.hpp"

#include "core/GameSounds.hpp"
#include "items/ItemInformation.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "scenes/TrackArt.hpp"
#include "track/BarrierController.hpp"
#include "track/BarrierInformation.hpp"
#include "track/BonusRoadDown.hpp"
#include "track/TerrainController.hpp"

using platform::GameObject;
using platform::Vector3;

namespace {

constexpr float pickupRadius = 0.9f;
constexpr float coinHeight = 1;  // above the ground the line stands on
// The ground box is centred half this depth below zero, so it spans y = -4 to 0 and its top stays
// at 0 if the depth is changed.
constexpr float groundDepth = 4;
constexpr float sideWallDepth = 4;  // thick enough that no frame's lane step passes through

GameObject* Child(GameObject& parent, const std::string& name) {
  return parent.engine().CreateGameObject(name, &parent);
}

}  // namespace

std::vector<TerrainPrototype> TrackBuilder::Prototypes() const {
  std::vector<TerrainPrototype> prototypes;
  for (const SegmentData& segment : data_->segments)
    prototypes.push_back({segment.code, SegmentPrefab(segment)});
  return prototypes;
}

std::vector<ListCodeTerrain> TrackBuilder::SceneCodes() const {
  std::vector<ListCodeTerrain> scenes;
  for (const SceneData& scene : data_->scenes) scenes.push_back({scene.codes});
  return scenes;
}

// Both the current and the origin show limits start from the same tuning value. The scene lists
// are cleared first, so a second call replaces them instead of doubling the entries.
void TrackBuilder::Configure(TerrainController& controller) const {
  const TrackTuning& t = data_->tuning;
  controller.numEditSpeed = t.numEditSpeed;
  controller.pointBySpeed = t.pointBySpeed;
  controller.timeChangeSpeed = t.timeChangeSpeed;
  controller.stepSpeedMove = t.stepSpeedMove;
  controller.destanShowMore = t.destanShowMore;
  controller.maxShowTerrainFront = controller.originMaxShowFront = t.maxShowTerrainFront;
  controller.maxShowTerrainBack = controller.originMaxShowBack = t.maxShowTerrainBack;
  controller.listIndexScenesNormal.clear();
  controller.listIndexScenesBonus.clear();
  // The index stored is the scene's position in the data, which is also its position in
  // SceneCodes. Scenes marked normal, bonus, normal give {0, 2} for the normal list and {1} for
  // the bonus list.
  for (std::size_t i = 0; i < data_->scenes.size(); ++i)
    (data_->scenes[i].bonus ? controller.listIndexScenesBonus : controller.listIndexScenesNormal)
        .push_back(static_cast<int>(i));
}

platform::Prefab TrackBuilder::SidesPrefab() const {
  // Only the wall distance is captured, by value, so this prefab needs neither the builder nor the
  // level data once it is made.
  return {"TrackSides", [faceX = data_->tuning.SideWallX()](GameObject& root) {
            const int layer = platform::Layers::NameToLayer("KRV-Terrain");
            for (const int side : {-1, 1}) {
              GameObject* wall = Child(root, side < 0 ? "SideLeft" : "SideRight");
              wall->layer = layer;
              // from below the ground to above the highest jump (a fall after a jetpack starts at 20),
              // and well past the body on both sides of the runner's z = 0
              wall->transform().localPosition = {side * (faceX + sideWallDepth * 0.5f), 19, 0};
              // Height 42 around y = 19 covers -2 to 40, and length 60 covers z = -30 to 30. The
              // centre lies half a thickness outside faceX, so the inner face is exactly at faceX:
              // with faceX = 6 the right wall fills x = 6 to 10. A thicker wall grows outward
              // only.
              wall->transform().localScale = {sideWallDepth, 42, 60};
              wall->AddComponent<platform::BoxCollider>();
              // a wall on the runner's side: every contact with it is a side contact, and clearing
              // the way around the runner leaves it standing. It is terrain, not a barrier: the
              // bounce-back's second-hit test, which looks at the barriers around the runner, is
              // for obstacles it may run into, and it only ever bounces away from this wall.
              auto* info = wall->AddComponent<BarrierInformation>();
              info->isWallLeft = side < 0;
              info->isWallRight = side > 0;
              info->neverDestroy = true;
            }
          }};
}

platform::Prefab TrackBuilder::SegmentPrefab(const SegmentData& segment) const {
  return {"Segment " + segment.code,
          [builder = *this, &segment](GameObject& root) { builder.BuildSegment(segment, root); }};
}

// Creates the information component and the containers first, because the content loop at the end
// needs the containers as parents.
void TrackBuilder::BuildSegment(const SegmentData& segment, GameObject& root) const {
  auto* info = root.AddComponent<TerrainInformation>();
  info->codeTerrain = segment.code;
  info->lengthTerrain = segment.length;
  info->listTerrainRan = segment.alternatives;
  info->percentRan = segment.percentRan;
  info->supportMenu = segment.supportMenu;
  info->handelPerTime = data_->tuning.handelPerTime;
  if (segment.ground) {
    GameObject* ground = Child(root, "Ground");
    ground->layer = platform::Layers::NameToLayer("KRV-Terrain");
    // deep enough that a roll in the air at top speed, which sinks the body over a unit, never passes through
    ground->transform().localPosition = {0, -0.5f * groundDepth, 0};
    // The box is four lanes wide and centred on the root, so a segment of length 60 has ground
    // from z = -30 to 30. Segments without ground skip the box altogether.
    ground->transform().localScale = {4 * data_->tuning.laneWidth, groundDepth, segment.length};
    ground->AddComponent<platform::BoxCollider>();
  }
  GameObject* displays = Child(root, "Displays");
  GameObject* insteads = Child(root, "Insteads");
  GameObject* coins = Child(root, "Coins");
  GameObject* coinInsteads = Child(root, "CoinInsteads");
  info->containDisplays = displays;
  info->containInsteads = insteads;
  info->coinDisplays = coins;
  info->coinInsteads = coinInsteads;
  GameObject* twoSide = Child(root, "TwoSide");
  info->objectTwoSide = twoSide;
  TrackArt::DecorateSegment(root, *twoSide, segment, *data_);
  // Coin lines go under Coins, obstacles and pickups under Displays. Both substitute containers
  // are passed along, since the shape of the substitute decides which one is used.
  for (const ContentData& content : segment.content)
    BuildContent(segment, content, content.kind == ContentData::Kind::coins ? *coins : *displays, *insteads,
                 *coinInsteads);
}

GameObject* TrackBuilder::BuildContent(const SegmentData& segment, const ContentData& content,
                                       GameObject& parent, GameObject& insteads,
                                       GameObject& coinInsteads) const {
  GameObject* object = nullptr;
  switch (content.kind) {
    case ContentData::Kind::obstacle:
      object = BuildObstacle(data_->kinds.at(content.obstacle), parent);
      TrackArt::DecorateObstacle(*object, data_->kinds.at(content.obstacle), segment.theme);
      break;
    case ContentData::Kind::pickup:
      object = BuildPickup(content.item, parent);
      break;
    case ContentData::Kind::coins:
      object = Child(parent, "Coin line");
      BuildCoins(content, *object, {0, 0, 0});
      break;
  }
  object->transform().localPosition = {content.x, content.y, content.z};
  auto* barrier = object->GetComponent<BarrierController>();
  auto* item = object->GetComponent<ItemInformation>();
  if (barrier) barrier->percentShow = content.percentShow;
  if (item) item->percentShow = content.percentShow;
  if (content.substitute.empty()) return object;

  GameObject* other = nullptr;
  if (content.substitute.size() == 1 && content.substitute[0].kind != ContentData::Kind::coins) {
    // one obstacle or pickup takes the place by itself
    other = BuildContent(segment, content.substitute[0], insteads, insteads, coinInsteads);
  } else {
    // a group of pickups: each is shown and started in its place
    other = Child(coinInsteads, object->name + " substitute");
    for (const ContentData& entry : content.substitute) {
      if (entry.kind == ContentData::Kind::coins)
        BuildCoins(entry, *other, {entry.x, entry.y, entry.z});
      else
        BuildContent(segment, entry, *other, insteads, coinInsteads);
    }
  }
  if (barrier) barrier->objectOther = other;
  if (item) item->objectOther = other;
  return object;
}

// The root carries the behaviour and the children carry the collision boxes. BuildContent sets the
// position and adds the art afterwards.
GameObject* TrackBuilder::BuildObstacle(const ObstacleKind& kind, GameObject& parent) const {
  GameObject* root = Child(parent, kind.name);
  auto* barrier = root->AddComponent<BarrierController>();
  barrier->lengthBarrier = kind.length;
  barrier->speedMove = kind.speedMove;
  barrier->farMoreHide = kind.farMoreHide;
  barrier->percentPlay = kind.percentPlay;
  barrier->distancePlay = kind.distancePlay;
  if (kind.horn) barrier->audioHorn = GameSound("audioHorn");
  // The controller receives a lights object only for kinds that have lights, and it starts
  // switched off.
  if (kind.lights) {
    GameObject* lights = Child(*root, "Lights");
    lights->SetActive(false);
    barrier->listLights = lights;
  }
  const int layer = platform::Layers::NameToLayer("KRV-Barrier");
  for (std::size_t i = 0; i < kind.colliders.size(); ++i) {
    const ColliderData& c = kind.colliders[i];
    // a unit box scaled to size: the runner's rules read the obstacle's top from its scale
    GameObject* part = Child(*root, "Collider" + std::to_string(i));
    part->layer = layer;
    part->transform().localPosition = c.center;
    part->transform().SetLocalEulerAngles(c.rotation);
    part->transform().localScale = c.size;
    part->AddComponent<platform::BoxCollider>();
    auto* info = part->AddComponent<BarrierInformation>();
    info->supportSkis = c.supportSkis;
    info->typeBarrier = c.typeBarrier;
    info->typeFalling = c.typeFalling;
    info->isWallLeft = c.isWallLeft;
    info->isWallRight = c.isWallRight;
    info->neverDestroy = c.neverDestroy;
    // A hit lands on a collider child, and this link leads from there back to the obstacle's root.
    info->parentBarrier = root;
    // Each collider of a dipping obstacle gets its own component, but all of them refer to the one
    // root.
    if (kind.dips) part->AddComponent<BonusRoadDown>()->parentTran = root;
  }
  return root;
}

GameObject* TrackBuilder::BuildPickup(TypeItems item, GameObject& parent) {
  GameObject* pickup = Child(parent, std::string(ToString(item)));
  auto* information = pickup->AddComponent<ItemInformation>();
  information->typeItem = item;
  GameObject* model = TrackArt::DecoratePickup(*pickup, item);
  // a goal pickup wears the goal's own model in place of its plain tile
  if (item == TypeItems::missions || item == TypeItems::challenge) information->meshShow = model;
  auto* trigger = pickup->AddComponent<platform::SphereCollider>();
  trigger->isTrigger = true;
  trigger->radius = pickupRadius;
  return pickup;
}

void TrackBuilder::BuildCoins(const ContentData& coins, GameObject& parent, const Vector3& origin) const {
  for (int i = 0; i < coins.count; ++i) {
    GameObject* coin = BuildPickup(TypeItems::coin, parent);
    const float t = coins.count > 1 ? static_cast<float>(i) / static_cast<float>(coins.count - 1) : 0;
    const float lift = coins.rise * 4 * t * (1 - t);  // an arc peaking mid-line
    coin->transform().localPosition =
        origin + Vector3(0, coinHeight + lift, static_cast<float>(i) * coins.spacing);
  }
}
