// A button: clicks when the pointer is released over the element that took the press.
#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable {
 public:
  UiEvent<>& OnClick() { return onClick; }
  // Every button's click, before its own listeners: for what answers any tap (its sound).
  static Event<>& AnyClicked();
  // Clicks as a tap would, if the button is active, enabled and interactable; false if not.
  bool Click();

 protected:
  void OnPointerClick() override { Click(); }

 private:
  UiEvent<> onClick;
};

}  // namespace engine
