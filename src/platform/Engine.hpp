#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/GameObject.hpp"
#include "platform/Routine.hpp"

namespace platform {

// A subsystem that plugs into the frame loop: input, physics, audio, drawing.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void BeginFrame() {}      // read input
  virtual void FixedStep(float) {}  // physics step, then contact callbacks
  virtual void EndFrame() {}        // draw
  virtual void SceneUnloaded() {}   // objects of the old scene are gone
};

// A builder of a fresh object tree. Lifecycle callbacks of the new tree run once
// the whole tree is built.
struct Prefab {
  std::string name;
  std::function<void(GameObject& root)> build;
};

// Owns the scene and runs the frame loop:
//   fixed steps (FixedUpdate, systems' FixedStep, fixed-step routines) from an
//   accumulator → Start → Update → named calls and routines → LateUpdate →
//   destroy requests and scene loads → systems' EndFrame → the frame's input ends.
class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine of this process (one at a time).
  static Engine& current();
  static bool exists();

  GameObject* CreateGameObject(std::string name, GameObject* parent = nullptr);
  GameObject* Instantiate(const Prefab& prefab, GameObject* parent = nullptr);
  // The object reads as destroyed at once; it leaves the scene at the end of the frame.
  void Destroy(GameObject* object);
  void Destroy(GameObject* object, float delay);
  void Destroy(Component* component);
  void DontDestroyOnLoad(GameObject* object);
  // First active object anywhere with that name, depth first in creation order.
  GameObject* Find(std::string_view name) const;
  std::vector<GameObject*> roots() const;

  void RegisterScene(const std::string& name, std::function<void(Engine&)> build);
  // Replaces the scene at the end of the current frame (objects kept with
  // DontDestroyOnLoad survive). Returns false for an unknown scene.
  bool LoadScene(const std::string& name);
  const std::string& activeScene() const { return activeScene_; }

  void AddSystem(EngineSystem* system);
  void RemoveSystem(EngineSystem* system);

  // One frame of `realSeconds` wall time.
  void Frame(float realSeconds);
  void RunFrames(std::int64_t frames, float frameSeconds = 1.0f / 60.0f);

  // Component support.
  void AddCall(Component* owner, const std::string& name, float delay, float period,
               std::function<void()> call);
  void CancelCalls(const Component* owner, const std::string* name);
  bool HasCalls(const Component* owner, const std::string* name) const;
  RoutineHandle StartRoutine(Component* owner, Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopRoutines(const Component* owner);

 private:
  friend class GameObject;
  friend class Component;
  struct Call;
  struct RunningRoutine;

  void Register(Component* component);
  void Activate(Component* component);
  void Deactivate(Component* component);
  void RunStarts();
  void FixedStep();
  void RunCalls();
  void ResumeRoutines(bool fixedStep);
  void Resume(RunningRoutine& routine);
  void CompactRoutines();
  void FlushDestroyed();
  // Builds the scene LoadScene asked for, in place of the old one; false when none was asked for.
  bool SwitchScene();
  void DestroyTree(std::unique_ptr<GameObject> object);
  bool building() const { return buildDepth_ > 0; }

  std::vector<std::unique_ptr<GameObject>> roots_;
  // Runs hook `call` of every component whose class overrides it (`hook`), in creation order.
  void RunHook(std::size_t hook, void (Component::*call)());
  // Drops the components `gone` says from every list.
  template <class Gone>
  void EraseComponents(Gone gone);

  std::vector<Component*> components_;  // creation order
  std::vector<Component*> hooked_[3];   // of components_, those with FixedUpdate, Update, LateUpdate
  std::vector<Ref<Component>> pendingStart_;
  std::vector<std::unique_ptr<Call>> calls_;
  std::vector<std::unique_ptr<RunningRoutine>> routines_;
  std::vector<EngineSystem*> systems_;
  std::vector<GameObject*> doomed_;
  std::vector<std::pair<double, Ref<GameObject>>> delayedDestroy_;
  std::map<std::string, std::function<void(Engine&)>> scenes_;
  std::string activeScene_;
  std::string pendingScene_;
  double accumulator_ = 0;
  std::uint64_t sequence_ = 0;
  int buildDepth_ = 0;
  bool componentsDirty_ = false;
};

// Shorthands on the current engine.
inline GameObject* Instantiate(const Prefab& prefab, GameObject* parent = nullptr) {
  return Engine::current().Instantiate(prefab, parent);
}
inline void Destroy(GameObject* object) { Engine::current().Destroy(object); }

}  // namespace platform
