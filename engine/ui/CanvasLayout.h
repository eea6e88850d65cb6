// The layout pass of one root canvas: walks its active elements in draw order (parents
// before children, siblings in order), applies the layout controllers (sliders' fills,
// vertical layout groups) on the way down, and records each element's rectangle, clip,
// group alpha and raycast setting. Pointers in the result are good until the tree changes.
#pragma once

#include <optional>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;

struct UiNode {
  GameObject* object;
  Graphic* graphic;  // the element's enabled graphic, or null
  RectTransform::Frame frame;
  std::optional<UiRect> clip;  // where masks above it let it show
  float alpha;                 // of the canvas groups above it
  bool blocksRaycasts;         // no canvas group above it turns raycasts off
};

class CanvasLayout {
 public:
  static void Build(Canvas& canvas, std::vector<UiNode>& nodes);
  // The topmost node (by draw order) whose graphic takes a press at `point`; null if none.
  static const UiNode* HitTest(const std::vector<UiNode>& nodes, glm::vec2 point);
};

}  // namespace engine
