// A vertical scroll view: a content rectangle moved up and down inside a viewport (put a
// RectMask on the viewport to clip it). Dragging moves the content, kept inside its range;
// a press that turns into a drag clicks no button.
#pragma once

#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

class RectTransform;

class ScrollRect : public Behaviour {
 public:
  Ref<RectTransform> Content() const { return content; }
  void SetContent(Ref<RectTransform> rect) { content = std::move(rect); }
  // This object's own rectangle unless another was set.
  Ref<RectTransform> Viewport() const;
  void SetViewport(Ref<RectTransform> rect) { viewport = std::move(rect); }

  // 1 = the content's top at the viewport's top, 0 = its bottom at the viewport's bottom;
  // 1 when the content fits the viewport. Lays out the content first.
  float VerticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float value);

 private:
  friend class EventSystem;
  // Moves the content by `pixels` (screen pixels, up is positive), within its range.
  void ScrollBy(float pixels);
  // How far the content's top is above the viewport's top, and how far it can go; pixels.
  struct Range {
    float offset;
    float scrollable;
  };
  Range Measure() const;
  void MoveContent(float pixels);

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
};

}  // namespace engine
