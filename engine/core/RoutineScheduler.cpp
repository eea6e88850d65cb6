/*
 * Drives coroutines from their start to the release of their frames. Start takes the frame out of
 * the Routine and runs it to its first wait; Step then polls the stored waits and resumes those
 * that are over. The done and stopped flags record why a routine ended, while its frame is freed
 * separately, as a frame cannot be destroyed while it executes. Compact at last drops the ended
 * entries from the list.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hierarchy.h"
#include "engine/core/Log.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() {
  for (auto& s : routines)
    if (s->frame && !s->running) s->frame.destroy();
}

RoutineScheduler& RoutineScheduler::Current() { return Engine::Get().GetRoutines(); }

RoutineHandle RoutineScheduler::Start(Behaviour& host, Routine routine) {
  auto frame = routine.Release();
  // The promise and the scheduler share this state. The coroutine body has not begun yet, as its
  // initial suspend holds it back, so host and lifeline are in place before any of it runs.
  auto state = frame.promise().state;
  state->frame = frame;
  state->host = &host;
  state->hostLife = host.GetLifeline();
  if (!host.IsAlive() || !host.GetGameObject().ActiveInHierarchy()) {
    Log::Error("A routine cannot start on an inactive or destroyed object", &host);
    state->stopped = true;
    Finish(*state);
    return RoutineHandle(state);
  }
  // Listed before it runs, so that StopAllOf called from the routine's own body finds it.
  routines.push_back(state);
  Resume(state);
  return RoutineHandle(state);
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& state) {
  // The old wait is dropped first, because the next co_await that suspends stores its own test
  // here during resume().
  state->ready = nullptr;
  state->running = true;
  state->frame.resume();
  state->running = false;
  if (state->frame.done()) state->done = true;
  if (state->error) {
    try {
      std::rethrow_exception(state->error);
    } catch (const std::exception& e) {
      Hierarchy::ReportError(*state->host, "a routine", e.what());
    } catch (...) {
      Hierarchy::ReportError(*state->host, "a routine", "unknown exception");
    }
    state->error = nullptr;
    state->done = true;
  }
  if (state->done || state->stopped) Finish(*state);
}

void RoutineScheduler::Finish(RoutineState& state) {
  // A routine that is executing is freed once it suspends (see Resume).
  if (state.running || !state.frame) return;
  // This also destroys the promise and its share of the state. The callers hold a share of their
  // own, which keeps `state` valid for the next line.
  state.frame.destroy();
  state.frame = {};
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
  if (auto state = handle.State().lock()) {
    state->stopped = true;
    Finish(*state);
  }
}

void RoutineScheduler::StopAllOf(const Behaviour& host) {
  for (auto& s : routines)
    if (s->host == &host && !s->done) {
      s->stopped = true;
      Finish(*s);
    }
}

void RoutineScheduler::Step() {
  // A routine that finishes lets the routines waiting for it go on in the same frame, so
  // passes repeat while routines finish (a few at most in practice).
  for (int pass = 0; pass < 8 && RunPass(); ++pass) {
  }
  Compact();
}

bool RoutineScheduler::RunPass() {
  bool finished = false;
  // A snapshot: routines started during the pass wait for the next one. Passes never nest.
  passing.assign(routines.begin(), routines.end());
  for (auto& s : passing) {
    // Tested as each entry comes up, since a routine resumed earlier in this pass may have stopped
    // this one or destroyed its host. The lifeline can still be read after the host is gone.
    if (s->done || s->stopped || !s->frame || !s->hostLife->alive) continue;
    bool over = false;
    try {
      over = !s->ready || s->ready();
    } catch (const std::exception& e) {
      Hierarchy::ReportError(*s->host, "a routine's wait", e.what());
      s->stopped = true;
      Finish(*s);
    }
    if (!over) continue;
    Resume(s);
    // Only a routine that ended by itself or threw asks for another pass. If A waits for B and
    // stands before it in the list, B ends in this pass and A resumes in the next.
    finished |= s->done;
  }
  // Gives up the snapshot's shares of the states but keeps the vector's storage for the next pass.
  passing.clear();
  return finished;
}

void RoutineScheduler::Compact() {
  // Routines whose host has died are ended here. An entry still executing stays listed until its
  // frame can be freed.
  std::erase_if(routines, [](auto& s) {
    if (!s->hostLife->alive) s->stopped = true;
    bool over = s->done || s->stopped;
    if (over && s->frame && !s->running) {
      s->frame.destroy();
      s->frame = {};
    }
    return over && !s->frame;
  });
}

int RoutineScheduler::RunningCount() const {
  return static_cast<int>(std::count_if(routines.begin(), routines.end(),
                                        [](auto& s) { return !s->done && !s->stopped; }));
}

}  // namespace engine
