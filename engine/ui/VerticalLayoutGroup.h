// Stacks the active children of an element from the top down, each at its own height, and
// can size the element to fit them (the content of a list in a scroll view). Applied at
// every layout pass: each frame, and at once by Canvas::ForceUpdateCanvases.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/LayoutClock.h"
#include "engine/ui/UiKind.h"

namespace engine {

class VerticalLayoutGroup : public Behaviour {
 public:
  VerticalLayoutGroup() { AddKindMarks(UiKind::LAYOUT_GROUP); }
  // Reference units between two children.
  float Spacing() const { return spacing; }
  void SetSpacing(float value) { LayoutClock::Set(spacing, value); }
  void SetPadding(float left, float right, float top, float bottom);
  // Children take the full width inside the padding.
  bool ControlChildWidth() const { return controlChildWidth; }
  void SetControlChildWidth(bool value) { LayoutClock::Set(controlChildWidth, value); }
  // The element's height becomes what its children need.
  bool FitHeight() const { return fitHeight; }
  void SetFitHeight(bool value) { LayoutClock::Set(fitHeight, value); }

  // Places the children now.
  void ApplyLayout();
  // The same inside a known parent frame, so the layout pass need not climb the tree.
  void ApplyLayout(const RectTransform::Frame& parent);

 private:

  float spacing = 0.0f;
  float padLeft = 0.0f, padRight = 0.0f, padTop = 0.0f, padBottom = 0.0f;
  bool controlChildWidth = true;
  bool fitHeight = true;
};

}  // namespace engine
