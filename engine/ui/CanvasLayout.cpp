/*
 * Turns a canvas's object tree into a flat list of nodes in draw order, and finds the node a point
 * hits. Nodes() keeps its stored list while the inputs and the nodes' transforms match the last
 * pass, and otherwise walks the tree from the canvas's object. Walk hands frame, clip, alpha and
 * raycast setting down by copy, so a child sees its ancestors' effects and a sibling does not.
 * HitTest reads the list backwards, because later nodes are drawn over earlier ones.
 */
#include "engine/ui/CanvasLayout.h"

#include "engine/core/GameObject.h"
#include "engine/core/Hierarchy.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutClock.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiKind.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

namespace {

struct Context {
  RectTransform::Frame frame;
  std::optional<UiRect> clip;
  float alpha;
  bool blocksRaycasts;
};

// What one object contributes, found in one pass over its components.
struct Parts {
  RectTransform* rect = nullptr;
  Graphic* graphic = nullptr;
  CanvasGroup* group = nullptr;
  bool masks = false;
  Slider* slider = nullptr;
  VerticalLayoutGroup* layoutGroup = nullptr;
};

// `c` carries T's mark.
template <class T>
T* Enabled(Component* c) {
  auto* t = static_cast<T*>(c);
  return t->Enabled() ? t : nullptr;
}

// The first enabled graphic wins, while for the other kinds a later component replaces an earlier
// one. The rect transform is taken without asking whether it is enabled.
Parts PartsOf(const GameObject& object) {
  Parts parts;
  for (auto& component : object.Components()) {
    Component* c = component.get();
    uint32_t kinds = c->KindMarks();
    if (!kinds || !c->IsAlive()) continue;
    if (kinds & UiKind::RECT_TRANSFORM) parts.rect = static_cast<RectTransform*>(c);
    if (kinds & UiKind::GRAPHIC)
      if (auto* g = Enabled<Graphic>(c); g && !parts.graphic) parts.graphic = g;
    if (kinds & UiKind::CANVAS_GROUP)
      if (auto* g = Enabled<CanvasGroup>(c)) parts.group = g;
    if ((kinds & UiKind::RECT_MASK) && Enabled<RectMask>(c)) parts.masks = true;
    if (kinds & UiKind::SLIDER)
      if (auto* s = Enabled<Slider>(c)) parts.slider = s;
    if (kinds & UiKind::LAYOUT_GROUP)
      if (auto* v = Enabled<VerticalLayoutGroup>(c)) parts.layoutGroup = v;
  }
  return parts;
}

void Walk(GameObject& object, const Context& parent, std::vector<UiNode>& nodes, bool isRoot) {
  if (!object.ActiveSelf()) return;
  Parts parts = PartsOf(object);
  // Runs before the children are walked, so the places it writes are the ones their Compute()
  // reads in this same pass.
  if (parts.layoutGroup) parts.layoutGroup->ApplyLayout(parent.frame);
  Context here = parent;
  // The root keeps the frame that Nodes() made from the screen. An object without a rect transform
  // passes its parent's frame on unchanged.
  if (!isRoot && parts.rect) here.frame = parts.rect->Compute(parent.frame);
  if (parts.group) {
    // Alpha multiplies down the tree: a group of 0.5 inside another of 0.5 gives 0.25. Raycasts
    // turned off stay off for the whole subtree.
    here.alpha *= parts.group->Alpha();
    here.blocksRaycasts = here.blocksRaycasts && parts.group->BlocksRaycasts();
  }
  if (parts.rect || parts.graphic)
    nodes.push_back({&object, parts.graphic, here.frame, here.clip, here.alpha, here.blocksRaycasts});
  if (parts.slider) parts.slider->UpdateVisuals();
  // Set after the node is recorded, so a mask clips what lies below it but not its own graphic.
  // Nested masks leave only their overlap.
  if (parts.masks) here.clip = here.clip ? here.clip->Intersect(here.frame.rect) : here.frame.rect;
  for (Transform* child : object.GetTransform().Children())
    if (child->IsAlive()) Walk(child->GetGameObject(), here, nodes, false);
}

}  // namespace

const std::vector<UiNode>& CanvasLayout::Nodes(Canvas& canvas) {
  Inputs now = InputsOf(canvas);
  if (StillHolds(now)) return nodes;
  // Stays false until the walk ends, so a pass broken off by an exception leaves no list that
  // StillHolds would accept.
  built = false;
  seen = now;
  // Read before the walk, not after it, so a transform that the walk itself moves counts as
  // changed at the next call.
  transformStamp = Transform::Clock();
  nodes.clear();
  Context root{{UiRect{{0.0f, 0.0f}, now.screen}, glm::vec2(now.scale)}, std::nullopt, 1.0f, true};
  Walk(canvas.GetGameObject(), root, nodes, true);
  built = true;
  return nodes;
}

CanvasLayout::Inputs CanvasLayout::InputsOf(const Canvas& canvas) {
  const Hierarchy& hierarchy = Hierarchy::Current();
  return {hierarchy.StructureVersion(), hierarchy.ActivityVersion(), LayoutClock::Now(), Input::ScreenSize(),
          canvas.ScaleFactor()};
}

bool CanvasLayout::StillHolds(const Inputs& now) const {
  // The structure is the same, so every node's object is still there to ask.
  if (!built || now != seen) return false;
  for (const UiNode& n : nodes)
    if (n.object->GetTransform().ChangedItselfSince(transformStamp)) return false;
  return true;
}

// The result points into `nodes` and is good only while that vector is unchanged.
const UiNode* CanvasLayout::HitTest(const std::vector<UiNode>& nodes, glm::vec2 point) {
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
    const UiNode& n = *it;
    // A node that fails a test does not end the search; the point falls through to what is drawn
    // beneath. Alpha is not tested, so an invisible graphic can still take a press.
    if (!n.graphic || !n.graphic->RaycastTarget() || !n.blocksRaycasts) continue;
    if (n.frame.rect.IsEmpty() || !n.frame.rect.Contains(point)) continue;
    if (n.clip && !n.clip->Contains(point)) continue;
    return &n;
  }
  return nullptr;
}

}  // namespace engine
