/*
 * Runs the game's colliders and rigidbodies through Bullet and answers ray and sphere queries from
 * its own record of the shapes. A fixed step syncs the transforms into Bullet, steps it, writes
 * the bodies' poses back, then compares the touching pairs with the last step's and delivers enter
 * and exit callbacks. A body's solid colliders are children of one compound; triggers and static
 * colliders are Bullet objects of their own. Queries do not ask Bullet: they walk the collider
 * slots in creation order. Slots are made by Add, freed by Remove, and pointed to by their
 * component's slot_.
 */
#include "platform/physics/PhysicsWorld.hpp"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <limits>
#include <tuple>
#include <unordered_map>

#include "platform/GameObject.hpp"
#include "platform/Transform.hpp"
#include "platform/physics/BulletHeaders.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Collision.hpp"
#include "platform/physics/ShapeGeometry.hpp"

namespace platform {
namespace physics {

struct BodySlot;
struct ColliderSlot;

// What a Bullet object stands for: the compound of a body's solid colliders,
// or one collider on its own.
struct Node {
  // One of the two is set. Bullet's user pointers hold the address of the Node inside its slot,
  // which is why slots live behind unique_ptr: they must not move when the lists grow.
  BodySlot* body = nullptr;
  ColliderSlot* collider = nullptr;
};

// The dimensions last given to Bullet.
struct ShapeKey {
  // Kept beside the Bullet shape by EnsureShape, so PlaceInBullet can tell whether the shape still
  // fits or must be made anew.
  WorldShape::Kind kind = WorldShape::Kind::box;
  Vector3 halfExtents{0, 0, 0};
  float radius = 0;
  float halfSegment = 0;
  int axis = 1;
};

// Everything known about one collider in the world, in two halves: the "seen" values come from the
// last Record, the applied ones are what Bullet was given. PlaceInBullet compares the halves and
// changes Bullet only where they differ.
struct ColliderSlot {
  // Out of Bullet, a collision object of its own, or a child of its body's compound.
  enum class Place { none, alone, child };

  Collider* collider = nullptr;
  std::uint64_t sequence = 0;
  // What the queries see, brought up to date by every sync: the world box at
  // once, the exact shape when first asked for (see Exact).
  Vector3 min{0, 0, 0}, max{0, 0, 0};
  WorldShape shape;
  // Cleared when the map or the collider's numbers change; Exact then builds the shape again.
  bool exact = false;
  int seenLayer = 0;
  bool seenTrigger = false;
  // False until the first Record. Queries skip such a slot, as its box and shape are not filled in
  // yet.
  bool synced = false;
  Affine map;          // the world map of the last record
  ShapeParams params;  // and the collider's own numbers then
  // Found by a full sync.
  BodySlot* wantBody = nullptr;
  btTransform wantedPose = btTransform::getIdentity();  // as a child, in the body's frame
  // As applied to Bullet.
  int layer = 0;
  bool trigger = false;
  BodySlot* body = nullptr;
  Place place = Place::none;
  ShapeKey key;
  // Owned here and only borrowed by the collision object or the compound, so it must outlive its
  // use there. It is kept while the collider is out of Bullet, ready for its return.
  std::unique_ptr<btCollisionShape> btShape;
  std::unique_ptr<btCollisionObject> object;  // while alone
  Node node;
  btTransform placed = btTransform::getIdentity();  // alone: in the world; child: in the body's frame
};

// One rigidbody in the world, with its Bullet body and the compound of its solid colliders. The
// flags below note what the next sync must bring to Bullet.
struct BodySlot {
  Rigidbody* rigidbody = nullptr;
  GameObject* object = nullptr;
  std::uint64_t sequence = 0;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  Node node;
  // The order matters: Bullet reports contacts by child index, and Resolve looks the collider up
  // here.
  std::vector<ColliderSlot*> children;  // solid colliders, by child index
  std::vector<ColliderSlot*> wanted;    // children found by this sync
  std::vector<ColliderSlot*> riders;    // colliders on their own (triggers) that move with the body
  std::uint32_t layerBits = 0;          // of the children
  std::uint32_t collideBits = 0;        // layers the children collide with
  bool inWorld = false;
  // Asks SyncBody for a new compound. Set when a child joins, leaves or changes its shape, layer
  // or trigger state.
  bool rebuild = true;
  // True until ApplySettings has run once; it keeps a new dynamic body's starting velocity from
  // being cleared.
  bool fresh = true;
  bool massDirty = true;
  bool gravityDirty = true;
  // Settings as applied.
  bool kinematic = false;
  bool gravity = true;
  // Drag starts at -1 so that a drag of 0 or more counts as a change and reaches Bullet on the
  // first sync.
  float mass = 1, drag = -1, angularDrag = -1;
  // All bits set, so ordinary constraints differ from it and are applied the first time.
  unsigned constraints = ~0u;
  // The object's map to the world: as of this sync, and as last written or teleported to.
  Affine world;
  Vector3 scale{1, 1, 1};
  Affine observed;
  bool observedValid = false;
  // The velocity contacts are reported with: taken before the step for dynamic bodies and after it
  // for kinematic ones (see Step).
  Vector3 stepVelocity{0, 0, 0};

