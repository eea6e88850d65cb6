/*
 * Hands enabling to the current Hierarchy and routines to the current RoutineScheduler, naming
 * itself as the host.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Hierarchy.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

Behaviour::~Behaviour() = default;

void Behaviour::SetEnabled(bool value) { Hierarchy::Current().SetEnabled(*this, value); }

bool Behaviour::IsActiveAndEnabled() const {
  // The object is asked last: a dead or disabled behaviour answers false without reaching
  // GetGameObject, which throws when there is no owner.
  return IsAlive() && enabled && GetGameObject().ActiveInHierarchy();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  return RoutineScheduler::Current().Start(*this, std::move(routine));
}

void Behaviour::StopRoutine(const RoutineHandle& handle) { RoutineScheduler::Current().Stop(handle); }

void Behaviour::StopAllRoutines() { RoutineScheduler::Current().StopAllOf(*this); }

}  // namespace engine
