/*
 * Runs the game frame by frame and carries objects and components through their life, from
 * creation to release. Frame sets the clock and then calls the passes in a fixed order; Destroy,
 * LoadScene and AddCall leave work behind that a later pass finishes. Callbacks may call back into
 * the engine, so calls and routines are marked first and erased when their pass is over. One
 * counter, sequence_, numbers both calls and routines.
 */
#include "platform/Engine.hpp"

#include <algorithm>
#include <cassert>

#include "platform/Input.hpp"
#include "platform/Time.hpp"

namespace platform {

// A call scheduled by AddCall. ownerKey is only compared, never dereferenced, so it can match a
// component that is being torn down.
struct Engine::Call {
  Ref<Component> owner;
  const Component* ownerKey;
  std::string name;
  double due;
  float period;  // <= 0: once
  std::function<void()> call;
  // Breaks ties between equal due times, and is renewed at each repetition.
  std::uint64_t sequence;
  bool cancelled = false;
};

struct Engine::RunningRoutine {
  Ref<Component> owner;
  const Component* ownerKey;
  Routine::Handle handle;
  // Shared with the RoutineHandle given out, so the flag outlives this record.
  std::shared_ptr<bool> done;
  std::uint64_t id;
  // True while the coroutine body is executing; CompactRoutines must not destroy it then.
  bool running = false;
  bool finished = false;
};

namespace {
Engine* currentEngine = nullptr;
}

Engine::Engine() {
  assert(!currentEngine && "one engine at a time");
  currentEngine = this;
}

Engine::~Engine() {
  for (auto& call : calls_) call->cancelled = true;
  // Each root leaves roots_ before its callbacks run, and the loop goes on until none is left, so
  // roots created by those callbacks are torn down too.
  while (!roots_.empty()) {
    std::unique_ptr<GameObject> last = std::move(roots_.back());
    roots_.pop_back();
    last->MarkTreeDestroyed();
    DestroyTree(std::move(last));
  }
  for (auto& r : routines_)
    if (r->handle) r->handle.destroy();
  // Cleared last, because the OnDisable and OnDestroy callbacks above may still ask for the
  // current engine.
  currentEngine = nullptr;
}

Engine& Engine::current() {
  assert(currentEngine);
  return *currentEngine;
}

bool Engine::exists() { return currentEngine != nullptr; }

// The parent's child list or roots_ owns the object; the returned pointer is only borrowed.
GameObject* Engine::CreateGameObject(std::string name, GameObject* parent) {
  std::unique_ptr<GameObject> object(new GameObject(*this, std::move(name)));
  GameObject* raw = object.get();
  if (parent) {
    raw->parent_ = parent;
    parent->children_.push_back(std::move(object));
    // Takes over the parent's active state. The object has no components yet, so no callback runs.
    raw->RefreshActive();
  } else {
    roots_.push_back(std::move(object));
  }
  return raw;
}

// While buildDepth_ is above zero, Attach and RefreshActive wake nothing. Only the outermost
// Instantiate walks the finished tree and activates it.
GameObject* Engine::Instantiate(const Prefab& prefab, GameObject* parent) {
  ++buildDepth_;
  GameObject* root = CreateGameObject(prefab.name, parent);
  if (prefab.build) prefab.build(*root);
  --buildDepth_;
  if (building()) return root;  // an enclosing build wakes the whole tree
  std::vector<GameObject*> stack{root};
  // Collected before any callback runs, so an Awake that adds children cannot disturb the walk.
  // Parents come before children, and siblings keep their order because they are pushed in
  // reverse.
  std::vector<Component*> order;
  while (!stack.empty()) {
    GameObject* object = stack.back();
    stack.pop_back();
    if (object->destroyed() || !object->activeInHierarchy_) continue;
    for (auto& c : object->components_) order.push_back(c.get());
    for (auto it = object->children_.rbegin(); it != object->children_.rend(); ++it)
      stack.push_back(it->get());
  }
  // Activate checks each component again, since an earlier callback may have destroyed a later
  // one.
  for (Component* c : order) Activate(c);
  return root;
}

// OnDisable runs for the whole tree right here, while OnDestroy and the release wait for
// FlushDestroyed. A repeated request returns early.
void Engine::Destroy(GameObject* object) {
  if (!object || object->destroyed()) return;
  object->MarkTreeDestroyed();
  doomed_.push_back(object);
}

// The delay counts in Time::time, so it stretches and pauses with the time scale.
void Engine::Destroy(GameObject* object, float delay) {
  if (delay <= 0) return Destroy(object);
  delayedDestroy_.emplace_back(Time::time + delay, Ref<GameObject>(object));
}

void Engine::Destroy(Component* component) {
  if (!component || component->destroyed()) return;
  // Comes before the mark, so OnDisable runs while the component does not yet read as destroyed.
  Deactivate(component);
  component->MarkDestroyed();
  componentsDirty_ = true;
}

// SwitchScene tests the flag on roots only, so a request for a child keeps its whole tree.
void Engine::DontDestroyOnLoad(GameObject* object) {
  while (object->parent_) object = object->parent_;
  object->keepOnLoad_ = true;
}

GameObject* Engine::Find(std::string_view name) const {
  std::vector<GameObject*> stack;
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    GameObject* object = stack.back();
    stack.pop_back();
    // Passing over an object passes over its whole subtree.
    if (object->destroyed() || !object->activeInHierarchy_) continue;
    if (object->name == name) return object;
    for (auto it = object->children_.rbegin(); it != object->children_.rend(); ++it)
      stack.push_back(it->get());
  }
  return nullptr;
}