  bool dynamic() const { return !kinematic; }
};

namespace {

btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
// Bullet's constructor takes w last, this one takes it first.
Quaternion FromBt(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

// A layer out of range counts as layer 0, so that it can index the matrix and be used as a shift.
int LayerIndex(int layer) { return layer >= 0 && layer < Physics::layerCount ? layer : 0; }
// The mask is shifted as unsigned, so -1 means all the layers.
bool InMask(int mask, int layer) { return (static_cast<std::uint32_t>(mask) >> layer) & 1u; }

// The tolerance is 1e-5 for values up to 1 and grows with them beyond that: at 1000 it is 0.01,
// since floats get coarser there.
bool Near(float a, float b) { return std::abs(a - b) <= 1e-5f * std::max({1.0f, std::abs(a), std::abs(b)}); }
bool Near(const Vector3& a, const Vector3& b) { return Near(a.x, b.x) && Near(a.y, b.y) && Near(a.z, b.z); }

// Uses Near, so rounding in a recomputed scale does not make a new Bullet shape each step.
bool SameKey(const ShapeKey& a, const ShapeKey& b) {
  return a.kind == b.kind && a.axis == b.axis && Near(a.halfExtents, b.halfExtents) &&
         Near(a.radius, b.radius) && Near(a.halfSegment, b.halfSegment);
}

bool NearPose(const btTransform& a, const btTransform& b) {
  // The absolute value is taken because q and -q are the same rotation. The limit allows roughly a
  // twentieth of a degree.
  return Near(FromBt(a.getOrigin()), FromBt(b.getOrigin())) &&
         std::abs(a.getRotation().dot(b.getRotation())) > 1.0f - 1e-7f;
}

ShapeKey KeyOf(const WorldShape& s) { return {s.kind, s.halfExtents, s.radius, s.halfSegment, s.axisIndex}; }

// A shape whose box reaches a little past it. Bullet tests the boxes of a
// compound's children with no margin: a child resting exactly on a face would
// lose its contact whenever it lifted by a hair.
template <class Shape>
struct Padded final : Shape {
  using Shape::Shape;
  void getAabb(const btTransform& t, btVector3& min, btVector3& max) const override {
    Shape::getAabb(t, min, max);
    const btVector3 pad(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    min -= pad;
    max += pad;
  }
};

// Builds the Bullet shape at world size, with the scale already in the numbers. Sizes of zero are
// raised to a small minimum so that Bullet does not get a flat or empty shape.
std::unique_ptr<btCollisionShape> MakeShape(const WorldShape& s) {
  constexpr float smallest = 1e-4f;
  switch (s.kind) {
    case WorldShape::Kind::box: {
      const btVector3 half(std::max(s.halfExtents.x, smallest), std::max(s.halfExtents.y, smallest),
                           std::max(s.halfExtents.z, smallest));
      auto box = std::make_unique<Padded<btBoxShape>>(half);
      // The margin rounds the corners inside the box; keep it within thin boxes.
      box->setMargin(std::min(box->getMargin(), half.minAxis() * 0.5f));
      return box;
    }
    case WorldShape::Kind::sphere:
      return std::make_unique<Padded<btSphereShape>>(std::max(s.radius, smallest));
    case WorldShape::Kind::capsule: {
      const float radius = std::max(s.radius, smallest);
      // A capsule with no straight part is a sphere.
      if (s.halfSegment < smallest) return std::make_unique<Padded<btSphereShape>>(radius);
      // Bullet measures a capsule between the centres of its caps: a half segment of 0.5 gives a
      // length of 1, whatever the radius.
      const float length = 2 * s.halfSegment;
      if (s.axisIndex == 0) return std::make_unique<Padded<btCapsuleShapeX>>(radius, length);
      if (s.axisIndex == 2) return std::make_unique<Padded<btCapsuleShapeZ>>(radius, length);
      return std::make_unique<Padded<btCapsuleShape>>(radius, length);
    }
  }
  return nullptr;
}

// Drops the scale, which a Bullet transform cannot hold; the shapes and the children's poses carry
// it instead.
btTransform PoseOf(const Affine& map) {
  const Pose pose = Decompose(map);
  return btTransform(ToBt(pose.rotation), ToBt(pose.position));
}

// Shallowest first, so the deepest point comes last; then by position.
bool PointBefore(const ContactPoint& a, const ContactPoint& b) {
  // Separation is compared the other way round: -0.01 comes before -0.05. Position settles ties,
  // so the order does not depend on how Bullet stored the points.
  return std::tie(b.separation, a.point.x, a.point.y, a.point.z) <
         std::tie(a.separation, b.point.x, b.point.y, b.point.z);
}

}  // namespace
}  // namespace physics

using physics::Affine;
using physics::BodySlot;
using physics::ColliderSlot;
using physics::Node;
using physics::WorldShape;
using Place = physics::ColliderSlot::Place;

namespace {
// Lets the static velocity, force and sleep functions reach the world from a rigidbody alone.
PhysicsWorld* currentWorld = nullptr;
}

struct PhysicsWorld::Impl {
  // Pairs of Bullet objects that may meet.
  struct Filter final : btOverlapFilterCallback {
    const Impl* impl = nullptr;
    // Bullet asks when two boxes begin to overlap and keeps the answer while the pair lasts. So a
    // change of layer, trigger state or kind of body must take the object out and put it back to
    // be judged again.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
      const auto* n0 =
          static_cast<const Node*>(static_cast<btCollisionObject*>(p0->m_clientObject)->getUserPointer());
      const auto* n1 =
          static_cast<const Node*>(static_cast<btCollisionObject*>(p1->m_clientObject)->getUserPointer());
      return n0 && n1 && impl->NodesMayMeet(*n0, *n1);
    }
  };

  // A touching pair after a step; `a` has the lower creation sequence.
  struct Touch {
    // Raw pointers are enough here, as touches are gathered and used within one CollectEvents.
    // Pairs and events outlive that and hold Refs.
    ColliderSlot* a;
    ColliderSlot* b;
    ContactPoint point;  // normal toward `a`
  };
  // A pair remembered from one step to the next, keyed by the two creation sequences with the
  // lower first.
  struct Pair {
    std::uint64_t a, b;
    bool trigger;
    Ref<Collider> ca, cb;
  };
  // A change to report, with each side's view made ahead, so that callbacks which move or alter
  // things do not change what later receivers are told.
  struct Event {
    bool enter;
    bool trigger;
    std::uint64_t a, b;
    Ref<Collider> ca, cb;
    Collision forA, forB;
  };

  explicit Impl(Engine& e) : engine(e) {
    filter.impl = this;
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    // Bullet then refreshes the boxes of active objects alone, so code here that moves a static
    // object must call updateSingleAabb itself.
    world.setForceUpdateAllAabbs(false);
    // Bullet's child pair callbacks are plain global functions without a context argument, so they
    // find the world through this pointer.
    active = this;
    gCompoundChildShapePairCallback = &ChildPairAllowed;
    gCompoundCompoundChildShapePairCallback = &ChildPairAllowed;
  }

  // Takes everything out of Bullet while its world still exists, and hands the velocities back to
  // the components. With slot_ null they then keep their own values, as before they joined a
  // world.
  ~Impl() {
    for (auto& s : colliders) {
      if (s->place == Place::alone) world.removeCollisionObject(s->object.get());
      s->collider->slot_ = nullptr;
    }
    for (auto& b : bodies) {
      if (b->inWorld) world.removeRigidBody(b->body.get());
      Rigidbody& rb = *b->rigidbody;
      rb.velocity_ = physics::FromBt(b->body->getLinearVelocity());
      rb.angularVelocity_ = physics::FromBt(b->body->getAngularVelocity());
      rb.slot_ = nullptr;
    }
    if (active == this) {
      active = nullptr;
      gCompoundChildShapePairCallback = nullptr;
      gCompoundCompoundChildShapePairCallback = nullptr;
    }
  }

  // Asked by Bullet for single shapes inside a compound. The broadphase judged the body by the
  // union of its children's layers; here the two colliders themselves are judged. A shape without
  // a slot is let through.
  static bool ChildPairAllowed(const btCollisionShape* s0, const btCollisionShape* s1) {
    const auto* a = static_cast<const ColliderSlot*>(s0->getUserPointer());
    const auto* b = static_cast<const ColliderSlot*>(s1->getUserPointer());
    return !active || !a || !b || active->PairAllowed(*a, *b);
  }

  // Reads one direction only, so the matrix must be symmetric.
  bool LayersMeet(int a, int b) const { return (collide[static_cast<std::size_t>(a)] >> b) & 1u; }

  // The exact rule for two colliders. Solid ones need a dynamic body on one side, so a kinematic
  // platform makes no contact with a wall. With a trigger, a body of either kind is enough, so a
  // kinematic trigger does report the wall.
  bool PairAllowed(const ColliderSlot& a, const ColliderSlot& b) const {
    if (a.body && a.body == b.body) return false;
    if (!LayersMeet(a.layer, b.layer)) return false;
    if (a.trigger || b.trigger) return a.body || b.body;
    return (a.body && a.body->dynamic()) || (b.body && b.body->dynamic());
  }

  bool NodesMayMeet(const Node& n0, const Node& n1) const {
    if (n0.collider && n1.collider) return PairAllowed(*n0.collider, *n1.collider);
    // A coarse test on unions of layers: children on layers 1 and 3 give layerBits of binary 1010.
    // It may let through a pair of bodies of which only some children may meet; ChildPairAllowed
    // sorts those out.
    if (n0.body && n1.body)
      return n0.body != n1.body && (n0.body->dynamic() || n1.body->dynamic()) &&
             (n0.body->collideBits & n1.body->layerBits) != 0;
    // What remains is a compound on one side and a lone collider on the other, in either order.
    const BodySlot& body = n0.body ? *n0.body : *n1.body;
    const ColliderSlot& c = n0.body ? *n1.collider : *n0.collider;
    if (c.body == &body || !((body.collideBits >> c.layer) & 1u)) return false;
    return c.trigger || body.dynamic();
  }

  // --- membership -----------------------------------------------------------

