#pragma once
#include <functional>
#include <string>
#include <type_traits>

#include "platform/Ref.hpp"
#include "platform/Routine.hpp"

namespace platform {

class Collider;
class Engine;
class GameObject;
class Transform;
struct Collision;

// Behaviour attached to a GameObject. The engine calls the virtual hooks in the
// usual order: Awake and OnEnable when the component first exists on an active
// object, Start before its first Update, OnDisable on deactivation and before
// OnDestroy.
class Component : public Object {
 public:
  ~Component() override = default;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  Engine& engine() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}

  // Named calls in scaled time; several pending calls of one name may exist.
  void Invoke(const std::string& name, float delay, std::function<void()> call);
  void InvokeRepeating(const std::string& name, float delay, float period, std::function<void()> call);
  void CancelInvoke();
  void CancelInvoke(const std::string& name);
  bool IsInvoking() const;
  bool IsInvoking(const std::string& name) const;

  // Runs the routine at once up to its first wait; it then belongs to this component.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(const RoutineHandle& routine);
  void StopAllCoroutines();

 private:
  friend class GameObject;
  friend class Engine;
  // The frame hooks a class overrides (bit 0 FixedUpdate, 1 Update, 2 LateUpdate): the engine calls
  // only those on each frame and step.
  enum Hook : unsigned char { hookFixedUpdate = 1, hookUpdate = 2, hookLateUpdate = 4, hookAll = 7 };
  template <class T>
  static constexpr unsigned char HooksOf() {
    using Plain = void (Component::*)();
    return (std::is_same_v<decltype(&T::FixedUpdate), Plain> ? 0 : hookFixedUpdate) |
           (std::is_same_v<decltype(&T::Update), Plain> ? 0 : hookUpdate) |
           (std::is_same_v<decltype(&T::LateUpdate), Plain> ? 0 : hookLateUpdate);
  }
  unsigned char hooks_ = hookAll;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;  // OnEnable ran and OnDisable has not
};

}  // namespace platform
