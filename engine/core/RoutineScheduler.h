// Keeps the running routines and resumes each once its wait is over, in the routine step of
// the frame (after every Update).
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Behaviour;

class RoutineScheduler {
 public:
  ~RoutineScheduler();
  static RoutineScheduler& Current();

  RoutineHandle Start(Behaviour& host, Routine routine);
  void Stop(const RoutineHandle& handle);
  void StopAllOf(const Behaviour& host);
  // The routine step: resumes every routine whose wait is over.
  void Step();
  int RunningCount() const;

 private:
  // Resumes every routine whose wait is over; true when one of them finished.
  bool RunPass();
  void Resume(const std::shared_ptr<RoutineState>& state);
  void Finish(RoutineState& state);
  void Compact();

  std::vector<std::shared_ptr<RoutineState>> routines;
  std::vector<std::shared_ptr<RoutineState>> passing;  // the snapshot of the pass running
};

}  // namespace engine
