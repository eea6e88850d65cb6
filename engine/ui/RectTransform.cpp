/*
 * Computes rectangles on demand and stores none of them. FrameOf finds the outermost canvas;
 * FrameBelow recurses up to it and applies Compute on the way back down, so a query costs a walk
 * along the chain of parents. A frame carries a rectangle in screen pixels and the pixels per unit
 * of what lies inside it, which lets each level turn its own units into pixels.
 */
#include "engine/ui/RectTransform.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

// The screen as the frame above every canvas; `scale` for elements outside any canvas.
RectTransform::Frame ScreenFrame(float scale) {
  return {UiRect{{0.0f, 0.0f}, Input::ScreenSize()}, glm::vec2(scale)};
}

float DefaultScale() {
  glm::vec2 ratio = Input::ScreenSize() / Canvas::REFERENCE_RESOLUTION;
  return std::min(ratio.x, ratio.y);
}

}  // namespace

Ref<RectTransform> RectTransform::Create(const std::string& name, Transform* parent) {
  auto object = GameObject::Create(name);
  if (parent) object->GetTransform().SetParent(parent, false);
  return object->AddComponent<RectTransform>();
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
  SetAnchorMin(min);
  SetAnchorMax(max);
}

glm::vec2 RectTransform::AnchoredPosition() const { return glm::vec2(GetTransform().LocalPosition()); }

void RectTransform::SetAnchoredPosition(glm::vec2 value) {
  auto& t = GetTransform();
  // Placed where it is already (a layout group's every pass), it does not count as moved.
  if (glm::vec2(t.LocalPosition()) != value) t.SetLocalPosition({value.x, value.y, t.LocalPosition().z});
}

void RectTransform::FillParent() {
  SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  SetSizeDelta(glm::vec2(0.0f));
  SetAnchoredPosition(glm::vec2(0.0f));
}

void RectTransform::Place(glm::vec2 anchor, glm::vec2 size) {
  SetAnchors(anchor, anchor);
  // Pivot and anchor coincide, so Place({1, 1}, size) puts the element's top right corner on the
  // parent's.
  SetPivot(anchor);
  SetSizeDelta(size);
  SetAnchoredPosition(glm::vec2(0.0f));
}

RectTransform::Frame RectTransform::Compute(const Frame& parent) const {
  glm::vec2 anchorLow = parent.rect.Min + anchorMin * parent.rect.Size();
  glm::vec2 span = (anchorMax - anchorMin) * parent.rect.Size();
  glm::vec2 scale = glm::abs(glm::vec2(GetTransform().LocalScale()));
  glm::vec2 size = (span + sizeDelta * parent.childScale) * scale;
  // The element's own scale does not stretch its offset. On one axis, a parent from 0 to 800 at 2
  // pixels per unit, anchors and pivot 0.5, size delta 100, offset 10 and scale 1 give size 200,
  // pivot at 420 and a rectangle from 320 to 520.
  glm::vec2 pivotAt = anchorLow + span * pivot + AnchoredPosition() * parent.childScale;
  UiRect rect{pivotAt - size * pivot, pivotAt - size * pivot + size};
  // A negative size delta can outweigh the span and make the size negative; sorting the corners
  // keeps Min at or below Max.
  return {UiRect{glm::min(rect.Min, rect.Max), glm::max(rect.Min, rect.Max)}, parent.childScale * scale};
}

RectTransform::Frame RectTransform::FrameOf(const Transform* object) {
  const Canvas* outermost = nullptr;
  // Runs on to the root, so the last canvas found is the outermost; a nested one is laid out like
  // an ordinary element.
  for (const Transform* t = object; t; t = t->Parent())
    if (auto canvas = t->GetGameObject().GetComponent<Canvas>()) outermost = canvas.GetIfAlive();
  if (!outermost) return FrameBelow(object, nullptr, ScreenFrame(DefaultScale()));
  return FrameBelow(object, &outermost->GetTransform(), ScreenFrame(outermost->ScaleFactor()));
}

RectTransform::Frame RectTransform::FrameBelow(const Transform* object, const Transform* top, const Frame& atTop) {
  // `top` must be `object` itself, above it, or null. Null is met just past the root, so the
  // parent frame of a root object is the screen.
  if (object == top) return atTop;
  Frame above = FrameBelow(object->Parent(), top, atTop);
  auto rect = object->GetGameObject().GetComponent<RectTransform>();
  return rect ? rect->Compute(above) : above;
}

UiRect RectTransform::ScreenRect() const { return FrameOf(&GetTransform()).rect; }

glm::vec2 RectTransform::Size() const {
  constexpr glm::vec2 TINY{1e-6f};
  // A root canvas fills the screen whatever its anchors say, so its size comes from its frame:
  // 1920 pixels at scale 2 are 960 units.
  if (auto canvas = GetGameObject().GetComponent<Canvas>(); canvas && canvas == GetCanvas()) {
    Frame own = FrameOf(&GetTransform());
    return own.rect.Size() / glm::max(own.childScale, TINY);
  }
  Frame parent = FrameOf(GetTransform().Parent());
  // A parent 800 pixels wide at scale 2, anchors 0 to 1 and a size delta of -20 give 380.
  return (anchorMax - anchorMin) * parent.rect.Size() / glm::max(parent.childScale, TINY) + sizeDelta;
}

glm::vec2 RectTransform::PixelsPerParentUnit() const { return FrameOf(GetTransform().Parent()).childScale; }

glm::vec2 RectTransform::PixelsPerUnit() const { return FrameOf(&GetTransform()).childScale; }

Ref<Canvas> RectTransform::GetCanvas() const {
  Ref<Canvas> found;
  for (const Transform* t = &GetTransform(); t; t = t->Parent())
    if (auto c = t->GetGameObject().GetComponent<Canvas>()) found = c;
  return found;
}

}  // namespace engine
