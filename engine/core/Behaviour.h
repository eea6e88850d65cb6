// A component with an enabled flag and the hooks the frame loop calls. A behaviour also
// hosts resumable routines, which end with it.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider;
struct Collision;

class Behaviour : public Component {
 public:
  Behaviour() = default;
  // A copy starts its life anew: not created, not started, hosting no routine.
  Behaviour(const Behaviour& other) : Component(other), enabled(other.enabled) {}
  ~Behaviour() override;

  bool Enabled() const { return enabled; }
  void SetEnabled(bool value);
  // Enabled, and its object is active in the hierarchy.
  bool IsActiveAndEnabled() const;

  // Runs the routine at once up to its first wait; it then resumes after each frame's update.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

  // Hooks, in the order the frame loop may call them. All default to nothing.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class Hierarchy;
  friend class Engine;

  bool enabled = true;
  bool awoken = false;
  bool started = false;
  bool enableCalled = false;  // OnEnable ran without a matching OnDisable yet
};

}  // namespace engine
