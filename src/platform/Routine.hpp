#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace platform {

// What a suspended routine waits for before the engine resumes it.
struct RoutineWait {
  enum class Kind { none, nextFrame, nextFixedStep, seconds, realSeconds, until };
  Kind kind = Kind::none;
  double until = 0;        // seconds / realSeconds: the time to reach
  std::int64_t frame = 0;  // nextFrame: the frame the wait began in
  std::function<bool()> condition;
};

// A routine on a C++20 coroutine: `Routine F() { co_await WaitForSeconds(0.1f); ... }`.
// Started with Component::StartCoroutine, owned by that component and ended with it.
class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = other.handle_;
      other.handle_ = nullptr;
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  // Hands the coroutine frame over to the engine.
  Handle Release() {
    Handle h = handle_;
    handle_ = nullptr;
    return h;
  }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

// Identifies a started routine; reads as done once it finished or was stopped.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<bool> done, std::uint64_t id) : done_(std::move(done)), id_(id) {}
  bool done() const { return !done_ || *done_; }
  std::uint64_t id() const { return id_; }

 private:
  std::shared_ptr<bool> done_;
  std::uint64_t id_ = 0;
};

namespace detail {
struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept { h.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Resume in the next frame (after Update).
detail::WaitAwaiter NextFrame();
// Resume after the next fixed step.
detail::WaitAwaiter NextFixedStep();
// Resume once the given scaled seconds have passed; frozen while the time scale is 0.
detail::WaitAwaiter WaitForSeconds(float seconds);
// Resume once the given real seconds have passed, whatever the time scale.
detail::WaitAwaiter WaitForSecondsRealtime(float seconds);
// Resume at the first frame in which the condition holds.
detail::WaitAwaiter WaitUntil(std::function<bool()> condition);

}  // namespace platform
