/*
 * Scrolls content vertically by changing its anchored position. Reads and moves alike start with
 * Measure, which applies the content's layout and compares the two screen rectangles in pixels;
 * MoveContent then turns a pixel distance into parent units. No scroll position is stored, so it
 * is derived from the rectangles each time.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

Ref<RectTransform> ScrollRect::Viewport() const {
  return viewport ? viewport : GetGameObject().GetComponent<RectTransform>();
}

ScrollRect::Range ScrollRect::Measure() const {
  auto c = content.GetIfAlive();
  auto v = Viewport().GetIfAlive();
  if (!c || !v) return {0.0f, 0.0f};
  if (auto group = c->GetGameObject().GetComponent<VerticalLayoutGroup>(); group && group->Enabled())
    group->ApplyLayout();
  UiRect contentRect = c->ScreenRect(), viewRect = v->ScreenRect();
  return {contentRect.Max.y - viewRect.Max.y, std::max(0.0f, contentRect.Height() - viewRect.Height())};
}

float ScrollRect::VerticalNormalizedPosition() const {
  Range r = Measure();
  if (r.scrollable <= 0.0f) return 1.0f;
  // With 600 pixels scrollable and an offset of 150 this gives 1 - 0.25 = 0.75.
  return std::clamp(1.0f - r.offset / r.scrollable, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
  float v = std::isnan(value) ? 1.0f : std::clamp(value, 0.0f, 1.0f);
  Range r = Measure();
  // When nothing can scroll, the target offset is 0, so content that fits goes back to the
  // viewport's top.
  MoveContent((1.0f - v) * r.scrollable - r.offset);
}

void ScrollRect::ScrollBy(float pixels) {
  Range r = Measure();
  float target = std::clamp(r.offset + pixels, 0.0f, r.scrollable);
  MoveContent(target - r.offset);
}

void ScrollRect::MoveContent(float pixels) {
  auto c = content.GetIfAlive();
  if (!c || pixels == 0.0f) return;
  float perUnit = c->PixelsPerParentUnit().y;
  if (perUnit <= 0.0f) return;
  glm::vec2 p = c->AnchoredPosition();
  c->SetAnchoredPosition({p.x, p.y + pixels / perUnit});
}

}  // namespace engine