  void Add(Collider& c) {
    // Makes the slot only; the next full sync brings the collider into Bullet. Until some sync has
    // recorded it, queries pass it over.
    auto slot = std::make_unique<ColliderSlot>();
    slot->collider = &c;
    slot->sequence = c.sequence_;
    slot->node.collider = slot.get();
    c.slot_ = slot.get();
    // Placed by sequence rather than at the end, as a collider that was disabled comes back with
    // its old number. Remove, the queries and the event order rely on the list being sorted.
    auto at = std::upper_bound(colliders.begin(), colliders.end(), slot->sequence,
                               [](std::uint64_t seq, const auto& s) { return seq < s->sequence; });
    colliders.insert(at, std::move(slot));
  }

  void Remove(Collider& c) {
    ColliderSlot* s = c.slot_;
    c.slot_ = nullptr;
    if (s->place == Place::alone) RemoveAlone(*s);
    // The compound points to this collider's shape, which is about to be freed, so the body gives
    // up the whole compound now rather than at the next sync.
    if (s->place == Place::child) EmptyBody(*s->body);
    // The body applied and the body found by the last sync can differ, and either may still list
    // this slot.
    for (BodySlot* b : {s->body, s->wantBody})
      if (b) {
        std::erase(b->wanted, s);
        std::erase(b->riders, s);
      }
    const std::uint64_t seq = s->sequence;
    // The pairs go without an exit callback. They must not stay, since CollectEvents reads the
    // slots of both colliders when it reports an exit.
    std::erase_if(touching, [&](const Pair& p) { return p.a == seq || p.b == seq; });
    auto at = std::lower_bound(colliders.begin(), colliders.end(), seq,
                               [](const auto& slot, std::uint64_t q) { return slot->sequence < q; });
    assert(at != colliders.end() && at->get() == s);
    colliders.erase(at);
  }

  void Add(Rigidbody& rb) {
    auto b = std::make_unique<BodySlot>();
    b->rigidbody = &rb;
    b->object = &rb.gameObject();
    b->sequence = rb.sequence_;
    b->node.body = b.get();
    b->compound = std::make_unique<btCompoundShape>(false, 0);
    // The mass of 1 makes the body dynamic for now; massDirty has the first sync set the real mass
    // and inertia.
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, b->compound.get(), btVector3(0, 0, 0));
    b->body = std::make_unique<btRigidBody>(info);
    b->body->setUserPointer(&b->node);
    // Velocities set while the component was outside the world carry over.
    b->body->setLinearVelocity(physics::ToBt(rb.velocity_));
    b->body->setAngularVelocity(physics::ToBt(rb.angularVelocity_));
    rb.slot_ = b.get();
    // If the object already has a body in the world, that one keeps the colliders.
    bodyOf.try_emplace(b->object, b.get());
    auto at = std::upper_bound(bodies.begin(), bodies.end(), b->sequence,
                               [](std::uint64_t seq, const auto& s) { return seq < s->sequence; });
    bodies.insert(at, std::move(b));
  }

  void Remove(Rigidbody& rb) {
    BodySlot* b = rb.slot_;
    rb.slot_ = nullptr;
    // Saved before the Bullet body is freed, so the velocity can be read while the component is
    // out and is restored if it returns.
    rb.velocity_ = physics::FromBt(b->body->getLinearVelocity());
    rb.angularVelocity_ = physics::FromBt(b->body->getAngularVelocity());
    if (b->inWorld) world.removeRigidBody(b->body.get());
    // The colliders stay in the world without a body. The next full sync looks further up the tree
    // for one, or makes them static.
    for (auto& s : colliders) {
      if (s->body == b) {
        if (s->place == Place::alone) RemoveAlone(*s);
        s->place = Place::none;
        s->body = nullptr;
      }
      if (s->wantBody == b) s->wantBody = nullptr;
    }
    if (auto it = bodyOf.find(b->object); it != bodyOf.end() && it->second == b) {
      bodyOf.erase(it);
      // Another rigidbody on the same object takes over, the earliest created first, as the list
      // is sorted.
      for (auto& other : bodies)
        if (other.get() != b && other->object == b->object) {
          bodyOf.emplace(other->object, other.get());
          break;
        }
    }
    std::erase_if(bodies, [&](const auto& slot) { return slot.get() == b; });
  }

  void RemoveAlone(ColliderSlot& s) {
    // Bullet must let go of the object before it is freed. The shape is kept for the next AddAlone
    // or compound.
    world.removeCollisionObject(s.object.get());
    s.object.reset();
    s.place = Place::none;
  }

  // Takes the body out of Bullet with an empty shape; the next sync builds it again.
  void EmptyBody(BodySlot& b) {
    if (b.inWorld) world.removeRigidBody(b.body.get());
    b.inWorld = false;
    auto empty = std::make_unique<btCompoundShape>(false, 0);
    // The body is pointed at the empty shape before the old compound is freed; the other way round
    // it would hold a dead pointer.
    b.body->setCollisionShape(empty.get());
    b.compound = std::move(empty);
    for (ColliderSlot* child : b.children) child->place = Place::none;
    b.children.clear();
    b.layerBits = b.collideBits = 0;
    b.rebuild = true;
  }

  // --- sync ------------------------------------------------------------------

  // Brings the queries' view up to date with the transforms; a full sync also
  // brings Bullet's objects, bodies and settings.
  void Sync(bool full) {
    // Transforms may have changed since the last sync, so the cached parent map cannot be trusted
    // across calls.
    cachedParent = nullptr;
    cachedParentMap = Affine{};
    // Queries need just boxes, layers and trigger flags, so Bullet's objects are left alone. This
    // makes a sync before each query affordable.
    if (!full) {
      for (auto& s : colliders) Record(*s, false);
      return;
    }
    // matrixVersion starts at the largest value, so the first full sync normally loads the matrix.
    // Taking objects out and back in is what makes Bullet ask Filter again.
    if (Physics::layerMatrixVersion() != matrixVersion) {
      matrixVersion = Physics::layerMatrixVersion();
      for (int i = 0; i < Physics::layerCount; ++i)
        collide[static_cast<std::size_t>(i)] = Physics::LayerCollisionMask(i);
      // Every pair is judged again.
      for (auto& s : colliders)
        if (s->place == Place::alone) RemoveAlone(*s);
      for (auto& b : bodies) b->rebuild = true;
    }
    if (Physics::gravity != gravity) {
      gravity = Physics::gravity;
      world.setGravity(physics::ToBt(gravity));
      // Bullet passes new gravity to the active bodies it holds; the flag brings it to sleeping
      // ones as well.
      for (auto& b : bodies) b->gravityDirty = true;
    }
    bodyObjects.clear();
    for (auto& b : bodies) {
      b->world = physics::WorldMap(b->object->transform());
      b->scale = physics::Decompose(b->world).scale;
      b->wanted.clear();
      b->riders.clear();
      bodyObjects.push_back(b->object);
    }
    // The order matters. Record fills the boxes and each body's wanted list, FindRegions reads
    // both, PlaceInBullet makes the shapes, and SyncBody puts them into compounds. Old shapes and
    // compounds are freed last, once no body uses them.
    for (auto& s : colliders) Record(*s, true);
    FindRegions();
    for (auto& s : colliders) PlaceInBullet(*s);
    for (auto& b : bodies) SyncBody(*b);
    retiredShapes.clear();
    retiredCompounds.clear();
  }

