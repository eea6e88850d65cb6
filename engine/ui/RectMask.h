// Clips everything below an element to the element's rectangle, for drawing and for
// presses alike (the viewport of a scroll view).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/UiKind.h"

namespace engine {

class RectMask : public Behaviour {
 public:
  RectMask() { AddKindMarks(UiKind::RECT_MASK); }
};

}  // namespace engine