std::vector<GameObject*> Engine::roots() const {
  std::vector<GameObject*> out;
  for (const auto& r : roots_)
    if (!r->destroyed()) out.push_back(r.get());
  return out;
}

void Engine::RegisterScene(const std::string& name, std::function<void(Engine&)> build) {
  scenes_[name] = std::move(build);
}

// Only the name is noted here; of several requests in one frame the last wins.
bool Engine::LoadScene(const std::string& name) {
  if (!scenes_.count(name)) return false;
  pendingScene_ = name;
  return true;
}

void Engine::AddSystem(EngineSystem* system) { systems_.push_back(system); }

void Engine::RemoveSystem(EngineSystem* system) {
  systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

// Bit n of hooks_ puts the component in list n: a value of 5 means FixedUpdate and LateUpdate.
void Engine::Register(Component* component) {
  components_.push_back(component);
  for (std::size_t hook = 0; hook < std::size(hooked_); ++hook)
    if (component->hooks_ & (1u << hook)) hooked_[hook].push_back(component);
}

void Engine::RunHook(std::size_t hook, void (Component::*call)()) {
  const std::vector<Component*>& list = hooked_[hook];
  // Goes by index and reads the size each time, because a hook may attach components and grow the
  // list. Newcomers have not started yet, so this pass skips them.
  for (std::size_t i = 0; i < list.size(); ++i) {
    Component* c = list[i];
    if (c->live_ && c->started_ && !c->destroyed()) (c->*call)();
  }
}

// A component may sit in several lists; one left out here would keep a pointer to released memory.
template <class Gone>
void Engine::EraseComponents(Gone gone) {
  std::erase_if(components_, gone);
  for (auto& list : hooked_) std::erase_if(list, gone);
}

void Engine::Activate(Component* c) {
  if (c->destroyed()) return;
  if (!c->awoken_) {
    // Set before the call, so a nested activation from Awake cannot run it twice. A disabled
    // component on an active object still gets its Awake.
    c->awoken_ = true;
    c->Awake();
  }
  // Read after Awake, which may have destroyed, disabled or already enabled the component.
  if (c->destroyed() || c->live_ || !c->enabled_ || !c->gameObject_->activeInHierarchy_) return;
  c->live_ = true;
  c->OnEnable();
  // Switching off and on before Start queues it twice; RunStarts drops the second entry through
  // started_.
  if (!c->started_) pendingStart_.emplace_back(c);
}

void Engine::Deactivate(Component* c) {
  if (c->live_) {
    c->live_ = false;
    c->OnDisable();
  }
  // Disabling just the component lets its routines go on; they stop when the object is inactive or
  // the component destroyed.
  if (!c->gameObject_->activeInHierarchy_ || c->destroyed()) StopRoutines(c);
}

void Engine::RunStarts() {
  // Start may activate further components, which land in the emptied queue, so the loop repeats
  // until nothing is added. One that is disabled by now is dropped and queued again when next
  // enabled.
  while (!pendingStart_.empty()) {
    std::vector<Ref<Component>> pending;
    pending.swap(pendingStart_);
    for (auto& ref : pending) {
      Component* c = ref.get();
      if (c && c->live_ && !c->started_) {
        c->started_ = true;
        c->Start();
      }
    }
  }
}

void Engine::FixedStep() {
  // Code in the fixed step reads the step length as deltaTime; Frame puts the frame's value in
  // afterwards.
  Time::deltaTime = Time::fixedDeltaTime;
  RunHook(0, &Component::FixedUpdate);
  for (EngineSystem* s : systems_) s->FixedStep(Time::fixedDeltaTime);
  ResumeRoutines(true);
}

void Engine::AddCall(Component* owner, const std::string& name, float delay, float period,
                     std::function<void()> call) {
  calls_.push_back(
      std::make_unique<Call>(Call{Ref<Component>(owner), owner, name, Time::time + std::max(0.0f, delay),
                                  period, std::move(call), ++sequence_}));
}

// A null name matches all calls of the owner. They are only marked, since this may run inside
// RunCalls, which erases them at its end.
void Engine::CancelCalls(const Component* owner, const std::string* name) {
  for (auto& call : calls_)
    if (call->ownerKey == owner && (!name || call->name == *name)) call->cancelled = true;
}

bool Engine::HasCalls(const Component* owner, const std::string* name) const {
  for (const auto& call : calls_)
    if (!call->cancelled && call->ownerKey == owner && call->owner && (!name || call->name == *name))
      return true;
  return false;
}

// Searches afresh after each call, because a callback may add or cancel others. A repeating call
// catches up: due at 1.0 with period 0.5, at time 2.1 it runs three times and is next due at 2.5.
// The guard ends a pass in which calls keep rescheduling themselves without delay.
void Engine::RunCalls() {
  // Due calls run in order of due time, then of scheduling; calls scheduled
  // meanwhile run in this pass when they are already due.
  for (int guard = 0; guard < 100000; ++guard) {
    Call* next = nullptr;
    for (auto& call : calls_) {
      if (call->cancelled || !call->owner || call->due > Time::time) continue;
      if (!next || call->due < next->due || (call->due == next->due && call->sequence < next->sequence))
        next = call.get();
    }
    if (!next) break;
    std::function<void()> fn = next->call;
    // Settled before the callback runs, so a repeating call can cancel itself and a one-shot no
    // longer shows in HasCalls.
    if (next->period > 0) {
      next->due += next->period;
      next->sequence = ++sequence_;
    } else {
      next->cancelled = true;
    }
    fn();
  }
  calls_.erase(std::remove_if(calls_.begin(), calls_.end(),
                              [](const std::unique_ptr<Call>& c) { return c->cancelled || !c->owner; }),
               calls_.end());
}

// Takes the coroutine over and runs it at once up to its first wait. It is listed before that, so
// it can already be stopped from within.
RoutineHandle Engine::StartRoutine(Component* owner, Routine routine) {
  auto running = std::make_unique<RunningRoutine>();
  running->owner = Ref<Component>(owner);
  running->ownerKey = owner;
  running->handle = routine.Release();
  running->done = std::make_shared<bool>(false);
  running->id = ++sequence_;
  RoutineHandle handle(running->done, running->id);
  RunningRoutine* raw = running.get();
  routines_.push_back(std::move(running));
  Resume(*raw);
  return handle;
}

void Engine::Resume(RunningRoutine& r) {
  r.running = true;
  r.handle.promise().wait = {};
  r.handle.resume();
  r.running = false;
  // A routine can also be finished without reaching its end, when it stopped itself during resume.
  if (r.handle.done()) r.finished = true;
  if (r.finished) *r.done = true;
}

// Only marks the routine, which may be the one executing; CompactRoutines destroys it later.
void Engine::StopRoutine(const RoutineHandle& handle) {
  for (auto& r : routines_)
    if (r->id == handle.id()) {
      r->finished = true;
      *r->done = true;
    }
}

void Engine::StopRoutines(const Component* owner) {
  for (auto& r : routines_)
    if (r->ownerKey == owner) {
      r->finished = true;
      *r->done = true;
    }
}

void Engine::ResumeRoutines(bool fixedStep) {
  using Kind = RoutineWait::Kind;
  // Fixed beforehand, so routines started during this pass, which have already run their first
  // stretch, wait for the next one.
  const std::size_t count = routines_.size();
  for (std::size_t i = 0; i < count; ++i) {
    RunningRoutine& r = *routines_[i];
    if (r.finished || r.running) continue;
    if (!r.owner) {
      r.finished = true;
      *r.done = true;
      continue;
    }
    const RoutineWait& wait = r.handle.promise().wait;
    bool ready = false;
    switch (wait.kind) {
      case Kind::nextFixedStep:
        ready = fixedStep;
        break;
      case Kind::none:
      case Kind::nextFrame:
        // With wait.frame at 10 the routine goes on in frame 11 at the earliest.
        ready = !fixedStep && Time::frameCount > wait.frame;
        break;
      case Kind::seconds:
        // Scaled time stands still at a time scale of 0, so these waits pause while realSeconds
        // waits go on.
        ready = !fixedStep && Time::time >= wait.until;
        break;
      case Kind::realSeconds:
        ready = !fixedStep && Time::unscaledTime >= wait.until;
        break;
      case Kind::until:
        ready = !fixedStep && wait.condition && wait.condition();
        break;
    }
    if (ready) Resume(r);
  }
  CompactRoutines();
}

// Runs the callbacks of the whole tree, parents before children, while all its objects still
// exist, and releases the memory last.
void Engine::DestroyTree(std::unique_ptr<GameObject> object) {
  std::vector<GameObject*> order;
  std::vector<GameObject*> stack{object.get()};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    order.push_back(o);
    for (auto& child : o->children_) stack.push_back(child.get());
  }
  for (GameObject* o : order)
    for (auto& c : o->components_) {
      if (c->live_) {
        c->live_ = false;
        c->OnDisable();
      }
      // A component that never had its Awake gets no OnDestroy either.
      if (c->awoken_) c->OnDestroy();
      StopRoutines(c.get());
      CancelCalls(c.get(), nullptr);
    }
  // Must come before the release, or the hook lists would point to freed components.
  EraseComponents(
      [&](Component* c) { return std::find(order.begin(), order.end(), c->gameObject_) != order.end(); });
  object.reset();
}