  // The collider's world box and, for a full sync, the body it belongs to.
  void Record(ColliderSlot& s, bool full) {
    Collider& c = *s.collider;
    const Transform& transform = c.transform();
    // Colliders side by side share their parent's map.
    const Transform* parent = transform.parent();
    // Colliders are visited in creation order, so siblings made together follow one another and
    // the map up to the root is worked out once for them.
    if (parent != cachedParent) {
      cachedParent = parent;
      cachedParentMap = parent ? physics::WorldMap(*parent) : Affine{};
    }
    const Affine map = parent ? cachedParentMap * Affine::Local(transform) : Affine::Local(transform);
    const physics::ShapeParams params = physics::ParamsOf(c);
    // A collider that has not moved or changed keeps its box and its exact shape. The comparison
    // is exact, so even the smallest move counts.
    if (!s.synced || !(map == s.map) || !(params == s.params)) {
      physics::MakeWorldBox(c, map, s.min, s.max);
      s.map = map;
      s.params = params;
      s.exact = false;
    }
    s.seenLayer = physics::LayerIndex(c.gameObject().layer);
    s.seenTrigger = c.isTrigger;
    s.synced = true;
    if (!full) return;

    // The nearest body up the tree, and the transforms below it.
    s.wantBody = nullptr;
    if (bodyObjects.empty()) return;
    chain.clear();
    for (const Transform* t = &transform; t; t = t->parent()) {
      const GameObject* object = &t->gameObject();
      // The collider's own object is looked at first, so a body beside the collider wins over one
      // further up. The body's transform does not go into the chain.
      if (std::find(bodyObjects.begin(), bodyObjects.end(), object) != bodyObjects.end()) {
        s.wantBody = bodyOf.at(object);
        break;
      }
      chain.push_back(t);
    }
    BodySlot* body = s.wantBody;
    if (!body) return;
    // A trigger does not join the compound. It stays an object of its own and WriteBack moves it
    // along with the body.
    if (s.seenTrigger) {
      body->riders.push_back(&s);
      return;
    }
    // The pose in the body's frame: the body's scale, then the maps below it.
    Affine frame;
    // Starts with the body's scale alone, as SyncPose gives its position and rotation to Bullet.
    // With a scale of 2, a collider on a child object at (1, 0, 0) lands at (2, 0, 0) in the
    // body's frame.
    frame.basis[0][0] = body->scale.x;
    frame.basis[1][1] = body->scale.y;
    frame.basis[2][2] = body->scale.z;
    // The chain was gathered from the collider upward, while the product has to run from the body
    // down.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) frame = frame * Affine::Local(**it);
    s.wantedPose =
        btTransform(physics::ToBt(physics::Decompose(frame).rotation), physics::ToBt(frame.Point(c.center)));
    // Colliders arrive in creation order, so the list compares equal to the children as long as
    // the same ones belong to the body.
    body->wanted.push_back(&s);
  }

  // The exact world shape of the last record.
  static const WorldShape& Exact(ColliderSlot& s) {
    // Built on first use after a change, so colliders that no ray or body comes near cost just
    // their box.
    if (!s.exact) {
      s.shape = physics::MakeWorldShape(*s.collider, s.map);
      s.exact = true;
    }
    return s.shape;
  }

  // Where static colliders may meet a body: around each body's colliders,
  // with room for a step of its motion. Farther static colliders stay out of
  // Bullet, as no pair forms without a body.
  void FindRegions() {
    regions.clear();
    // With more than 16 bodies, testing each static collider against each region is given up and
    // all of them stay in Bullet.
    parking = bodies.size() <= 16;
    if (!parking) return;
    for (auto& b : bodies) {
      if (b->wanted.empty() && b->riders.empty()) continue;
      // An inside-out box: the first collider's corners replace both.
      Vector3 lo(std::numeric_limits<float>::infinity()), hi(-std::numeric_limits<float>::infinity());
      for (const auto* list : {&b->wanted, &b->riders})
        for (const ColliderSlot* s : *list) {
          lo = glm::min(lo, s->min);
          hi = glm::max(hi, s->max);
        }
      // Half a unit plus 0.05 seconds of travel: at a speed of 10 the margin is 1. Too small a
      // margin would let a fast body reach a collider that is not in Bullet yet.
      const float margin = 0.5f + glm::length(physics::FromBt(b->body->getLinearVelocity())) * 0.05f;
      regions.push_back({lo - Vector3(margin), hi + Vector3(margin)});
    }
  }

  bool NearABody(const ColliderSlot& s) const {
    if (!parking) return true;
    for (const auto& [lo, hi] : regions)
      if (s.min.x <= hi.x && s.max.x >= lo.x && s.min.y <= hi.y && s.max.y >= lo.y && s.min.z <= hi.z &&
          s.max.z >= lo.z)
        return true;
    return false;
  }

  // Puts the collider where the last record wants it in Bullet.
  void PlaceInBullet(ColliderSlot& s) {
    // The Bullet shape and its key stay in the slot, so if a body comes near later the shape is
    // used again unless its size changed.
    if (!s.wantBody && !NearABody(s)) {  // static and far from every body: out of Bullet
      if (s.place == Place::alone) RemoveAlone(s);
      if (s.place == Place::child) {
        // The collider was a child until now. Its old body drops it when SyncBody runs, later in
        // the same sync.
        s.body->rebuild = true;
        s.place = Place::none;
      }
      s.layer = s.seenLayer;
      s.trigger = s.seenTrigger;
      s.body = nullptr;
      return;
    }
    const WorldShape& shape = Exact(s);
    const bool wantChild = s.wantBody && !s.seenTrigger;
    const bool reshaped = s.btShape && !physics::SameKey(physics::KeyOf(shape), s.key);
    // A change of layer, trigger state or body calls for a new judgement by the filter, which
    // Bullet makes only when an object is put in again.
    const bool restated = s.seenLayer != s.layer || s.seenTrigger != s.trigger || s.wantBody != s.body;
    if (s.place == Place::alone && (wantChild || reshaped || restated)) RemoveAlone(s);
    if (s.place == Place::child && (!wantChild || reshaped || restated)) {
      // Must use the old body, so this comes before s.body is replaced below.
      s.body->rebuild = true;
      s.place = Place::none;
    }
    s.layer = s.seenLayer;
    s.trigger = s.seenTrigger;
    s.body = s.wantBody;
    if (reshaped) retiredShapes.push_back(std::move(s.btShape));  // an old compound may hold it until rebuilt
    EnsureShape(s);
    // SyncBody adds children to the compound, since it needs the whole list at once.
    if (wantChild) return;
    const btTransform pose(physics::ToBt(shape.rotation), physics::ToBt(shape.center));
    if (s.place == Place::none) {
      AddAlone(s, pose);
    } else if (!(pose == s.placed)) {
      // The object is moved in place and keeps its pairs. Its box must be refreshed by hand, as
      // Bullet does not do so for static objects.
      s.object->setWorldTransform(pose);
      world.updateSingleAabb(s.object.get());
      s.placed = pose;
    }
  }

  void EnsureShape(ColliderSlot& s) {
    if (s.btShape) return;
    s.btShape = physics::MakeShape(Exact(s));
    // Lets ChildPairAllowed get from a bare shape back to its collider.
    s.btShape->setUserPointer(&s);
    s.key = physics::KeyOf(Exact(s));
  }

