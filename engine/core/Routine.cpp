#include "engine/core/Routine.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// `over` is the wait's own test, taken as it is rather than as a std::function: the frame
// and a time fit beside it in the wait's std::function without a heap block.
template <class Over>
Routine::Awaiter After(RoutineState* state, Over over) {
  // Every wait lasts into the next frame at least, so a routine never spins in one frame.
  long frame = Time::FrameCount();
  return {state, [frame, over = std::move(over)] { return Time::FrameCount() > frame && over(); }};
}

}  // namespace

bool RoutineHandle::IsRunning() const {
  auto s = state.lock();
  return s && !s->done && !s->stopped;
}

Routine::Awaiter Routine::promise_type::await_transform(WaitFrame) {
  return After(state.get(), [] { return true; });
}

Routine::Awaiter Routine::promise_type::await_transform(WaitSeconds wait) {
  double until = Time::GameTime() + wait.seconds;
  return After(state.get(), [until] { return Time::GameTime() >= until - 1e-9; });
}

Routine::Awaiter Routine::promise_type::await_transform(WaitRealSeconds wait) {
  double until = Time::RealTime() + wait.seconds;
  return After(state.get(), [until] { return Time::RealTime() >= until - 1e-9; });
}

Routine::Awaiter Routine::promise_type::await_transform(WaitFrames wait) {
  long until = Time::FrameCount() + wait.frames;
  return {state.get(), [until] { return Time::FrameCount() >= until; }};
}

Routine::Awaiter Routine::promise_type::await_transform(WaitUntil wait) {
  return After(state.get(), std::move(wait.condition));
}

Routine::Awaiter Routine::promise_type::await_transform(RoutineHandle other) {
  Awaiter awaiter{state.get(), [other] { return !other.IsRunning(); }};
  awaiter.readyNow = !other.IsRunning();
  return awaiter;
}

Routine::Awaiter Routine::promise_type::await_transform(Routine nested) {
  return await_transform(state->host->StartRoutine(std::move(nested)));
}

}  // namespace engine
