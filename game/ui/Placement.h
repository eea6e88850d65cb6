// Where an interface element sits in its parent, on the 1080 × 1920 reference, for the
// layout builders: spelled out at each call site instead of three unnamed vectors in a row.
#pragma once

#include <glm/glm.hpp>

namespace game {

struct Placement {
  // 0..1 of the parent each way; also the element's pivot.
  glm::vec2 Anchor{0.5f, 0.5f};
  // Reference units.
  glm::vec2 Size{0.0f, 0.0f};
  // Of the pivot from the anchor, reference units: the top edge's for a top anchor.
  glm::vec2 Offset{0.0f, 0.0f};
};

}  // namespace game
