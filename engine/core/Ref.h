// Handle to a scene object or component that knows when its target is gone.
#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// Raised when game code uses a handle whose target is destroyed, or a handle never set.
class MissingReferenceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  // T derives from Object, so every target carries its own lifeline.
  Ref(T* target) : ptr(target), life(target ? target->GetLifeline() : nullptr) {}
  Ref(T& target) : Ref(&target) {}

  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : ptr(other.Raw()), life(other.GetLifelinePtr()) {}

  // The destroyed-object test: false for none, for destroyed and for marked targets.
  bool IsAlive() const noexcept { return ptr != nullptr && life && life->alive; }
  explicit operator bool() const noexcept { return IsAlive(); }

  T* Get() const {
    if (!IsAlive()) {
      throw MissingReferenceError(ptr ? "the object behind this reference has been destroyed"
                                      : "a reference that was never set is used");
    }
    return ptr;
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  T* GetIfAlive() const noexcept { return IsAlive() ? ptr : nullptr; }

  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(GetIfAlive()));
  }

  // Identity of the target; two dead handles compare equal, as both read as none.
  bool operator==(const Ref& other) const noexcept { return GetIfAlive() == other.GetIfAlive(); }
  bool operator==(const T* other) const noexcept { return GetIfAlive() == other; }
  bool operator==(std::nullptr_t) const noexcept { return !IsAlive(); }

  // The target's address whether or not it is still alive; for identity only.
  T* Raw() const noexcept { return ptr; }

  void reset() noexcept {
    ptr = nullptr;
    life.reset();
  }
  const std::shared_ptr<Lifeline>& GetLifelinePtr() const noexcept { return life; }

 private:
  T* ptr = nullptr;
  std::shared_ptr<Lifeline> life;
};

}  // namespace engine
