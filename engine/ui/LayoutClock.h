// A clock that ticks whenever something the layout pass reads changes outside the tree, the
// active and enabled flags and the transforms: a rectangle's anchors, pivot or size, a canvas
// group's alpha or raycast setting, a layout group's settings. Setters tick it only when the
// value changes, so a layout group placing its children where they already are leaves a
// canvas's layout standing (CanvasLayout).
#pragma once

#include <cstdint>

namespace engine {

class LayoutClock {
 public:
  static uint64_t Now() { return now; }
  static void Tick() { ++now; }
  // Sets `field` to `value`, ticking when that changes it.
  template <class T>
  static void Set(T& field, const T& value) {
    if (field == value) return;
    field = value;
    Tick();
  }

 private:
  static inline uint64_t now = 0;
};

}  // namespace engine
