/*
 * Routes one frame's pointer and keyboard input to the interface's elements. ProcessFrame finds
 * what is under the pointer, updates hover, handles press, hold and release in that order, then
 * feeds the focused field, and refreshes the tints last, once the states have settled. A press
 * lives from PointerDown to ReleasePress in `pressed`, `dragScroll`, `pressActive` and `dragging`.
 * Elements are kept as Refs and fetched with GetIfAlive, since one can be destroyed while it is
 * hovered, pressed or focused.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Hierarchy.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// The nearest enabled component of type T at or above `hit`: the element that handles a
// press on it, the scroll view a press on it may drag.
template <class T>
Ref<T> NearestEnabled(const Ref<GameObject>& hit) {
  if (!hit) return {};
  // Starts at the hit object itself and climbs, so a press on a label inside a button finds the
  // button. A disabled component is passed over and the climb goes on.
  for (Transform* t = &hit->GetTransform(); t; t = t->Parent())
    if (T* found = t->GetGameObject().FindComponent<T>([](T& c) { return c.Enabled(); })) return Ref<T>(found);
  return {};
}

Ref<Selectable> HandlerOf(const Ref<GameObject>& hit) { return NearestEnabled<Selectable>(hit); }

}  // namespace

EventSystem& EventSystem::Current() { return UiSystem::Current().Events(); }

bool EventSystem::IsPointerOverGameObject(int fingerId) const {
  for (auto& [id, over] : fingersOverUi)
    if (id == fingerId) return over;
  return false;
}

Ref<GameObject> EventSystem::RaycastAt(glm::vec2 screenPoint) const {
  const auto& canvases = UiSystem::Current().RootCanvasesNow();
  // The last canvas drawn is on top.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
    if (const UiNode* hit = CanvasLayout::HitTest((*it)->Layout(), screenPoint)) return Ref<GameObject>(hit->object);
  return {};
}

void EventSystem::ProcessFrame() {
  const InputFrame& frame = Engine::Get().GetInput().Frame();
  glm::vec2 position = frame.pointerPosition;
  Ref<GameObject> hit = RaycastAt(position);
  pointerOverUi = static_cast<bool>(hit);
  fingersOverUi.clear();
  // A touch at the primary pointer's exact position reuses its result and saves a second raycast.
  for (const Touch& touch : frame.touches)
    fingersOverUi.emplace_back(touch.fingerId, touch.position == position ? pointerOverUi
                                                                           : static_cast<bool>(RaycastAt(touch.position)));
  UpdateHover(hit);
  if (frame.pointerWentDown) PointerDown(position, hit);
  // Skipped on the frame of release, because PointerUp makes this call itself.
  if (frame.pointerHeld && !frame.pointerWentUp) PointerHeld(position);
  if (frame.pointerWentUp) PointerUp(position);
  // Comes after the pointer handling, so a press that moves the focus decides which field gets
  // this frame's keys. A field that was disabled or made non-interactable loses the focus here.
  if (auto field = focused.GetIfAlive()) {
    if (field->IsActiveAndEnabled() && field->IsInteractable())
      Hierarchy::Guard(*field, "keyboard input", [&] { field->ReadKeyboard(); });
    else
      Unfocus(*field);
  } else {
    focused.reset();
  }
  UiSystem::Current().RefreshTints();
}

void EventSystem::UpdateHover(const Ref<GameObject>& hit) {
  Ref<Selectable> now = HandlerOf(hit);
  if (auto old = hovered.GetIfAlive(); old && now != old) old->pointerInside = false;
  hovered = now;
  if (auto s = hovered.GetIfAlive()) s->pointerInside = true;
}

void EventSystem::PointerDown(glm::vec2 position, const Ref<GameObject>& hit) {
  // Ends a press whose release was never handled, or its element would keep `pointerDown` set.
  ReleasePress();
  pressActive = true;
  dragging = false;
  pressPosition = lastPosition = position;
  Ref<Selectable> target = HandlerOf(hit);
  dragScroll = NearestEnabled<ScrollRect>(hit);
  // A press anywhere else ends the edit, also when it hits no selectable at all.
  if (auto field = focused.GetIfAlive(); field && target != field) Unfocus(*field);
  pressed = target;
  auto s = pressed.GetIfAlive();
  // `dragScroll` is already set, so a press on bare content can still scroll its view.
  if (!s) return;
  s->pointerDown = true;
  if (s->IsInteractable()) Hierarchy::Guard(*s, "pointer down", [&] { s->OnPointerDown(position); });
}

void EventSystem::PointerHeld(glm::vec2 position) {
  if (!pressActive) return;
  auto s = pressed.GetIfAlive();
  // An element that takes drags itself keeps the scroll view still, even while it is not
  // interactable.
  if (s && s->TakesDrag()) {
    if (s->IsActiveAndEnabled() && s->IsInteractable() && position != lastPosition)
      Hierarchy::Guard(*s, "drag", [&] { s->OnDrag(position); });
  } else if (auto scroll = dragScroll.GetIfAlive(); scroll && scroll->IsActiveAndEnabled()) {
    // Distance is measured from the press, and `dragging` then stays set until the press ends.
    // Scrolling uses only the step since the last frame: for a press at y 100 that moves to 106
    // and then 112, the drag starts at 112 and scrolls by 6, not 12.
    if (!dragging && glm::distance(position, pressPosition) > DRAG_THRESHOLD) dragging = true;
    if (dragging) scroll->ScrollBy(position.y - lastPosition.y);
  }
  lastPosition = position;
}

void EventSystem::PointerUp(glm::vec2 position) {
  if (!pressActive) return;
  // Must come before `dragging` is read, or a move that crosses the threshold on the release frame
  // would count as a click.
  PointerHeld(position);
  bool wasDragging = dragging;
  Ref<Selectable> target = HandlerOf(RaycastAt(position));
  auto s = pressed.GetIfAlive();
  // Disabling the element in between clears its press: it took no press worth a click.
  bool stillPressed = s && s->pointerDown;
  // Resets the fields copied out above, so the click handler runs with no press in progress.
  ReleasePress();
  if (!stillPressed || wasDragging || target != s) return;
  if (s->IsActiveAndEnabled() && s->IsInteractable()) Hierarchy::Guard(*s, "click", [&] { s->OnPointerClick(); });
}

void EventSystem::ReleasePress() {
  if (auto s = pressed.GetIfAlive()) s->pointerDown = false;
  pressed.reset();
  dragScroll.reset();
  pressActive = false;
  dragging = false;
}

void EventSystem::Focus(InputField& field) {
  // Focusing the field already being edited marks its text for selection and does not end the
  // edit.
  if (focused == &field) {
    field.selectAll = true;
    field.RefreshLabel();
    return;
  }
  if (auto old = focused.GetIfAlive()) Unfocus(*old);
  focused = Ref<InputField>(field);
  field.SetFocused(true);
}

void EventSystem::Unfocus(InputField& field) {
  // Cleared before the field is told, so code run by SetFocused finds no focused field. Another
  // field's focus is left alone.
  if (focused == &field) focused.reset();
  field.SetFocused(false);
}

}  // namespace engine