  void AddAlone(ColliderSlot& s, const btTransform& pose) {
    s.object = std::make_unique<btCollisionObject>();
    s.object->setCollisionShape(s.btShape.get());
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    // Bullet still finds contacts with a trigger but does not push anything apart; CollectEvents
    // turns the contacts into trigger events.
    if (s.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    s.object->setCollisionFlags(flags);
    s.object->setWorldTransform(pose);
    // Set before the object is added, because adding can form pairs at once and Filter turns down
    // an object without a node.
    s.object->setUserPointer(&s.node);
    s.placed = pose;
    s.place = Place::alone;
    world.addCollisionObject(s.object.get());
  }

  void SyncBody(BodySlot& b) {
    if (b.wanted != b.children) b.rebuild = true;
    // A new compound has new layers to judge, and Bullet sorts a body as static or dynamic when it
    // is added, so both cases need the body out of the world while they change.
    const bool reinsert = b.rebuild || b.fresh || b.rigidbody->isKinematic != b.kinematic;
    if (reinsert && b.inWorld) {
      world.removeRigidBody(b.body.get());
      b.inWorld = false;
    }
    if (b.rebuild)
      BuildCompound(b);
    else
      MoveChildren(b);
    // Comes after the compound, from which the inertia is worked out, and before the body is
    // added, so that Bullet sees the right kind and pose.
    ApplySettings(b);
    const bool moved = SyncPose(b);
    if (!b.inWorld) {
      world.addRigidBody(b.body.get());
      b.inWorld = true;
    } else if (moved) {
      world.updateSingleAabb(b.body.get());
    }
  }

  void BuildCompound(BodySlot& b) {
    auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b.wanted.size()));
    b.layerBits = b.collideBits = 0;
    for (ColliderSlot* s : b.wanted) {
      // Children are added in the order of b.wanted, which becomes b.children, so Bullet's child
      // indices match that list.
      compound->addChildShape(s->wantedPose, s->btShape.get());
      s->placed = s->wantedPose;
      s->place = Place::child;
      b.layerBits |= 1u << s->layer;
      b.collideBits |= collide[static_cast<std::size_t>(s->layer)];
    }
    b.children = b.wanted;
    // The body moves to the new compound before the old one is retired, and the old one lives to
    // the end of the sync.
    b.body->setCollisionShape(compound.get());
    retiredCompounds.push_back(std::move(b.compound));
    b.compound = std::move(compound);
    b.rebuild = false;
    // The inertia depends on the children, so it is worked out again even if the mass is the same.
    b.massDirty = true;
  }

  void MoveChildren(BodySlot& b) {
    bool moved = false;
    for (std::size_t i = 0; i < b.children.size(); ++i) {
      ColliderSlot& s = *b.children[i];
      // placed is left as it was when a move is too small, so a slow drift adds up and is applied
      // once it passes the tolerance.
      if (physics::NearPose(s.wantedPose, s.placed)) continue;
      // The false puts off the compound's box, which is then worked out once for all the children
      // moved.
      b.compound->updateChildTransform(static_cast<int>(i), s.wantedPose, false);
      s.placed = s.wantedPose;
      moved = true;
    }
    if (!moved) return;
    b.compound->recalculateLocalAabb();
    if (b.inWorld) world.updateSingleAabb(b.body.get());
    // A sleeping body would not notice that its own shape has changed.
    if (!b.kinematic) b.body->activate(true);
  }

