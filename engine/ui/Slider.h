// A value 0..1 shown by a fill rectangle (its anchors follow the value) and an optional
// handle; an interactable slider also follows the pointer while pressed.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiKind.h"

namespace engine {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
 public:
  Slider() { AddKindMarks(UiKind::SLIDER); }
  float Value() const { return value; }
  // Clamped to 0..1; raises OnValueChanged when the value changes.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  UiEvent<float>& OnValueChanged() { return onValueChanged; }

  // Stretched from the start of its parent to the value.
  Ref<RectTransform> FillRect() const { return fillRect; }
  void SetFillRect(Ref<RectTransform> rect);
  // Anchored at the value within its parent.
  Ref<RectTransform> HandleRect() const { return handleRect; }
  void SetHandleRect(Ref<RectTransform> rect);
  SliderDirection Direction() const { return direction; }
  void SetDirection(SliderDirection value);

  // Puts the fill and the handle where the value says.
  void UpdateVisuals();

 protected:
  void OnPointerDown(glm::vec2 position) override { FollowPointer(position); }
  void OnDrag(glm::vec2 position) override { FollowPointer(position); }
  bool TakesDrag() const override { return true; }

 private:
  void FollowPointer(glm::vec2 position);
  void Set(float v, bool notify);

  float value = 0.0f;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  SliderDirection direction = SliderDirection::LeftToRight;
  UiEvent<float> onValueChanged;
};

}  // namespace engine
