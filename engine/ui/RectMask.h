// Clips everything below an element to the element's rectangle, for drawing and for
// presses alike (the viewport of a scroll view).
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

class RectMask : public Behaviour {};

}  // namespace engine
