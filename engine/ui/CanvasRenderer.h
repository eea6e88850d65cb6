// Turns a canvas's laid-out elements into its draw list, and tells by a signature of what
// would be drawn whether the list it built last still holds.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/ui/CanvasLayout.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class UiSystem;

class CanvasRenderer {
 public:
  // Changes with anything that changes the triangles: the screen, the atlas's generation,
  // and each graphic's identity, content version, rectangle, clip and final colour.
  static uint64_t Signature(const std::vector<UiNode>& nodes, glm::vec2 screen, uint64_t atlasGeneration);
  static void Build(const std::vector<UiNode>& nodes, glm::vec2 screen, UiSystem& ui, UiDrawList& out);
  // The graphic's colour with its selectable's tint and the groups' alpha.
  static glm::vec4 FinalColor(const UiNode& node);
};

}  // namespace engine
