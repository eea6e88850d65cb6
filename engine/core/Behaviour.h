// A component with an enabled flag and the hooks the frame loop calls. A behaviour also
// hosts resumable routines, which end with it.
#pragma once

#include <cstdint>
#include <type_traits>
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
  Behaviour(const Behaviour& other) : Component(other), enabled(other.enabled), hooks(other.hooks) {}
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

  // The hooks with a pass of the frame loop of their own, as bits.
  static constexpr uint8_t FIXED_UPDATE = 1, UPDATE = 2, LATE_UPDATE = 4, EVERY_PASS_HOOK = 7;
  // Which of those class T overrides: a pass visits only the behaviours that have its hook.
  template <class T>
  static constexpr uint8_t PassHooksOf() {
    using Inherited = void (Behaviour::*)();
    uint8_t found = 0;
    if (!std::is_same_v<decltype(&T::FixedUpdate), Inherited>) found |= FIXED_UPDATE;
    if (!std::is_same_v<decltype(&T::Update), Inherited>) found |= UPDATE;
    if (!std::is_same_v<decltype(&T::LateUpdate), Inherited>) found |= LATE_UPDATE;
    return found;
  }
  uint8_t PassHooks() const { return hooks; }
  // Its place among the behaviours in creation order.
  uint64_t CreationPlace() const { return creationPlace; }

 private:
  friend class Hierarchy;
  friend class Engine;
  friend class GameObject;

  bool enabled = true;
  bool awoken = false;
  bool started = false;
  bool enableCalled = false;  // OnEnable ran without a matching OnDisable yet
  // Set by AddComponent for the concrete class; every hook for a behaviour attached otherwise.
  uint8_t hooks = EVERY_PASS_HOOK;
  uint64_t creationPlace = 0;
};

}  // namespace engine
