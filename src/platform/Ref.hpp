#pragma once
#include <cstddef>
#include <memory>
#include <type_traits>

namespace platform {

// Base of everything a Ref can point at. The life token reads null once the
// object is destroyed, which is what makes every Ref read as null.
class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { *life_ = nullptr; }

  const std::shared_ptr<Object*>& life() const { return life_; }
  bool destroyed() const { return *life_ == nullptr; }

 protected:
  Object() = default;
  void MarkDestroyed() { *life_ = nullptr; }

 private:
  std::shared_ptr<Object*> life_ = std::make_shared<Object*>(this);
};

// Weak handle to a GameObject or Component: null once the target is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : life_(target ? target->life() : nullptr), target_(target) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  T* get() const { return life_ && *life_ ? target_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

 private:
  std::shared_ptr<Object*> life_;
  T* target_ = nullptr;
};

}  // namespace platform