  // Brings the Bullet body to the component's settings. A switch between
  // kinematic and dynamic needs the body out of the world (see Refresh).
  void ApplySettings(BodySlot& b) {
    Rigidbody& rb = *b.rigidbody;
    btRigidBody& body = *b.body;
    const btVector3 zero(0, 0, 0);
    if (b.fresh || rb.isKinematic != b.kinematic) {
      if (rb.isKinematic) {
        body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Bullet treats a mass of 0 as immovable: a kinematic body pushes others and is not
        // pushed.
        body.setMassProps(0, zero);
        body.updateInertiaTensor();
        body.setLinearVelocity(zero);
        body.setAngularVelocity(zero);
        body.forceActivationState(DISABLE_DEACTIVATION);
        // Bullet derives a kinematic body's velocity from the distance between this pose and the
        // current one, so both start equal and the switch does not count as motion.
        body.setInterpolationWorldTransform(body.getWorldTransform());
      } else {
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        // A new body keeps the velocity it was added with; one that turns dynamic starts from
        // rest.
        if (!b.fresh) {
          body.setLinearVelocity(zero);
          body.setAngularVelocity(zero);
        }
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0);
        b.massDirty = true;
      }
      b.kinematic = rb.isKinematic;
      b.gravityDirty = true;
    }
    if (!b.kinematic && (b.massDirty || rb.mass != b.mass)) {
      // A mass of 0 or less would make the body immovable in Bullet, so it is raised to a tiny
      // one.
      const float mass = std::max(rb.mass, 1e-6f);
      btVector3 inertia(0, 0, 0);
      if (b.compound->getNumChildShapes() > 0) b.compound->calculateLocalInertia(mass, inertia);
      body.setMassProps(mass, inertia);
      body.updateInertiaTensor();
      b.mass = rb.mass;
      b.massDirty = false;
      // Bullet stores gravity as a force, mass times acceleration, so it has to be set again after
      // the mass: 2 times 10 gives 20. For the same reason this block stands before the gravity
      // block.
      b.gravityDirty = true;
    }
    if (b.gravityDirty || rb.useGravity != b.gravity) {
      if (rb.useGravity) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(physics::ToBt(gravity));
      } else {
        // Without the flag Bullet would give the body the world's gravity again the next time it
        // is added.
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(zero);
      }
      b.gravity = rb.useGravity;
      b.gravityDirty = false;
    }
    // A drag of 1 gives a damping of 1 - e^-1, about 0.63, so about 0.37 of the speed is left
    // after a second. A drag of 0 gives 0, and negative values count as 0.
    if (rb.drag != b.drag || rb.angularDrag != b.angularDrag) {
      // Bullet keeps (1 - damping) ^ seconds of the velocity.
      body.setDamping(1.0f - std::exp(-std::max(rb.drag, 0.0f)),
                      1.0f - std::exp(-std::max(rb.angularDrag, 0.0f)));
      b.drag = rb.drag;
      b.angularDrag = rb.angularDrag;
    }
    if (rb.constraints != b.constraints) {
      using C = RigidbodyConstraints;
      const unsigned k = rb.constraints;
      // A frozen axis gets the factor 0, which keeps forces and contacts from changing the
      // velocity along it; a free axis gets 1.
      body.setLinearFactor(btVector3(k & C::freezePositionX ? 0 : 1, k & C::freezePositionY ? 0 : 1,
                                     k & C::freezePositionZ ? 0 : 1));
      const btVector3 turn(k & C::freezeRotationX ? 0 : 1, k & C::freezeRotationY ? 0 : 1,
                           k & C::freezeRotationZ ? 0 : 1);
      body.setAngularFactor(turn);
      // The factor affects changes to come; this stops the spin the body already has about a
      // frozen axis.
      body.setAngularVelocity(body.getAngularVelocity() * turn);
      b.constraints = k;
    }
    b.fresh = false;
  }

  // Settings now, outside a sync: takes the body out and back in for a switch.
  void Refresh(BodySlot& b) {
    // Called before velocity, force and sleep changes, so that a script which has just set
    // isKinematic or the mass gets an answer for the new state without waiting for a step.
    if (b.inWorld && b.rigidbody->isKinematic != b.kinematic) {
      world.removeRigidBody(b.body.get());
      ApplySettings(b);
      world.addRigidBody(b.body.get());
    } else {
      ApplySettings(b);
    }
  }

  // Kinematic bodies follow their transform; dynamic ones jump to it when a
  // script moved it since the last write-back. True when the body moved.
  bool SyncPose(BodySlot& b) {
    btRigidBody& body = *b.body;
    if (b.kinematic) {
      const btTransform pose = physics::PoseOf(b.world);
      if (pose == body.getWorldTransform()) return false;
      body.setWorldTransform(pose);
      return true;
    }
    // The transform is still as WriteBack left it, so Bullet's own pose stands. Setting it again
    // would wake a sleeping body at each step.
    if (b.observedValid && b.world == b.observed) return false;
    const btTransform pose = physics::PoseOf(b.world);
    body.setWorldTransform(pose);
    // Both poses jump together, and the body wakes, since it may now hang in the air or touch
    // something else.
    body.setInterpolationWorldTransform(pose);
    body.activate(true);
    b.observed = b.world;
    b.observedValid = true;
    return true;
  }

  // --- step ------------------------------------------------------------------

  void Step(float dt) {
    Sync(true);
    // Taken before the step, because the solver changes these velocities when it resolves the
    // contacts they are reported with.
    for (auto& b : bodies)
      if (b->dynamic()) b->stepVelocity = physics::FromBt(b->body->getLinearVelocity());
    // With 0 substeps Bullet takes one step of exactly dt, without splitting it or interpolating
    // poses.
    world.stepSimulation(dt, 0, dt);
    for (auto& b : bodies) {
      // A kinematic body's velocity is worked out by Bullet during the step from how far its pose
      // moved, so it can be read only now.
      if (b->kinematic) b->stepVelocity = physics::FromBt(b->body->getLinearVelocity());
      WriteBack(*b);
    }
  }

  void WriteBack(BodySlot& b) {
    // Kinematic bodies are led by their transform, and a sleeping body has not moved, so neither
    // is written.
    if (!b.inWorld || b.kinematic || !b.body->isActive()) return;
    Transform& transform = b.object->transform();
    const btTransform& pose = b.body->getWorldTransform();
    transform.SetPosition(physics::FromBt(pose.getOrigin()));
    if (!b.rigidbody->freezeRotation()) {
      const Quaternion turned = physics::FromBt(pose.getRotation());
      // A turn too small to matter is not written, so the transform does not creep from rounding.
      if (std::abs(glm::dot(turned, physics::Decompose(b.world).rotation)) < 1.0f - 1e-7f)
        transform.SetRotation(turned);
    }
    // Read back from the transform, not from Bullet: going through the parent's space can round
    // the numbers, and the next SyncPose must not take that for a move by a script.
    b.world = physics::WorldMap(transform);
    b.observed = b.world;
    b.observedValid = true;
    // The body's colliders moved with it.
    auto reshape = [](ColliderSlot& s) {
      // Queries made after the step, even without a sync, then see the colliders where the body is
      // now.
      s.map = physics::WorldMap(s.collider->transform());
      s.params = physics::ParamsOf(*s.collider);
      physics::MakeWorldBox(*s.collider, s.map, s.min, s.max);
      s.exact = false;
    };
    for (ColliderSlot* s : b.children) reshape(*s);
    for (ColliderSlot* s : b.riders) {
      reshape(*s);
      const WorldShape& shape = Exact(*s);
      const btTransform placed(physics::ToBt(shape.rotation), physics::ToBt(shape.center));
      // Riders have Bullet objects of their own, which the step did not move, so they follow here.
      if (s->place != Place::alone || placed == s->placed) continue;
      s->object->setWorldTransform(placed);
      world.updateSingleAabb(s->object.get());
      s->placed = placed;
    }
  }

  ColliderSlot* Resolve(const btCollisionObject* object, int childIndex) const {
    const auto* node = static_cast<const Node*>(object->getUserPointer());
    if (!node) return nullptr;
    // A lone collider needs no index; for a compound the child index picks the collider.
    if (node->collider) return node->collider;
    const auto& children = node->body->children;
    if (childIndex >= 0 && static_cast<std::size_t>(childIndex) < children.size())
      return children[static_cast<std::size_t>(childIndex)];
    // Without a usable index a single child is the answer; with several the contact cannot be
    // assigned and is dropped.
    return children.size() == 1 ? children.front() : nullptr;
  }

  // A collider without a body counts as standing still.
  Vector3 VelocityOf(const ColliderSlot& s) const { return s.body ? s.body->stepVelocity : Vector3(0); }

  Collision MakeCollision(const ColliderSlot& self, const ColliderSlot& other,
                          std::vector<ContactPoint> points) const {
    Collision c;
    c.collider = other.collider;
    c.gameObject = &other.collider->gameObject();
    c.rigidbody = other.body ? other.body->rigidbody : nullptr;
    c.thisCollider = self.collider;
    c.contacts = std::move(points);
    // If the other side moves at 3 along x and this one at 5, the result is -2: the other comes
    // backward as seen from here.
    c.relativeVelocity = VelocityOf(other) - VelocityOf(self);
    return c;
  }

  // Compares the touching pairs of this step with the last and lists the changes.
  std::vector<Event> CollectEvents() {
    touches.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
      btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      if (m->getNumContacts() == 0) continue;
      const btCollisionObject* o0 = m->getBody0();
      const btCollisionObject* o1 = m->getBody1();
      for (int j = 0; j < m->getNumContacts(); ++j) {
        // As found at the start of this step. (Measuring again after the bodies moved would lose
        // points that slid or rolled with their body.)
        const btManifoldPoint& p = m->getContactPoint(j);
        // Bullet also keeps points whose surfaces are still a little apart; those beyond
        // contactOffset do not count as touching.
        if (p.getDistance() > contactOffset) continue;
        ColliderSlot* a = Resolve(o0, p.m_index0);
        ColliderSlot* b = Resolve(o1, p.m_index1);
        // Checked on the colliders themselves, as manifolds may exist for pairs the layer unions
        // let through.
        if (!a || !b || a == b || !PairAllowed(*a, *b)) continue;
        ContactPoint point{physics::FromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f),
                           physics::FromBt(p.m_normalWorldOnB), p.getDistance()};
        // Bullet's normal points toward the first object. When the pair is turned so that the
        // lower sequence comes first, the normal must turn with it.
        if (a->sequence > b->sequence) {
          std::swap(a, b);
          point.normal = -point.normal;
        }
        touches.push_back({a, b, point});
      }
    }
    // Brings all the points of a pair together, even from several manifolds, and puts the pairs in
    // the key order the comparison below needs.
    std::sort(touches.begin(), touches.end(), [](const Touch& x, const Touch& y) {
      if (x.a->sequence != y.a->sequence) return x.a->sequence < y.a->sequence;
      if (x.b->sequence != y.b->sequence) return x.b->sequence < y.b->sequence;
      return physics::PointBefore(x.point, y.point);
    });

    std::vector<Event> exits, enters;
    std::vector<Pair> now;
    // Walks two sorted lists side by side. If (1,2) and (1,5) touched before and (1,5) and (2,3)
    // touch now, then (1,2) exits, (1,5) stays without an event, and (2,3) enters.
    std::size_t old = 0;
    auto exit = [&](const Pair& p) {
      // Both slots still exist: Remove drops the pairs of a collider that leaves.
      const ColliderSlot& a = *p.ca->slot_;
      const ColliderSlot& b = *p.cb->slot_;
      exits.push_back(
          {false, p.trigger, p.a, p.b, p.ca, p.cb, MakeCollision(a, b, {}), MakeCollision(b, a, {})});
    };
    for (std::size_t i = 0; i < touches.size();) {
      ColliderSlot* a = touches[i].a;
      ColliderSlot* b = touches[i].b;
      std::vector<ContactPoint> points;
      for (; i < touches.size() && touches[i].a == a && touches[i].b == b; ++i)
        points.push_back(touches[i].point);
      const bool trigger = a->trigger || b->trigger;
      const auto key = std::make_pair(a->sequence, b->sequence);
      for (; old < touching.size() && std::make_pair(touching[old].a, touching[old].b) < key; ++old)
        exit(touching[old]);
      bool stays = false;
      if (old < touching.size() && touching[old].a == a->sequence && touching[old].b == b->sequence) {
        // A pair that went from solid to trigger or back ends as one kind and begins as the other,
        // so each enter is matched by an exit of its own kind.
        stays = touching[old].trigger == trigger;
        if (!stays) exit(touching[old]);
        ++old;
      }
      now.push_back({a->sequence, b->sequence, trigger, a->collider, b->collider});
      if (stays) continue;
      std::vector<ContactPoint> mirrored = points;
      for (ContactPoint& p : mirrored) p.normal = -p.normal;
      enters.push_back({true, trigger, a->sequence, b->sequence, a->collider, b->collider,
                        MakeCollision(*a, *b, std::move(points)),
                        MakeCollision(*b, *a, std::move(mirrored))});
    }
    for (; old < touching.size(); ++old) exit(touching[old]);
    // Replaced before any callback runs, since Live looks up an enter's pair in the new list.
    touching = std::move(now);
    // All the exits are delivered before the first enter.
    exits.insert(exits.end(), std::make_move_iterator(enters.begin()), std::make_move_iterator(enters.end()));
    return exits;
  }

  // An event is delivered while both colliders stay in the world (and, for an
  // enter, while their pair still touches).
  bool Live(const Event& e) const {
    // An earlier callback may have destroyed or disabled either collider; its Ref is then null or
    // its slot gone.
    if (!e.ca || !e.cb || !e.ca->slot_ || !e.cb->slot_) return false;
    if (!e.enter) return true;
    auto it = std::lower_bound(touching.begin(), touching.end(), std::make_pair(e.a, e.b),
                               [](const Pair& p, const auto& key) { return std::make_pair(p.a, p.b) < key; });
    return it != touching.end() && it->a == e.a && it->b == e.b && it->trigger == e.trigger;
  }

  void Deliver(const Event& e, bool sideA) {
    if (!Live(e)) return;
    Collider& self = sideA ? *e.ca : *e.cb;
    Collider& other = sideA ? *e.cb : *e.ca;
    // Copied as Refs before the first call, because a callback may add or destroy components and
    // change the list being walked.
    std::vector<Ref<Component>> receivers;
    auto collect = [&](GameObject& object) {
      for (const auto& c : object.components())
        if (!c->destroyed()) receivers.emplace_back(c.get());
    };
    collect(self.gameObject());
    // The body's object hears of contacts on its child colliders too, after the collider's own
    // object and not twice when they are the same.
    if (BodySlot* body = self.slot_->body; body && body->object != &self.gameObject()) collect(*body->object);
    const Collision& collision = sideA ? e.forA : e.forB;
    for (const Ref<Component>& ref : receivers) {
      // Asked again before each receiver, as the one before may have ended the contact.
      if (!Live(e)) return;
      Component* c = ref.get();
      if (!c || !c->gameObject().activeInHierarchy()) continue;
      if (e.trigger) {
        if (e.enter)
          c->OnTriggerEnter(other);
        else
          c->OnTriggerExit(other);
      } else {
        if (e.enter)
          c->OnCollisionEnter(collision);
        else
          c->OnCollisionExit(collision);
      }
    }
  }

  void Dispatch(const std::vector<Event>& events) {
    // Both sides of an event are served before the next event, the earlier created collider first.
    for (const Event& e : events) {
      Deliver(e, true);
      Deliver(e, false);
    }
  }

  // --- queries ---------------------------------------------------------------

  bool SeesTriggers(QueryTriggers triggers) const {
    return triggers == QueryTriggers::collide ||
           (triggers == QueryTriggers::useGlobal && Physics::queriesHitTriggers);
  }

  // Calls `visit(slot, distance, normal)` for every collider the ray meets
  // within the current reach `limit()`.
  template <class Visit, class Limit>
  void Cast(const Vector3& origin, const Vector3& dir, int layerMask, QueryTriggers triggers, Limit limit,
            Visit visit) const {
    const bool withTriggers = SeesTriggers(triggers);
    for (const auto& slot : colliders) {
      ColliderSlot& s = *slot;
      if (!s.synced || !physics::InMask(layerMask, s.seenLayer) || (s.seenTrigger && !withTriggers)) continue;
      // Asked anew for each collider: Raycast returns its best distance so far, so the reach
      // shrinks and later colliders drop out at the box test.
      const float reach = limit();
      if (!physics::RayMeetsBox(s.min, s.max, origin, dir, reach)) continue;
      const WorldShape& shape = Exact(s);
      // A ray that starts inside a shape does not hit that shape.
      if (physics::Contains(shape, origin)) continue;
      float distance = 0;
      Vector3 normal(0);
      if (physics::IntersectRay(shape, origin, dir, reach, distance, normal)) visit(s, distance, normal);
    }
  }

  static RaycastHit MakeHit(const ColliderSlot& s, const Vector3& origin, const Vector3& dir, float distance,
                            const Vector3& normal) {
    RaycastHit hit;
    hit.point = origin + dir * distance;
    hit.normal = normal;
    hit.distance = distance;
    hit.collider = s.collider;
    hit.gameObject = &s.collider->gameObject();
    return hit;
  }

  template <class Visit>
  void Overlap(const Vector3& center, float radius, int layerMask, QueryTriggers triggers,
               Visit visit) const {
    const bool withTriggers = SeesTriggers(triggers);
    for (const auto& slot : colliders) {
      ColliderSlot& s = *slot;
      if (!s.synced || !physics::InMask(layerMask, s.seenLayer) || (s.seenTrigger && !withTriggers)) continue;
      // The sphere's own box is tested first, which spares building the exact shape for most
      // distant colliders.
      if (center.x + radius < s.min.x || center.x - radius > s.max.x || center.y + radius < s.min.y ||
          center.y - radius > s.max.y || center.z + radius < s.min.z || center.z - radius > s.max.z)
        continue;
      if (physics::OverlapsSphere(Exact(s), center, radius)) visit(s);
    }
  }

  Engine& engine;
  // The order of these members matters: the world points to the four before it, so it is made
  // after them and destroyed first. The slots come later and go earlier still, which is why the
  // destructor takes them out of Bullet by hand.
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  Filter filter;
  std::vector<std::unique_ptr<ColliderSlot>> colliders;  // by creation sequence
  std::vector<std::unique_ptr<BodySlot>> bodies;         // by creation sequence
  std::unordered_map<const GameObject*, BodySlot*> bodyOf;
  std::vector<Pair> touching;  // by key
  std::array<std::uint32_t, Physics::layerCount> collide{};
  std::uint64_t matrixVersion = ~std::uint64_t{0};
  Vector3 gravity{0, 0, 0};
  // Scratch.
  std::vector<Touch> touches;
  std::vector<const GameObject*> bodyObjects;
  std::vector<std::pair<Vector3, Vector3>> regions;
  // True when FindRegions limits static colliders to those near a body; false keeps all of them in
  // Bullet.
  bool parking = true;
  std::vector<const Transform*> chain;
  const Transform* cachedParent = nullptr;
  Affine cachedParentMap;
  // Shapes and compounds replaced during a sync wait here until every body has moved to its new
  // compound.
  std::vector<std::unique_ptr<btCollisionShape>> retiredShapes;
  std::vector<std::unique_ptr<btCompoundShape>> retiredCompounds;

  static inline Impl* active = nullptr;
};

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(&engine) {
  assert(!currentWorld && "one physics world at a time");
  impl_ = std::make_unique<Impl>(engine);
  impl_->world.setGravity(physics::ToBt(Physics::gravity));
  impl_->gravity = Physics::gravity;
  currentWorld = this;
  // Takes in what is already enabled in the scene. Bodies and colliders are matched in the sync,
  // so the order of adding them is free.
  for (GameObject* root : engine.roots()) {
    std::vector<Rigidbody*> bodies;
    root->GetComponentsInChildren(bodies);
    for (Rigidbody* b : bodies)
      if (b->isActiveAndEnabled()) Add(*b);
    std::vector<Collider*> colliders;
    root->GetComponentsInChildren(colliders);
    for (Collider* c : colliders)
      if (c->isActiveAndEnabled()) Add(*c);
  }
}

