// Resumable routines as C++20 coroutines. A routine is hosted by a behaviour, runs at once
// up to its first wait, then resumes in the routine step of the frame once that wait is over.
// It ends with its host (deactivated or destroyed) and can be stopped through its handle.
//
//   Routine Blink() { while (true) { co_await WaitSeconds{0.5}; Toggle(); } }
//   auto handle = StartRoutine(Blink());
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>

#include "engine/core/Object.h"

namespace engine {

class Behaviour;

// One frame.
struct WaitFrame {};
// Seconds of game time (scaled): never over while the time scale is 0.
struct WaitSeconds {
  double seconds;
};
// Seconds of real frame time (unscaled).
struct WaitRealSeconds {
  double seconds;
};
// A number of frames.
struct WaitFrames {
  int frames;
};
// Until the condition holds, checked once per frame.
struct WaitUntil {
  std::function<bool()> condition;
};

// Scheduler bookkeeping of one routine; handles see it weakly.
struct RoutineState {
  std::coroutine_handle<> frame;
  Behaviour* host = nullptr;
  std::shared_ptr<Lifeline> hostLife;
  std::function<bool()> ready;  // the current wait; resumed once it returns true
  bool done = false;
  bool stopped = false;
  bool running = false;
  std::exception_ptr error;
};

class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state(std::move(state)) {}
  // Started, and neither finished nor stopped.
  bool IsRunning() const;
  const std::weak_ptr<RoutineState>& State() const { return state; }

 private:
  std::weak_ptr<RoutineState> state;
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  // Suspends the routine until the wait is over, from the next frame on at the earliest.
  struct Awaiter {
    RoutineState* state;
    std::function<bool()> ready;
    bool readyNow = false;
    bool await_ready() const noexcept { return readyNow; }
    void await_suspend(std::coroutine_handle<>) { state->ready = std::move(ready); }
    void await_resume() const noexcept {}
  };

  struct promise_type {
    std::shared_ptr<RoutineState> state = std::make_shared<RoutineState>();

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { state->error = std::current_exception(); }

    Awaiter await_transform(WaitFrame wait);
    Awaiter await_transform(WaitSeconds wait);
    Awaiter await_transform(WaitRealSeconds wait);
    Awaiter await_transform(WaitFrames wait);
    Awaiter await_transform(WaitUntil wait);
    // Waits for another routine to finish or stop.
    Awaiter await_transform(RoutineHandle other);
    // Starts a nested routine on the same host and waits for it.
    Awaiter await_transform(Routine nested);
  };

  Routine(Routine&& other) noexcept : handle(other.handle) { other.handle = {}; }
  Routine& operator=(Routine&&) = delete;
  Routine(const Routine&) = delete;
  ~Routine() {
    if (handle) handle.destroy();
  }

  // Hands the coroutine frame over to the scheduler.
  Handle Release() noexcept {
    auto h = handle;
    handle = {};
    return h;
  }

 private:
  explicit Routine(Handle h) : handle(h) {}
  Handle handle;
};

}  // namespace engine
