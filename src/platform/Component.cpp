/*
 * Forwards a component's requests to the objects that carry them out: its GameObject supplies the
 * transform and the engine, and the engine is handed the timed calls and routines together with
 * the component they belong to. All of this goes through gameObject_, which must be set before
 * such a call.
 */
#include "platform/Component.hpp"

#include "platform/Engine.hpp"

namespace platform {

Transform& Component::transform() const { return gameObject_->transform(); }
Engine& Component::engine() const { return gameObject_->engine(); }

// Setting the present value again returns early, so Activate and Deactivate are called only on a
// change.
void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (enabled)
    engine().Activate(this);
  else
    engine().Deactivate(this);
}

bool Component::isActiveAndEnabled() const { return live_; }

void Component::Invoke(const std::string& name, float delay, std::function<void()> call) {
  // The period of 0 tells a single call from a repeating one.
  engine().AddCall(this, name, delay, 0, std::move(call));
}

void Component::InvokeRepeating(const std::string& name, float delay, float period,
                                std::function<void()> call) {
  engine().AddCall(this, name, delay, period, std::move(call));
}

// A null name stands for calls of any name.
void Component::CancelInvoke() { engine().CancelCalls(this, nullptr); }
void Component::CancelInvoke(const std::string& name) { engine().CancelCalls(this, &name); }
bool Component::IsInvoking() const { return engine().HasCalls(this, nullptr); }
bool Component::IsInvoking(const std::string& name) const { return engine().HasCalls(this, &name); }

RoutineHandle Component::StartCoroutine(Routine routine) {
  return engine().StartRoutine(this, std::move(routine));
}
void Component::StopCoroutine(const RoutineHandle& routine) { engine().StopRoutine(routine); }
void Component::StopAllCoroutines() { engine().StopRoutines(this); }

}  // namespace platform
