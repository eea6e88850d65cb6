// Base of every manager: gives manager type T a static accessor to its current instance.
// A manager registers itself in its creation step, the one created last wins, and asking
// for a manager that does not exist creates a bare one on a new scene object named after
// the type. Nothing searches the scenes.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"

namespace game {

template <class T>
class Singletone : public engine::Behaviour {
 public:
  // When on, the accessor returns none once the instance was destroyed instead of creating
  // a new one. No manager turns it on.
  static inline bool IsDestructable = false;
  // Set when the current instance is destroyed; nothing clears it.
  static inline bool IsDestroyed = false;

  // The current instance, created bare when there is none.
  static engine::Ref<T> Instance() {
    if (IsDestructable && IsDestroyed) return {};
    if (!instance) {
      auto object = engine::GameObject::Create(engine::TypeName<T>());
      instance = object->template AddComponent<T>();
      engine::Log::Info("Singletone Create " + engine::TypeName<T>());
    }
    return instance;
  }
  // Whether the current instance is a live component; creates nothing.
  static bool HasInstance() { return instance.IsAlive(); }

  // A manager overriding these calls the base first.
  void Awake() override { instance = engine::Ref<T>(static_cast<T*>(this)); }
  void OnDestroy() override {
    if (instance.Raw() != this) return;
    instance.reset();
    IsDestroyed = true;
  }

 private:
  static inline engine::Ref<T> instance;
};

}  // namespace game
