/*
 * Gathers commands between frames and hands them over as one InputFrame at a time. Events wait in
 * `pending` and leave with the next frame, so they are seen once, while held keys and the pointer
 * are kept apart and copied into each frame.
 */
#include "engine/input/ScriptedInput.h"

namespace engine {

glm::vec2 ScriptedInput::ToPixels(glm::vec2 n) const {
  // Turns y around: on a 540 by 960 screen, (0.5, 0.25) becomes (270, 720).
  return {n.x * screenSize.x, (1.0f - n.y) * screenSize.y};
}

void ScriptedInput::Press(glm::vec2 normalised) {
  position = ToPixels(normalised);
  // Pressing again while held moves the pointer without a second press event.
  if (!held) pending.pointerWentDown = true;
  held = true;
}

void ScriptedInput::Release() {
  if (held) pending.pointerWentUp = true;
  held = false;
}

void ScriptedInput::Tap(KeyCode key) {
  pending.keysWentDown.insert(key);
  tapped.insert(key);
}

void ScriptedInput::Hold(KeyCode key) {
  if (!keysHeld.contains(key)) pending.keysWentDown.insert(key);
  keysHeld.insert(key);
}

void ScriptedInput::Unhold(KeyCode key) {
  if (keysHeld.erase(key)) pending.keysWentUp.insert(key);
}

InputFrame ScriptedInput::NextFrame() {
  InputFrame frame = std::move(pending);
  pending = {};
  frame.screenSize = screenSize;
  frame.pointerPosition = position;
  // A press and release between two frames still shows as held for one frame.
  frame.pointerHeld = held || (frame.pointerWentDown && frame.pointerWentUp);
  frame.keysHeld = keysHeld;
  for (KeyCode k : tapped) {
    frame.keysHeld.insert(k);
    // Goes into the fresh `pending`, so the release arrives one frame after the tap.
    pending.keysWentUp.insert(k);
  }
  tapped.clear();
  if (held || frame.pointerWentDown || frame.pointerWentUp) {
    TouchPhase phase = frame.pointerWentDown ? TouchPhase::Began
                       : frame.pointerWentUp ? TouchPhase::Ended
                                             : TouchPhase::Stationary;
    if (frame.touches.empty()) frame.touches.swap(spareTouches);
    frame.touches.push_back(Touch{0, position, {0.0f, 0.0f}, phase});
  }
  return frame;
}

void ScriptedInput::Recycle(InputFrame used) {
  // Keeps whichever list has more room.
  if (used.touches.capacity() <= spareTouches.capacity()) return;
  spareTouches = std::move(used.touches);
  spareTouches.clear();
}

}  // namespace engine
