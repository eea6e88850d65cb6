/*
 * Keeps one value and mirrors it in the anchors of the fill and the handle. Changes from code and
 * from the pointer both end in Set, which clamps, stores, updates the visuals and then notifies,
 * in that order, so a listener finds Value and the anchors already up to date. A direction is
 * reduced to an axis and a reversed flag.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
bool Horizontal(SliderDirection d) { return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft; }
bool Reversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }
}  // namespace

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
  // std::clamp would let NaN through, and NaN equals nothing, so the unchanged test below would
  // never hold.
  float clamped = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
  if (clamped == value) return;
  value = clamped;
  UpdateVisuals();
  if (notify) onValueChanged.InvokeFrom(*this, "onValueChanged", value);
}

void Slider::SetFillRect(Ref<RectTransform> rect) {
  fillRect = std::move(rect);
  UpdateVisuals();
}

void Slider::SetHandleRect(Ref<RectTransform> rect) {
  handleRect = std::move(rect);
  UpdateVisuals();
}

void Slider::SetDirection(SliderDirection d) {
  direction = d;
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  int axis = Horizontal(direction) ? 0 : 1;
  // A reversed fill grows from the far end: a value of 0.3 spans 0.7 to 1, with the handle at 0.7.
  float start = Reversed(direction) ? 1.0f - value : 0.0f;
  float end = Reversed(direction) ? 1.0f : value;
  if (auto fill = fillRect.GetIfAlive()) {
    glm::vec2 min(0.0f), max(1.0f);
    min[axis] = start;
    max[axis] = end;
    fill->SetAnchors(min, max);
  }
  if (auto handle = handleRect.GetIfAlive()) {
    glm::vec2 min(0.0f), max(1.0f);
    min[axis] = max[axis] = Reversed(direction) ? 1.0f - value : value;
    handle->SetAnchors(min, max);
  }
}

void Slider::FollowPointer(glm::vec2 position) {
  // The fill's parent is the track the value runs along; without one, the slider itself.
  const RectTransform* track = nullptr;
  // The fill's own rectangle changes with the value, so it cannot serve as the scale.
  if (auto fill = fillRect.GetIfAlive(); fill && fill->GetTransform().Parent())
    track = fill->GetTransform().Parent()->GetGameObject().GetComponent<RectTransform>().GetIfAlive();
  if (!track) track = GetGameObject().GetComponent<RectTransform>().GetIfAlive();
  if (!track) return;
  UiRect rect = track->ScreenRect();
  int axis = Horizontal(direction) ? 0 : 1;
  float length = rect.Size()[axis];
  if (length <= 0.0f) return;
  // On a track from 100 to 300, a pointer at 150 gives 0.25, or 0.75 reversed; positions beyond
  // the ends are clamped in Set.
  float t = (position[axis] - rect.Min[axis]) / length;
  SetValue(Reversed(direction) ? 1.0f - t : t);
}

}  // namespace engine
