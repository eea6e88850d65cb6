// A component's link to its state inside the physics world. A copy of a component (made by
// Instantiate) starts unlinked, so it registers on its own instead of sharing the original's.
#pragma once

namespace engine {

template <class T>
class WorldLink {
 public:
  WorldLink() = default;
  WorldLink(const WorldLink&) {}
  WorldLink& operator=(const WorldLink&) { return *this; }

  T* Get() const { return target; }
  void Set(T* value) { target = value; }
  explicit operator bool() const { return target != nullptr; }
  T* operator->() const { return target; }

 private:
  T* target = nullptr;  // owned by the physics world; nullptr while not registered
};

}  // namespace engine