void Engine::FlushDestroyed() {
  for (auto& [due, ref] : delayedDestroy_)
    if (ref && due <= Time::time) Destroy(ref.get());
  delayedDestroy_.erase(
      std::remove_if(delayedDestroy_.begin(), delayedDestroy_.end(), [](const auto& d) { return !d.second; }),
      delayedDestroy_.end());
  // An OnDestroy may doom more objects, so the queue is swapped out and emptied until it stays
  // empty.
  while (!doomed_.empty()) {
    std::vector<GameObject*> doomed;
    doomed.swap(doomed_);
    for (GameObject* object : doomed) {
      auto& siblings = object->parent_ ? object->parent_->children_ : roots_;
      auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& p) { return p.get() == object; });
      if (it == siblings.end()) continue;  // already gone with a destroyed parent
      std::unique_ptr<GameObject> owned = std::move(*it);
      siblings.erase(it);
      DestroyTree(std::move(owned));
    }
  }
  if (componentsDirty_) {
    // Cleared first, so a component destroyed by an OnDestroy below sets it again for the next
    // flush.
    componentsDirty_ = false;
    std::vector<Component*> gone;
    for (Component* c : components_)
      if (c->destroyed()) gone.push_back(c);
    EraseComponents([](Component* c) { return c->destroyed(); });
    for (Component* c : gone) {
      if (c->awoken_) c->OnDestroy();
      StopRoutines(c);
      CancelCalls(c, nullptr);
      auto& list = c->gameObject_->components_;
      list.erase(std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; }), list.end());
    }
  }
  CompactRoutines();
}

