#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Component.hpp"
#include "platform/Ref.hpp"
#include "platform/Transform.hpp"

namespace platform {

class Engine;

// Layer numbers by name. "Default" is 0; the game's own layers follow.
struct Layers {
  static int NameToLayer(std::string_view name);  // -1 when unknown
  static std::string_view LayerToName(int layer);
  static int Mask(std::initializer_list<std::string_view> names);
};

// A node of the scene: name, active flag, layer, tag, ordered children and components.
class GameObject : public Object {
 public:
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Engine& engine() const { return *engine_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  GameObject* parent() const { return parent_; }
  // Moves this object under `parent` (null: the scene root), keeping its local
  // transform, or its world position, size and turn when `keepWorldPosition` is set.
  void SetParent(GameObject* parent, bool keepWorldPosition = false);
  std::size_t childCount() const { return children_.size(); }
  GameObject* GetChild(std::size_t index) const { return children_.at(index).get(); }
  // A direct child by name, or a path of names joined with "/".
  GameObject* Find(std::string_view path) const;
  // Index among the parent's children.
  std::size_t GetSiblingIndex() const;
  void SetSiblingIndex(std::size_t index);

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* component = owned.get();
    static_cast<Component*>(component)->hooks_ = Component::HooksOf<T>();
    Attach(std::move(owned));
    return component;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) return t;
    return nullptr;
  }

  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) out.push_back(t);
    for (const auto& child : children_) child->GetComponentsInChildren(out, includeInactive);
  }

  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    GetComponentsInChildren(found, includeInactive);
    return found.empty() ? nullptr : found.front();
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Engine;
  friend class Component;
  GameObject(Engine& engine, std::string objectName);
  void Attach(std::unique_ptr<Component> component);
  void RefreshActive();
  void MarkTreeDestroyed();

  Engine* engine_;
  Transform transform_{*this};
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool keepOnLoad_ = false;
};

}  // namespace platform
