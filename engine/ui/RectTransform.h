// The rectangle of an interface element, placed relative to its parent's rectangle: anchors
// (fractions of the parent), a pivot (fraction of itself), a size delta and an anchored
// position in canvas reference units. The anchored position is the object's Transform local
// position (x, y), so moving the Transform moves the element; the Transform's local scale
// scales the element and its children about the pivot. Rotation is not applied: interface
// rectangles stay axis-aligned.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/LayoutClock.h"
#include "engine/ui/UiKind.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
 public:
  RectTransform() { AddKindMarks(UiKind::RECT_TRANSFORM); }
  // A new object with a rect transform, a child of `parent` when given (local pose zero).
  static Ref<RectTransform> Create(const std::string& name, Transform* parent = nullptr);

  glm::vec2 AnchorMin() const { return anchorMin; }
  glm::vec2 AnchorMax() const { return anchorMax; }
  void SetAnchorMin(glm::vec2 value) { LayoutClock::Set(anchorMin, value); }
  void SetAnchorMax(glm::vec2 value) { LayoutClock::Set(anchorMax, value); }
  void SetAnchors(glm::vec2 min, glm::vec2 max);
  glm::vec2 Pivot() const { return pivot; }
  void SetPivot(glm::vec2 value) { LayoutClock::Set(pivot, value); }
  // Size beyond the anchors' span, reference units: the size itself when both anchors meet.
  glm::vec2 SizeDelta() const { return sizeDelta; }
  void SetSizeDelta(glm::vec2 value) { LayoutClock::Set(sizeDelta, value); }
  // The pivot's offset from the anchors' reference point, reference units.
  glm::vec2 AnchoredPosition() const;
  void SetAnchoredPosition(glm::vec2 value);
  // Anchors 0..1, no size delta, no offset: covers the parent exactly.
  void FillParent();
  // Anchors and pivot at one point of the parent (0..1 each way), at `size`, no offset.
  void Place(glm::vec2 anchor, glm::vec2 size);

  // Screen pixels, origin bottom-left, as laid out now (parents' rectangles included).
  UiRect ScreenRect() const;
  // Width and height in the element's own units (reference units before any scale).
  glm::vec2 Size() const;
  // Screen pixels per unit of this element's anchored position and size delta.
  glm::vec2 PixelsPerParentUnit() const;
  // Screen pixels per unit inside the element (its children's offsets, its font sizes).
  glm::vec2 PixelsPerUnit() const;
  // The root canvas the element is drawn on, or none.
  Ref<Canvas> GetCanvas() const;

  // A laid-out rectangle and the pixels per reference unit of what is inside it.
  struct Frame {
    UiRect rect;
    glm::vec2 childScale{1.0f};
  };
  // This element inside a parent frame.
  Frame Compute(const Frame& parent) const;
  // The frame of `object`'s rectangle as laid out now: the screen at a root canvas or above
  // any canvas, the parent's frame for an object without a rect transform.
  static Frame FrameOf(const Transform* object);

 private:
  // The frame of `object` with `atTop` the frame inside `top`, an object above it (or none:
  // the frame around the root).
  static Frame FrameBelow(const Transform* object, const Transform* top, const Frame& atTop);

  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 sizeDelta{100.0f};
};

}  // namespace engine
