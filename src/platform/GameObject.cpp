/*
 * Maintains the object tree and passes changes in it on to the components. An object owns its
 * components and children, and the engine owns the roots, so changing parents moves the owning
 * pointer from one list to another. Active state flows downwards: RefreshActive joins an object's
 * own switch with its parent's result and has the engine wake or stop the components. The layer
 * functions translate between names, numbers and bit masks.
 */
#include "platform/GameObject.hpp"

#include <algorithm>
#include <array>
#include <cassert>

#include "platform/Engine.hpp"

namespace platform {
namespace {

// The position is the layer number, so the order matters: "UI" is layer 5. Empty entries are
// numbers without a name.
constexpr std::array<std::string_view, 11> layerNames = {
    "Default", "TransparentFX", "Ignore Raycast", "",           "Water", "UI", "",
    "",        "KRV-Hero",      "KRV-Barrier",    "KRV-Terrain"};

// The length of each axis of an object's world matrix.
Vector3 WorldScale(const GameObject& object) {
  // Columns 0 to 2 hold the transformed axes; the translation in column 3 plays no part.
  const Matrix4 m = object.transform().localToWorldMatrix();
  return {glm::length(Vector3(m[0])), glm::length(Vector3(m[1])), glm::length(Vector3(m[2]))};
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
  // Without this an empty name would match the first unnamed entry.
  if (name.empty()) return -1;
  for (std::size_t i = 0; i < layerNames.size(); ++i)
    if (layerNames[i] == name) return static_cast<int>(i);
  return -1;
}

std::string_view Layers::LayerToName(int layer) {
  if (layer < 0 || layer >= static_cast<int>(layerNames.size())) return "";
  return layerNames[static_cast<std::size_t>(layer)];
}

// Unknown names add nothing. "Water" and "UI" are layers 4 and 5, giving 16 + 32 = 48.
int Layers::Mask(std::initializer_list<std::string_view> names) {
  int mask = 0;
  for (auto name : names)
    if (int layer = NameToLayer(name); layer >= 0) mask |= 1 << layer;
  return mask;
}

GameObject::GameObject(Engine& engine, std::string objectName)
    : name(std::move(objectName)), engine_(&engine) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActive();
}

void GameObject::RefreshActive() {
  const bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
  // Children depend only on this result, so when it is unchanged the whole subtree is left alone.
  if (now == activeInHierarchy_) return;
  // Stored before the callbacks, because Activate and Deactivate read it.
  activeInHierarchy_ = now;
  // During a build no component is touched; the outermost Instantiate wakes them afterwards.
  if (!engine_->building() && !destroyed()) {
    for (std::size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (now)
        engine_->Activate(c);
      else
        engine_->Deactivate(c);
      if (activeInHierarchy_ != now) return;  // a callback flipped us again
    }
  }
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive();
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPosition) {
  if (parent == parent_) return;
  for (GameObject* p = parent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  // World values depend on the chain of parents, so they are read before parent_ changes.
  const Vector3 world = transform_.position();
  const Quaternion turn = transform_.rotation();
  const Vector3 scale = WorldScale(*this);
  const Quaternion parentTurn = parent_ ? parent_->transform_.rotation() : Quaternion(1, 0, 0, 0);
  auto& from = parent_ ? parent_->children_ : engine_->roots_;
  auto it = std::find_if(from.begin(), from.end(), [&](auto& o) { return o.get() == this; });
  assert(it != from.end());
  // The owning pointer is held here between the two lists; the object becomes the last child of
  // its new parent.
  std::unique_ptr<GameObject> self = std::move(*it);
  from.erase(it);
  parent_ = parent;
  (parent ? parent->children_ : engine_->roots_).push_back(std::move(self));
  if (keepWorldPosition) {
    // the new parent's scale is divided out, so that the object keeps its size
    const Vector3 parentScale = parent ? WorldScale(*parent) : Vector3(1);
    // World scale 2 under a parent of scale 4 gives a local scale of 0.5. An axis where the
    // parent's scale is zero keeps its local value.
    for (int i = 0; i < 3; ++i)
      if (parentScale[i] != 0) transform_.localScale[i] = scale[i] / parentScale[i];
    // its angles stay as set when both parents turn alike
    if (parentTurn != (parent ? parent->transform_.rotation() : Quaternion(1, 0, 0, 0)))
      transform_.SetRotation(turn);
    transform_.SetPosition(world);
  }
  RefreshActive();
}

// Each part is matched against direct children only, and the first match is final, without trying
// a later namesake. Inactive children are found too. An empty path gives null.
GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* at = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (const auto& child : at->children_)
      if (!child->destroyed() && child->name == part) {
        next = child.get();
        break;
      }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return at == this ? nullptr : const_cast<GameObject*>(at);
}

// Destroyed siblings still count until they are flushed.
std::size_t GameObject::GetSiblingIndex() const {
  const auto& siblings = parent_ ? parent_->children_ : engine_->roots_;
  for (std::size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return i;
  return 0;
}

// The index is the final position, clamped to the last: moving A to 2 in A, B, C gives B, C, A.
void GameObject::SetSiblingIndex(std::size_t index) {
  auto& siblings = parent_ ? parent_->children_ : engine_->roots_;
  const std::size_t from = GetSiblingIndex();
  index = std::min(index, siblings.size() - 1);
  std::unique_ptr<GameObject> self = std::move(siblings[from]);
  siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

// The back pointer is set before activation, which reads it. On an inactive object, Awake waits
// until the object becomes active.
void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->gameObject_ = this;
  components_.push_back(std::move(component));
  engine_->Register(c);
  if (!engine_->building() && activeInHierarchy_) engine_->Activate(c);
}

// Releases nothing. Clearing live_ here keeps DestroyTree from calling OnDisable a second time.
void GameObject::MarkTreeDestroyed() {
  MarkDestroyed();
  for (auto& c : components_) {
    if (c->live_) {
      c->live_ = false;
      c->OnDisable();
    }
    c->MarkDestroyed();
  }
  for (auto& child : children_) child->MarkTreeDestroyed();
}

}  // namespace platform