PhysicsWorld::~PhysicsWorld() {
  if (Physics::installed() == this) Physics::Install(nullptr);
  // The engine may be gone already, or another may be current, so it is asked only when it is
  // still the one this world joined.
  if (Engine::exists() && &Engine::current() == engine_) engine_->RemoveSystem(this);
  currentWorld = nullptr;
  impl_.reset();
}

PhysicsWorld* PhysicsWorld::current() { return currentWorld; }

void PhysicsWorld::FixedStep(float dt) {
  impl_->Step(dt);
  // Runs after the poses are written back, so callbacks see the objects where the step left them.
  impl_->Dispatch(impl_->CollectEvents());
}

void PhysicsWorld::SyncTransforms() { impl_->Sync(true); }

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                           RaycastHit& hit, QueryTriggers triggers) {
  const float length = glm::length(direction);
  // Written as negated comparisons so that NaN is refused along with a zero direction and a
  // negative distance.
  if (!(length > 0) || !(maxDistance >= 0)) return false;
  if (Physics::autoSyncTransforms) impl_->Sync(false);
  // With a unit direction, distances along the ray are world units however long the given vector
  // was.
  const Vector3 dir = direction / length;
  const ColliderSlot* best = nullptr;
  // Both the limit at the start and the best hit so far, so each hit shortens the ray for the
  // rest.
  float bestDistance = maxDistance;
  Vector3 bestNormal(0);
  impl_->Cast(
      origin, dir, layerMask, triggers, [&] { return bestDistance; },
      [&](const ColliderSlot& s, float distance, const Vector3& normal) {
        if (best && distance >= bestDistance) return;  // ties keep the earlier collider
        best = &s;
        bestDistance = distance;
        bestNormal = normal;
      });
  if (!best) return false;
  hit = Impl::MakeHit(*best, origin, dir, bestDistance, bestNormal);
  return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                 float maxDistance, int layerMask, QueryTriggers triggers) {
  std::vector<RaycastHit> hits;
  const float length = glm::length(direction);
  if (!(length > 0) || !(maxDistance >= 0)) return hits;
  if (Physics::autoSyncTransforms) impl_->Sync(false);
  const Vector3 dir = direction / length;
  impl_->Cast(
      origin, dir, layerMask, triggers, [&] { return maxDistance; },
      [&](const ColliderSlot& s, float distance, const Vector3& normal) {
        hits.push_back(Impl::MakeHit(s, origin, dir, distance, normal));
      });
  // Stable, so hits at the same distance stay in creation order.
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                                   QueryTriggers triggers) {
  std::vector<Collider*> found;
  // Refuses a negative radius and NaN; a radius of 0 asks about a single point.
  if (!(radius >= 0)) return found;
  if (Physics::autoSyncTransforms) impl_->Sync(false);
  impl_->Overlap(center, radius, layerMask, triggers,
                 [&](const ColliderSlot& s) { found.push_back(s.collider); });
  return found;
}