void Engine::CompactRoutines() {
  for (auto it = routines_.begin(); it != routines_.end();) {
    RunningRoutine& r = **it;
    if (!r.owner) {
      r.finished = true;
      *r.done = true;
    }
    // A routine still executing is kept for a later pass, as its coroutine cannot be destroyed
    // under it.
    if (r.finished && !r.running) {
      r.handle.destroy();
      it = routines_.erase(it);
    } else {
      ++it;
    }
  }
}

bool Engine::SwitchScene() {
  if (pendingScene_.empty()) return false;
  // Taken and cleared first, so a LoadScene made while the new scene is built counts for the next
  // frame.
  const std::string name = std::move(pendingScene_);
  pendingScene_.clear();
  for (auto& root : roots_)
    if (!root->keepOnLoad_ && !root->destroyed()) Destroy(root.get());
  FlushDestroyed();
  for (EngineSystem* s : systems_) s->SceneUnloaded();
  activeScene_ = name;
  // No build depth is set here, so components attached directly to active objects wake at once.
  scenes_[name](*this);
  return true;
}

void Engine::Frame(float realSeconds) {
  Time::unscaledDeltaTime = realSeconds;
  Time::unscaledTime += realSeconds;
  // A long stall is capped before scaling: with a maximum of 0.1, a frame of 0.5 seconds moves the
  // game by 0.1 at scale 1.
  const float scaled = std::min(realSeconds, Time::maximumDeltaTime) * Time::timeScale;
  ++Time::frameCount;
  for (EngineSystem* s : systems_) s->BeginFrame();
  RunStarts();

  accumulator_ += scaled;
  const double step = Time::fixedDeltaTime;
  // With a step of 0.02, an accumulated 0.05 gives two steps and leaves 0.01. The small tolerance
  // keeps rounding from putting off a step that is due, and a step of zero would never end the
  // loop.
  while (step > 0 && accumulator_ + 1e-9 >= step) {
    accumulator_ -= step;
    Time::fixedTime += step;
    FixedStep();
  }
  Time::deltaTime = scaled;
  Time::time += scaled;
  // Moves a fifth of the way to the new value: from 0.020 and a frame of 0.030 to 0.022.
  Time::smoothDeltaTime += (realSeconds - Time::smoothDeltaTime) * 0.2f;

  // Components activated during the fixed steps get their Start before the first Update.
  RunStarts();
  RunHook(1, &Component::Update);
  RunCalls();
  ResumeRoutines(false);
  RunHook(2, &Component::LateUpdate);
  FlushDestroyed();
  // a new scene has started before it is first drawn
  if (SwitchScene()) RunStarts();
  for (EngineSystem* s : systems_) s->EndFrame();
  Input::NewFrame();
}

void Engine::RunFrames(std::int64_t frames, float frameSeconds) {
  for (std::int64_t i = 0; i < frames; ++i) Frame(frameSeconds);
}

}  // namespace platform
