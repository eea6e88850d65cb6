// The layout pass of one root canvas: walks its active elements in draw order (parents
// before children, siblings in order), applies the layout controllers (sliders' fills,
// vertical layout groups) on the way down, and records each element's rectangle, clip,
// group alpha and raycast setting.
//
// A canvas keeps its last layout and walks its tree again only when something the pass reads
// changed since: the tree's structure, an object's active flag or a behaviour's enabled flag
// (the hierarchy's versions), an element's transform (its change stamp), a rectangle's
// anchors, pivot or size, a canvas group's or a layout group's settings (LayoutClock), the
// screen or the canvas's scale. The pointer's raycast before Update and the draw after
// LateUpdate so share one pass when nothing moved in between, and the pass's own writes (a
// layout group placing its children) count as changes, so a layout that is still settling
// is walked again, as every request walked it before.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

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
  CanvasLayout() = default;
  // A copied canvas lays its own tree out.
  CanvasLayout(const CanvasLayout&) {}
  CanvasLayout& operator=(const CanvasLayout&) = delete;

  // The canvas's nodes as laid out now; good until the next call.
  const std::vector<UiNode>& Nodes(Canvas& canvas);
  // The topmost node (by draw order) whose graphic takes a press at `point`; null if none.
  static const UiNode* HitTest(const std::vector<UiNode>& nodes, glm::vec2 point);

 private:
  // What the last pass saw, beside the elements' transforms.
  struct Inputs {
    uint64_t structure = 0;
    uint64_t activity = 0;
    uint64_t settings = 0;
    glm::vec2 screen{0.0f};
    float scale = 0.0f;
    bool operator==(const Inputs&) const = default;
  };
  static Inputs InputsOf(const Canvas& canvas);
  bool StillHolds(const Inputs& now) const;

  std::vector<UiNode> nodes;
  Inputs seen;
  uint64_t transformStamp = 0;  // the transform clock when the last pass began
  bool built = false;
};

}  // namespace engine