std::vector<GameObject*> PhysicsWorld::OverlapSphereObjects(const Vector3& center, float radius,
                                                            int layerMask) {
  std::vector<GameObject*> found;
  for (Collider* c : OverlapSphere(center, radius, layerMask)) {
    GameObject* object = &c->gameObject();
    // An object with several colliders in reach is listed once, at the place of its first.
    if (std::find(found.begin(), found.end(), object) == found.end()) found.push_back(object);
  }
  return found;
}

std::size_t PhysicsWorld::colliderCount() const { return impl_->colliders.size(); }
std::size_t PhysicsWorld::bodyCount() const { return impl_->bodies.size(); }
// Counts touching pairs of colliders, triggers included, not contact points.
std::size_t PhysicsWorld::contactCount() const { return impl_->touching.size(); }

void PhysicsWorld::Add(Collider& c) { impl_->Add(c); }
void PhysicsWorld::Remove(Collider& c) { impl_->Remove(c); }
void PhysicsWorld::Add(Rigidbody& b) { impl_->Add(b); }
void PhysicsWorld::Remove(Rigidbody& b) { impl_->Remove(b); }

Vector3 PhysicsWorld::Velocity(const Rigidbody& rb, bool angular) {
  // Outside a world the component's own copy holds the velocity; inside, Bullet's is the true one.
  if (!rb.slot_) return angular ? rb.angularVelocity_ : rb.velocity_;
  currentWorld->impl_->Refresh(*rb.slot_);
  const btRigidBody& body = *rb.slot_->body;
  return physics::FromBt(angular ? body.getAngularVelocity() : body.getLinearVelocity());
}

void PhysicsWorld::SetVelocity(Rigidbody& rb, const Vector3& v, bool angular) {
  if (!rb.slot_) {
    (angular ? rb.angularVelocity_ : rb.velocity_) = v;
    return;
  }
  BodySlot& b = *rb.slot_;
  currentWorld->impl_->Refresh(b);
  if (b.kinematic) return;
  btRigidBody& body = *b.body;
  // The factor is 0 on frozen axes, so a velocity set along them is dropped.
  if (angular)
    body.setAngularVelocity(physics::ToBt(v) * body.getAngularFactor());
  else
    body.setLinearVelocity(physics::ToBt(v) * body.getLinearFactor());
  // Setting zero does not wake a sleeping body.
  if (v != Vector3(0)) body.activate(true);
}

void PhysicsWorld::AddForce(Rigidbody& rb, const Vector3& force, ForceMode mode) {
  if (!rb.slot_) {
    // Without a world there is no step to apply a force over, so just the two modes that change
    // velocity at once have an effect. An impulse of 10 on a mass of 2 adds 5.
    if (mode == ForceMode::velocityChange) rb.velocity_ += force;
    if (mode == ForceMode::impulse) rb.velocity_ += force / std::max(rb.mass, 1e-6f);
    return;
  }
  BodySlot& b = *rb.slot_;
  currentWorld->impl_->Refresh(b);
  if (b.kinematic) return;
  btRigidBody& body = *b.body;
  const btVector3 f = physics::ToBt(force);
  switch (mode) {
    case ForceMode::force:
      body.applyCentralForce(f);
      break;
    case ForceMode::acceleration:
      // Dividing by the inverse mass multiplies by the mass, which Bullet divides out again: an
      // acceleration of 3 on a mass of 2 is applied as a force of 6.
      body.applyCentralForce(f / body.getInvMass());
      break;
    case ForceMode::impulse:
      body.applyCentralImpulse(f);
      break;
    case ForceMode::velocityChange:
      // Applied to the velocity directly, so the mass plays no part; the factor leaves frozen axes
      // alone.
      body.setLinearVelocity(body.getLinearVelocity() + f * body.getLinearFactor());
      break;
  }
  body.activate(true);
}

void PhysicsWorld::SetSleeping(Rigidbody& rb, bool sleeping) {
  if (!rb.slot_) {
    if (sleeping) rb.velocity_ = rb.angularVelocity_ = Vector3(0);
    return;
  }
  BodySlot& b = *rb.slot_;
  currentWorld->impl_->Refresh(b);
  if (b.kinematic) return;
  btRigidBody& body = *b.body;
  if (sleeping) {
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    // Forced, because Bullet's ordinary call does not override a state that forbids sleeping.
    body.forceActivationState(ISLAND_SLEEPING);
  } else {
    body.activate(true);
  }
}

bool PhysicsWorld::IsSleeping(const Rigidbody& rb) {
  // A body outside a world or a kinematic one does not count as sleeping.
  return rb.slot_ && !rb.slot_->kinematic && rb.slot_->body->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace platform
