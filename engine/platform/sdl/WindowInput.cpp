/*
 * Gathers window events into one InputFrame: BeginFrame clears the last frame's changes, the event
 * methods update held state and touches, and Frame copies the touches out in the order the fingers
 * went down. Mouse, primary finger and gamepad buttons share one pointer, so each method that can
 * change its held state notes that state first and passes it to UpdatePointer.
 */
#include "engine/platform/sdl/WindowInput.h"

#include <algorithm>

namespace engine {

void WindowInput::BeginFrame(glm::vec2 screenSize) {
  frame.pointerWentDown = frame.pointerWentUp = false;
  frame.keysWentDown.clear();
  frame.keysWentUp.clear();
  frame.text.clear();
  frame.screenSize = screenSize;
  for (auto it = touches.begin(); it != touches.end();) {
    // An ended touch stays through the frame it ended in, so the game sees that phase once before
    // it goes.
    if (it->second.phase == TouchPhase::Ended || it->second.phase == TouchPhase::Canceled) {
      std::erase(fingerOrder, it->first);
      it = touches.erase(it);
    } else {
      it->second.phase = TouchPhase::Stationary;
      it->second.deltaPosition = glm::vec2(0.0f);
      ++it;
    }
  }
  // Numbers restart only when no touch is left, so two live touches never share one.
  if (touches.empty()) nextFingerId = 0;
}

const InputFrame& WindowInput::Frame() {
  frame.touches.clear();
  for (long long id : fingerOrder) frame.touches.push_back(touches.at(id));
  return frame;
}

// Compares the combined state, so pressing the mouse while a gamepad button is held gives no
// second press.
void WindowInput::UpdatePointer(bool wasHeld) {
  bool held = PointerHeld();
  if (held && !wasHeld) frame.pointerWentDown = true;
  if (!held && wasHeld) frame.pointerWentUp = true;
  frame.pointerHeld = held;
}

void WindowInput::MouseMoved(glm::vec2 pixel) {
  if (primaryFinger < 0) frame.pointerPosition = pixel;
}

void WindowInput::MouseButton(bool down, glm::vec2 pixel) {
  bool wasHeld = PointerHeld();
  frame.pointerPosition = pixel;
  mouseHeld = down;
  UpdatePointer(wasHeld);
}

void WindowInput::FingerDown(long long id, glm::vec2 pixel) {
  bool wasHeld = PointerHeld();
  touches[id] = Touch{nextFingerId++, pixel, glm::vec2(0.0f), TouchPhase::Began};
  // An id that goes down again without having been dropped must not be listed twice, or Frame
  // would report its touch twice.
  std::erase(fingerOrder, id);
  fingerOrder.push_back(id);
  if (!wasHeld) {
    primaryFinger = id;
    frame.pointerPosition = pixel;
  }
  UpdatePointer(wasHeld);
}

void WindowInput::FingerMoved(long long id, glm::vec2 pixel) {
  auto it = touches.find(id);
  if (it == touches.end()) return;
  Touch& t = it->second;
  // Deltas add up over a frame: moves from x 10 to 14 to 20 give 10.
  t.deltaPosition += pixel - t.position;
  t.position = pixel;
  // A finger that lands and moves within one frame still reports Began.
  if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
  if (id == primaryFinger) frame.pointerPosition = pixel;
}

void WindowInput::FingerUp(long long id, glm::vec2 pixel) {
  auto it = touches.find(id);
  if (it == touches.end()) return;
  bool wasHeld = PointerHeld();
  Touch& t = it->second;
  t.deltaPosition += pixel - t.position;
  t.position = pixel;
  t.phase = TouchPhase::Ended;
  if (id == primaryFinger) {
    primaryFinger = -1;
    frame.pointerPosition = pixel;
  }
  UpdatePointer(wasHeld);
}

void WindowInput::Key(KeyCode key, bool down) {
  if (down) {
    // A key pressed and released within one frame lands in both change sets, though it is no
    // longer held.
    if (frame.keysHeld.insert(key).second) frame.keysWentDown.insert(key);
  } else if (frame.keysHeld.erase(key)) {
    frame.keysWentUp.insert(key);
  }
}

void WindowInput::GamepadButton(bool down) {
  bool wasHeld = PointerHeld();
  // Clamped at zero: a release arriving after GamepadsLost would otherwise make the count negative
  // and hide the next press.
  gamepadButtons = down ? gamepadButtons + 1 : std::max(gamepadButtons - 1, 0);
  UpdatePointer(wasHeld);
}

void WindowInput::GamepadsLost() {
  bool wasHeld = PointerHeld();
  gamepadButtons = 0;
  UpdatePointer(wasHeld);
}

}  // namespace engine
