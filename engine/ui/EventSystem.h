// Pointer and keyboard handling of the interface, run at the start of every frame right
// after the frame's input, so Update code asks the pointer-over-UI question about the same
// frame. A button clicks when the primary pointer is released over the element that took
// the press; a press on one element and a release on another clicks neither.
#pragma once

#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

class InputField;
class ScrollRect;
class Selectable;

class EventSystem {
 public:
  // Screen pixels a press may move before it becomes a drag.
  static constexpr float DRAG_THRESHOLD = 10.0f;

  // The running engine's event system.
  static EventSystem& Current();

  // Whether the primary pointer (mouse, or the first finger) is over a graphic that takes
  // presses, as of this frame's event handling.
  bool IsPointerOverGameObject() const { return pointerOverUi; }
  // The same for the touch with this finger id this frame; false when there is none.
  bool IsPointerOverGameObject(int fingerId) const;
  // The topmost element taking presses at a screen point (pixels, origin bottom-left).
  Ref<GameObject> RaycastAt(glm::vec2 screenPoint) const;
  // The input field being edited, or none.
  Ref<InputField> FocusedField() const { return focused; }

  // The frame's pointer and keyboard handling; called by the interface's engine system.
  void ProcessFrame();
  // Ends an edit in progress (raising its end-of-edit event) and focuses `field`.
  void Focus(InputField& field);
  void Unfocus(InputField& field);

 private:
  void PointerDown(glm::vec2 position, const Ref<GameObject>& hit);
  void PointerHeld(glm::vec2 position);
  void PointerUp(glm::vec2 position);
  void UpdateHover(const Ref<GameObject>& hit);
  void ReleasePress();

  bool pointerOverUi = false;
  std::vector<std::pair<int, bool>> fingersOverUi;  // finger id, over UI
  Ref<Selectable> pressed;   // took the current press
  Ref<Selectable> hovered;   // under the pointer
  Ref<ScrollRect> dragScroll;  // the scroll view a press may drag
  Ref<InputField> focused;
  glm::vec2 pressPosition{0.0f};
  glm::vec2 lastPosition{0.0f};
  bool dragging = false;
  bool pressActive = false;
};

}  // namespace engine
